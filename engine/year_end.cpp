/*
 * Helpers for the year end: the last trade date that settles within a year, and a holding valued
 * the way a trade value is.
 */
#include "engine/year_end.h"

#include "engine/average_cost.h"

namespace tesuro {

CivilDate LastTradeDateSettlingIn(int year) {
    CivilDate date{year, 12, 31};
    // Steps back from 31 December until it reaches a business day whose settlement stays in the
    // year.
    while (!IsBusinessDay(date) || SettlementDate(date).year != year) {
        date = AddDays(date, -1);
    }
    return date;
}

std::int64_t MarketValueYen(std::int64_t shares, Money price) {
    return TradeValueYen(price, shares);
}

}  // namespace tesuro
