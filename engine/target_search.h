#pragma once

#include <optional>

#include "engine/fees.h"

namespace tesuro {

enum class Regime { Declared, Withholding };

// Net gain of buying and selling the same quantity under one regime.
Money NetGain(const FeeSchedule& schedule, Regime regime, Quantity quantity, Money buyPrice,
              Money sellPrice);

// The target amount for a return rate (percent) on the purchase cost, in whole yen.
Money TargetFromRate(const FeeSchedule& schedule, Quantity quantity, Money buyPrice, double rate);

// The number of one-yen steps the search tries above the buy price: 100 x the buy price
// in yen, so candidates run up to 101 times the buy price. Negative means none is tried.
std::int64_t SearchSteps(Money buyPrice);

// The lowest price buyPrice + i yen, i = 0 … SearchSteps(buyPrice), whose net gain is not
// below the target; nullopt when none is. A figure outside the Money range raises
// InvalidFloatOperation at the first candidate whose computation overflows.
std::optional<Money> FindSalePrice(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                                   Quantity quantity, Money target);

// The plain scan over every candidate in order: the reference FindSalePrice must agree with.
std::optional<Money> FindSalePriceLinear(const FeeSchedule& schedule, Regime regime, Money buyPrice,
                                         Quantity quantity, Money target);

// The i-th candidate price, buyPrice + i yen.
Money Candidate(Money buyPrice, std::int64_t step);

}  // namespace tesuro
