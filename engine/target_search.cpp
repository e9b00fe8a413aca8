#include "engine/target_search.h"

#include "engine/taxes.h"

namespace tesuro {

Money NetGain(const FeeSchedule& schedule, Regime regime, Quantity quantity, Money buyPrice,
              Money sellPrice) {
    return regime == Regime::Declared
               ? NetGainDeclared(schedule, quantity, buyPrice, quantity, sellPrice)
               : NetGainWithholding(schedule, quantity, buyPrice, quantity, sellPrice);
}

Money TargetFromRate(const FeeSchedule& schedule, Quantity quantity, Money buyPrice, double rate) {
    const Money cost = PurchaseCost(schedule, quantity, buyPrice);
    return Money::FromYen(RoundHalfEven(Raw(cost) * rate / 100 / 10000));
}

std::int64_t SearchSteps(Money buyPrice) {
    return RoundHalfEven(Raw(buyPrice) * 100 / 10000);
}

Money Candidate(Money buyPrice, std::int64_t step) {
    return MoneyFromRaw(static_cast<Extended>(step) * 10000 + Raw(buyPrice));
}

std::optional<Money> ScanCandidates(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                                    Quantity quantity, Money target, std::int64_t first,
                                    std::int64_t last, const CancelToken* cancel) {
    constexpr std::int64_t kPollMask = 4095;  // poll the token every 4096 candidates
    for (std::int64_t i = first; i <= last; ++i) {
        if (cancel != nullptr && ((i - first) & kPollMask) == 0) {
            cancel->ThrowIfCancelled();
            if (i != first) {
                cancel->AddExamined(kPollMask + 1);
            }
        }
        const Money price = Candidate(buyPrice, i);
        if (NetGain(schedule, regime, quantity, buyPrice, price) >= target) {
            return price;
        }
    }
    return std::nullopt;
}

std::optional<Money> FindSalePriceLinear(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                                         Quantity quantity, Money target,
                                         const CancelToken* cancel) {
    return ScanCandidates(schedule, regime, buyPrice, quantity, target, 0, SearchSteps(buyPrice),
                          cancel);
}

}  // namespace tesuro
