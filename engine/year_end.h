#pragma once

#include <cstdint>

#include "engine/money.h"
#include "engine/trading_calendar.h"

namespace tesuro {

// The last trade date whose settlement falls in the year (年内受渡最終日): the latest business
// day of the year that settles by the year's last business day. 2026: 2026-12-28.
CivilDate LastTradeDateSettlingIn(int year);

// A holding's value at a price: shares x price truncated to the yen, as a trade value is.
std::int64_t MarketValueYen(std::int64_t shares, Money price);

}  // namespace tesuro
