#pragma once

#include <cstdint>
#include <optional>

#include "engine/cancel.h"
#include "engine/figures.h"

namespace tesuro {

// The target amount for a return rate (percent) on the purchase cost, in whole yen.
Money TargetFromRate(const FeeSchedule& schedule, Quantity quantity, Money buyPrice, double rate);

// The number of one-yen steps the search tries above the buy price: 100 x the buy price
// in yen, so candidates run up to 101 times the buy price. Negative means none is tried.
std::int64_t SearchSteps(Money buyPrice);

// The lowest price buyPrice + i yen, i = 0 … SearchSteps(buyPrice), whose net gain is not
// below the target; nullopt when none is. A figure outside the Money range raises
// InvalidFloatOperation at the first candidate whose computation overflows. The answer,
// the "none" and the failure are those of FindSalePriceLinear; the candidates that are
// proven to fail are skipped (see target_search_fast.cpp). A cancel token, when given, is
// polled while candidates are scanned and raises Cancelled once set.
std::optional<Money> FindSalePrice(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                                   Quantity quantity, Money target,
                                   const CancelToken* cancel = nullptr);

// The plain scan over every candidate in order: the reference FindSalePrice must agree with.
std::optional<Money> FindSalePriceLinear(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                                         Quantity quantity, Money target,
                                         const CancelToken* cancel = nullptr);

// The candidates first … last in order, the first whose net gain reaches the target.
std::optional<Money> ScanCandidates(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                                    Quantity quantity, Money target, std::int64_t first,
                                    std::int64_t last, const CancelToken* cancel = nullptr);

// An upper estimate of the net gains FindSalePrice evaluates for this request, without
// evaluating them (a request whose purchase cost cannot be computed counts 1).
std::int64_t SearchCost(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                        Quantity quantity, Money target);

// Requests up to this many evaluations answer in well under a millisecond.
inline constexpr std::int64_t kFastSearchCost = 20000;

// True when FindSalePrice answers this request at once; false when it may scan long enough
// to be worth running apart from the window, with a cancel token.
inline bool SearchIsFast(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                         Quantity quantity, Money target) {
    return SearchCost(schedule, regime, buyPrice, quantity, target) <= kFastSearchCost;
}

// The i-th candidate price, buyPrice + i yen.
Money Candidate(Money buyPrice, std::int64_t step);

}  // namespace tesuro
