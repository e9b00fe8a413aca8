#pragma once

#include <cstdint>

#include "engine/money.h"

namespace tesuro {

// A share count.
using Quantity = std::int32_t;

// One commission schedule. A bound of -1 yen means none; a rate of exactly -1.0 selects
// the flat mode, which charges MinFee when MinFee equals MaxFee and nothing otherwise.
struct FeeSchedule {
    Money MaxFee;
    Money MinFee;
    double Rate = 0.0;  // percent of the trade amount

    bool operator==(const FeeSchedule&) const = default;
};

inline constexpr double kFlatRate = -1.0;

// price x quantity, the amount a trade is charged on.
Money TradeAmount(Quantity quantity, Money price);
// The commission on one trade of the given amount.
Money Fee(const FeeSchedule& schedule, Money amount);
// 5 % of a commission, in whole yen.
Money ConsumptionTax(Money fee);

}  // namespace tesuro
