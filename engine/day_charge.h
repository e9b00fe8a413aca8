#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/fees.h"

namespace tesuro {

// A daily plan's charge of one account's day, shared out to the day's trades: each trade but
// the last takes trunc(charge x its amount / the day's total) of the fee and of the consumption
// tax, each to the yen; the last trade takes what is left, so the shares add up to the day's
// charge exactly. A day whose amounts add up to 0 puts the whole charge on its last trade.
// The amounts are whole yen, >= 0; the charge whole yen.
std::vector<TradeCharge> DayChargeShares(TradeCharge day, std::span<const std::int64_t> amountsYen);

}  // namespace tesuro
