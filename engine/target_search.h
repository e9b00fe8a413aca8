#pragma once

#include <cstdint>
#include <optional>

#include "engine/cancel.h"
#include "engine/decimal_rate.h"
#include "engine/figures.h"
#include "engine/wide_int.h"

namespace tesuro {

// The least net gain, in raw units, that reaches a target. An exact rate target of a large
// purchase cost may lie beyond the Money range, where no net gain reaches it.
using GainThreshold = Int128;

// A target's least net gain exactly, in raw units: digits x 10^zeros. A rate target of a
// large purchase cost may lie far beyond the Money range, beyond 128 bits too; zeros is above
// 0 only where digits x 10 would not fit 128 bits. An amount target is its raw count.
class TargetGain {
  public:
    TargetGain(Int128 raw = 0) : digits_(raw) {}  // every raw count is one, exactly
    static TargetGain Scaled(Int128 digits, std::int64_t zeros);

    Int128 digits() const { return digits_; }
    std::int64_t zeros() const { return zeros_; }

    bool operator==(const TargetGain&) const = default;

  private:
    Int128 digits_ = 0;
    std::int64_t zeros_ = 0;
};

// The threshold a search compares net gains with: the gain itself within the Money range,
// one raw unit past the range's top above it (no net gain reaches it) and the range's bottom
// below it (every net gain does).
GainThreshold ThresholdOf(const TargetGain& gain);
// The gain as Money; nullopt beyond the Money range.
std::optional<Money> MoneyOf(const TargetGain& gain);

// The least net gain g, in raw units, with g x 100 >= cost x rate: the least that
// ReachesRateTarget(g, cost, rate) holds for, on the whole line of integers.
TargetGain LeastGainReaching(Money cost, DecimalRate rate);

// The target amount for a return rate (percent) on the purchase cost, in whole yen: the
// 2003 rules' rate target.
Money TargetFromRate(const FeeSchedule& schedule, Quantity quantity, Money buyPrice, double rate);

// The least net gain reaching a return rate on the purchase cost under the rules: the 2003
// rules round it to whole yen (TargetFromRate); under the 2014 rules a net gain reaches it
// when net gain x 100 >= purchase cost x rate, exactly (LeastGainReaching).
TargetGain RateTargetGain(const TradingRules& rules, const FeeSchedule& schedule, Quantity quantity,
                          Money buyPrice, double rate);
// Its threshold (ThresholdOf).
GainThreshold RateTarget(const TradingRules& rules, const FeeSchedule& schedule, Quantity quantity,
                         Money buyPrice, double rate);

// The number of one-yen steps the search covers above the buy price: 100 x the buy price in
// yen, so candidates run up to 101 times the buy price. Negative means none is tried.
std::int64_t SearchSteps(Money buyPrice);

// The prices a search for the target tries: the rules' tick grid's prices from the buy price
// up to SearchSteps(buyPrice) yen above it. Under the 2014 rules a target below 0, a
// stop-loss, lies below the buy price: its candidates begin at the grid's first price above 0
// (1 yen on one-yen steps and the ordinary grid, 0.1 yen on the TOPIX500 grid) and run up to
// the same last one.
SaleCandidates SearchCandidates(const TradingRules& rules, Money buyPrice, GainThreshold target);

// The lowest candidate sale price whose net gain is not below the target; nullopt when none
// is. The candidates are SearchCandidates'. A figure outside the Money range raises
// InvalidFloatOperation at the first candidate whose computation overflows. The answer, the
// "none" and the failure are those of FindSalePriceLinear; the candidates that are proven to
// fail are skipped (see docs/target-search.md). A cancel token, when given, is polled every
// kCancelPollInterval candidates and raises Cancelled once set.
std::optional<Money> FindSalePrice(const TradingRules& rules, const FeeSchedule& schedule,
                                   Regime regime, Money buyPrice, Quantity quantity,
                                   GainThreshold target, const CancelToken* cancel = nullptr);

// The plain scan over every candidate in order: the reference FindSalePrice must agree with.
std::optional<Money> FindSalePriceLinear(const TradingRules& rules, const FeeSchedule& schedule,
                                         Regime regime, Money buyPrice, Quantity quantity,
                                         GainThreshold target, const CancelToken* cancel = nullptr);

// The candidates first … last in order, the first whose net gain reaches the target.
std::optional<Money> ScanCandidates(const TradingRules& rules, const FeeSchedule& schedule,
                                    Regime regime, Money buyPrice, Quantity quantity,
                                    GainThreshold target, const SaleCandidates& candidates,
                                    std::int64_t first, std::int64_t last,
                                    const CancelToken* cancel = nullptr);

// An upper estimate of the net gains FindSalePrice evaluates for this request, without
// evaluating them (a request whose purchase cost cannot be computed counts 1).
std::int64_t SearchCost(const TradingRules& rules, const FeeSchedule& schedule, Regime regime,
                        Money buyPrice, Quantity quantity, GainThreshold target);

// Requests up to this many evaluations answer in well under a millisecond.
inline constexpr std::int64_t kFastSearchCost = 20000;

// True when FindSalePrice answers this request at once; false when it may scan long enough
// to be worth running apart from the window, with a cancel token.
inline bool SearchIsFast(const TradingRules& rules, const FeeSchedule& schedule, Regime regime,
                         Money buyPrice, Quantity quantity, GainThreshold target) {
    return SearchCost(rules, schedule, regime, buyPrice, quantity, target) <= kFastSearchCost;
}

}  // namespace tesuro
