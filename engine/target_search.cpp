#include "engine/target_search.h"

#include <limits>

namespace tesuro {

Money TargetFromRate(const FeeSchedule& schedule, Quantity quantity, Money buyPrice, double rate) {
    const Money cost = PurchaseCost(schedule, quantity, buyPrice);
    return Money::FromYen(RoundHalfEven(Raw(cost) * rate / 100 / 10000));
}

GainThreshold RateTarget(const TradingRules& rules, const FeeSchedule& schedule, Quantity quantity,
                         Money buyPrice, double rate) {
    if (rules.tax == TaxRules::Of2003) {
        return TargetFromRate(schedule, quantity, buyPrice, rate).raw;
    }
    const Money cost = PurchaseCost(rules, schedule, quantity, buyPrice);
    const DecimalRate exact = DecimalRateOf(rate);
    // Reaching the target is monotone in the net gain: bisect for the least one that does.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (!ReachesRateTarget(Money::FromRaw(kMax), cost, exact)) {
        return GainThreshold{kMax} + 1;
    }
    if (ReachesRateTarget(Money::FromRaw(kMin), cost, exact)) {
        return kMin;
    }
    GainThreshold lo = kMin, hi = kMax;  // lo does not reach, hi does
    while (hi - lo > 1) {
        const GainThreshold mid = lo + (hi - lo) / 2;
        if (ReachesRateTarget(Money::FromRaw(static_cast<std::int64_t>(mid)), cost, exact)) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return hi;
}

std::int64_t SearchSteps(Money buyPrice) {
    return RoundHalfEven(Raw(buyPrice) * 100 / 10000);
}

Money Candidate(Money buyPrice, std::int64_t step) {
    return RoundHalfEvenToMoney(static_cast<Extended>(step) * 10000 + Raw(buyPrice));
}

std::optional<Money> ScanCandidates(const TradingRules& rules, const FeeSchedule& schedule,
                                    Regime regime, Money buyPrice, Quantity quantity,
                                    GainThreshold target, const SaleCandidates& candidates,
                                    std::int64_t first, std::int64_t last,
                                    const CancelToken* cancel) {
    constexpr std::int64_t kPollMask = 4095;  // poll the token every 4096 candidates
    for (std::int64_t i = first; i <= last; ++i) {
        if (cancel != nullptr && ((i - first) & kPollMask) == 0) {
            cancel->ThrowIfCancelled();
            if (i != first) {
                cancel->AddExamined(kPollMask + 1);
            }
        }
        const Money price = candidates.PriceAt(i);
        if (NetGain(rules, schedule, regime, quantity, buyPrice, price).raw >= target) {
            return price;
        }
    }
    return std::nullopt;
}

std::optional<Money> FindSalePriceLinear(const TradingRules& rules, const FeeSchedule& schedule,
                                         Regime regime, Money buyPrice, Quantity quantity,
                                         GainThreshold target, const CancelToken* cancel) {
    const SaleCandidates candidates(rules.tick, buyPrice, SearchSteps(buyPrice));
    return ScanCandidates(rules, schedule, regime, buyPrice, quantity, target, candidates, 0,
                          candidates.Count() - 1, cancel);
}

}  // namespace tesuro
