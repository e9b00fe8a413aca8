#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/planned_sale.h"
#include "journal/journal.h"
#include "journal/positions.h"

namespace tesuro {

// What buying a losing position's shares back at the same price does to its average cost,
// under the journal's order of a day (its buys before its sales).
struct BuyBack {
    // Bought back the same day: the buy joins the position before the sale, which then takes
    // the averaged unit cost: the sale's gain and the unit cost held after.
    std::int64_t sameDayGain = 0;
    std::int64_t sameDayUnitCost = 0;
    // Bought back on the next business day: the sale's loss stands; the unit cost held after.
    Date nextDay{};
    std::int64_t nextDayUnitCost = 0;
};

// One position at its price, and what selling it all at that price on the date does.
struct YearEndPosition {
    Account account;
    Position position;
    std::optional<IssuePrice> price;
    std::optional<std::int64_t> marketValue;  // shares x price, truncated to the yen
    std::optional<std::int64_t> unrealized;   // marketValue - cost
    // With a price: the sale's settlement date and its figures (the planned sale's), the tax
    // being the change in the account's tax for the settlement year (below 0: given back).
    Date settle{};
    std::optional<PlannedSaleFigures> sale;
    std::optional<BuyBack> buyBack;  // a sale at a loss
};

struct YearEnd {
    int year = 0;
    Date date{};           // the trade date of the sales
    Date lastTradeDate{};  // the last trade date settling in the year (LastTradeDateSettlingIn)
    // The NISA growth allowance left for the year over the NISA accounts (one per person),
    // within the lifetime one, counted by settlement date up to lastTradeDate; none without a
    // NISA account.
    std::optional<std::int64_t> nisaLeft;
    // The positions with a loss first, by the tax they give back (most first), then the rest by
    // account and code.
    std::vector<YearEndPosition> positions;
};

// The positions held on the date (the trades through it) at the latest price of each code
// dated on or before it.
YearEnd YearEndOf(const std::vector<Entry>& entries, const std::vector<Account>& accounts,
                  const std::map<std::string, IssuePrice>& prices, int year, Date date);

}  // namespace tesuro
