/*
 * Turns return-rate and amount targets into exact least net gains and the thresholds a search
 * compares with, then finds the lowest candidate sale price whose net gain reaches the threshold.
 * SearchCandidates fixes the prices tried. FindSalePrice evaluates candidate 0 and then either
 * scans past a run the straight-line model proves failing or hands the request to the block
 * search. FindSalePriceLinear is the plain scan both must agree with. SearchCost predicts the
 * evaluations without doing them, so a caller can decide whether to run the search apart with a
 * cancel token.
 */
#include "engine/target_search.h"

#include <algorithm>
#include <limits>

#include "engine/error.h"
#include "engine/target_search_blocks.h"
#include "engine/target_search_line_model.h"

namespace tesuro {

Money TargetFromRate(const FeeSchedule& schedule, Quantity quantity, Money buyPrice, double rate) {
    const Money cost = PurchaseCost(kRules2003, schedule, quantity, buyPrice);
    return PercentToYen2003(cost, rate);
}

namespace {

constexpr std::int64_t kMoneyMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMoneyMin = std::numeric_limits<std::int64_t>::min();

}  // namespace

// Moves trailing zeros into the digits while the product still fits. Scaled(5, 3) gives 5000 with
// zeros 0, so zeros stays above 0 only when the digits are already past a tenth of the Int128
// range. Zero digits keep zeros at 0.
TargetGain TargetGain::Scaled(Int128 digits, std::int64_t zeros) {
    constexpr Int128 kTenthOfMax = std::numeric_limits<Int128>::max() / 10;
    TargetGain gain(digits);
    if (digits != 0) {
        for (; zeros > 0 && digits <= kTenthOfMax && digits >= -kTenthOfMax; --zeros) {
            digits *= 10;
        }
        gain.digits_ = digits;
        gain.zeros_ = zeros;
    }
    return gain;
}

GainThreshold ThresholdOf(const TargetGain& gain) {
    // With zeros above 0 the value lies far beyond 64 bits. A positive one becomes one past the
    // top, which no net gain reaches; a negative one becomes the bottom, which every net gain
    // reaches.
    if (gain.zeros() > 0) {
        return gain.digits() > 0 ? GainThreshold{kMoneyMax} + 1 : GainThreshold{kMoneyMin};
    }
    return std::clamp<GainThreshold>(gain.digits(), kMoneyMin, GainThreshold{kMoneyMax} + 1);
}

std::optional<Money> MoneyOf(const TargetGain& gain) {
    if (gain.zeros() > 0 || gain.digits() < kMoneyMin || gain.digits() > kMoneyMax) {
        return std::nullopt;
    }
    return Money::FromRaw(static_cast<std::int64_t>(gain.digits()));
}

TargetGain LeastGainReaching(Money cost, DecimalRate rate) {
    // cost x rate / 100 = cost x mantissa x 10^(exponent - 2); the product is below 2^117.
    const Int128 product = Int128{cost.raw} * rate.mantissa;
    // rate.exponent - 2 folds the division by 100 into the power of ten.
    const std::int64_t scale = std::int64_t{rate.exponent} - 2;
    if (scale >= 0) {
        return TargetGain::Scaled(product, scale);
    }
    // The ceiling of product / 10^-scale; from 10^36 on the quotient lies between -1 and 1.
    if (scale < -36) {
        // With product below 2^117 and a divisor of at least 10^37, the quotient lies strictly
        // between -1 and 1, so the ceiling is 1 or 0. This also keeps the divisor loop from
        // passing the Int128 range.
        return product > 0 ? 1 : 0;
    }
    Int128 divisor = 1;
    for (std::int64_t i = scale; i < 0; ++i) {
        divisor *= 10;
    }
    // Truncation is already the ceiling for a negative product, whose remainder is never positive.
    // For product -7 and divisor 10 the result is 0; for 7 it is 1. For cost raw 1000 and rate
    // 12.5 (mantissa 125, scale -3) the result is 125000 / 1000 = 125.
    const Int128 quotient = product / divisor;  // truncated toward zero
    return product % divisor > 0 ? quotient + 1 : quotient;
}

TargetGain RateTargetGain(const TradingRules& rules, const FeeSchedule& schedule, Quantity quantity,
                          Money buyPrice, double rate) {
    if (rules.tax == TaxRules::Of2003) {
        // The 2003 rules' whole-yen target is used as its raw count.
        return TargetFromRate(schedule, quantity, buyPrice, rate).raw;
    }
    const Money cost = PurchaseCost(rules, schedule, quantity, buyPrice);
    return LeastGainReaching(cost, DecimalRateOf(rate));
}

GainThreshold RateTarget(const TradingRules& rules, const FeeSchedule& schedule, Quantity quantity,
                         Money buyPrice, double rate) {
    return ThresholdOf(RateTargetGain(rules, schedule, quantity, buyPrice, rate));
}

std::int64_t SearchSteps(Money buyPrice) {
    return RoundHalfEven(Raw(buyPrice) * 100 / 10000);
}

SaleCandidates SearchCandidates(const TradingRules& rules, Money buyPrice, GainThreshold target) {
    const std::int64_t steps = SearchSteps(buyPrice);
    // A stop-loss target may be met below the buy price. Its candidates start at 1 yen on the
    // one-yen grid and at raw 1 otherwise.
    if (rules.tax == TaxRules::Of2014 && target < 0) {
        const Money first = rules.tick == TickGrid::OneYen ? Money::FromYen(1) : Money::FromRaw(1);
        return SaleCandidates(rules.tick, first, buyPrice, steps);
    }
    return SaleCandidates(rules.tick, buyPrice, steps);
}

std::optional<Money> ScanCandidates(const TradingRules& rules, const FeeSchedule& schedule,
                                    Regime regime, Money buyPrice, Quantity quantity,
                                    GainThreshold target, const SaleCandidates& candidates,
                                    std::int64_t first, std::int64_t last,
                                    const CancelToken* cancel) {
    const TradeCharges charges(rules, schedule);
    for (std::int64_t i = first; i <= last; ++i) {
        // The token is polled at the first candidate and every kCancelPollInterval after it. Only
        // the later polls report the interval just examined.
        if (cancel != nullptr && (i - first) % kCancelPollInterval == 0) {
            cancel->ThrowIfCancelled();
            if (i != first) {
                cancel->AddExamined(kCancelPollInterval);
            }
        }
        const Money price = candidates.PriceAt(i);
        // A threshold set one past the int64 top is never reached here.
        if (NetGain(charges, regime, quantity, buyPrice, price).raw >= target) {
            return price;
        }
    }
    return std::nullopt;
}

std::optional<Money> FindSalePriceLinear(const TradingRules& rules, const FeeSchedule& schedule,
                                         Regime regime, Money buyPrice, Quantity quantity,
                                         GainThreshold target, const CancelToken* cancel) {
    const SaleCandidates candidates = SearchCandidates(rules, buyPrice, target);
    return ScanCandidates(rules, schedule, regime, buyPrice, quantity, target, candidates, 0,
                          candidates.Count() - 1, cancel);
}

// Candidate 0 first, as the scan: it raises when the purchase cost does. Then the run the
// straight-line model proves fails is left out, or, where the model does not cover the
// request, the blocks the block search proves fail.
std::optional<Money> FindSalePrice(const TradingRules& rules, const FeeSchedule& regimeSchedule,
                                   Regime regime, Money buyPrice, Quantity quantity,
                                   GainThreshold target, const CancelToken* cancel) {
    // The schedule the regime pays (none in NISA without commission), as NetGain charges it.
    const FeeSchedule& schedule = RegimeSchedule(rules, regimeSchedule, regime);
    const SaleCandidates candidates = SearchCandidates(rules, buyPrice, target);
    if (candidates.Count() == 0) {
        return std::nullopt;
    }
    if (const std::optional<LineModelSkip> skip =
            PlanLineModelSkip(rules, schedule, regime, buyPrice, quantity, target)) {
        // Candidate 0 is evaluated first so that a failing purchase cost raises exactly where the
        // scan would. The scan then resumes just after the run the model proves failing.
        const Money first = candidates.PriceAt(0);
        if (NetGain(rules, schedule, regime, quantity, buyPrice, first).raw >= target) {
            return first;
        }
        return ScanCandidates(rules, schedule, regime, buyPrice, quantity, target, candidates,
                              skip->last + 1, candidates.Count() - 1, cancel);
    }
    return FindSalePriceByBlocks(rules, schedule, regime, buyPrice, quantity, target, cancel);
}

std::int64_t SearchCost(const TradingRules& rules, const FeeSchedule& regimeSchedule, Regime regime,
                        Money buyPrice, Quantity quantity, GainThreshold target) {
    const FeeSchedule& schedule = RegimeSchedule(rules, regimeSchedule, regime);
    try {
        if (const std::optional<LineModelSkip> skip =
                PlanLineModelSkip(rules, schedule, regime, buyPrice, quantity, target)) {
            // The 1 counts candidate 0, evaluated before the skipped run.
            return 1 + skip->scanned;
        }
        const std::int64_t cost =
            BlockSearchCost(rules, schedule, regime, buyPrice, quantity, target, kFastSearchCost);
        // Past the budget, the candidates themselves bound what is left to evaluate.
        return cost <= kFastSearchCost ? cost : SearchCandidates(rules, buyPrice, target).Count();
    } catch (const Error&) {
        return 1;  // the purchase cost fails at candidate 0
    }
}

}  // namespace tesuro
