#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/average_cost.h"
#include "journal/entry.h"

namespace tesuro {

// What the journal holds of one issue in one account (engine/average_cost.h).
struct Position {
    std::int64_t account = 0;
    std::string code;
    std::string name;  // the latest name an entry gave
    std::int64_t shares = 0;
    std::int64_t cost = 0;
    std::int64_t unitCost = 0;  // the rounded-up unit a sale now takes
};

// A sale with its average cost.
struct CostedSale {
    Entry entry;
    std::int64_t proceeds = 0;
    std::int64_t unitCost = 0;
    std::int64_t cost = 0;
    std::int64_t gain = 0;
};

// The positions held after the trades of every date up to `through` (all when none), by
// account and code, those of 0 shares left out. Raises as AverageCostLedger does.
std::vector<Position> PositionsOf(const std::vector<Entry>& entries,
                                  std::optional<Date> through = std::nullopt);

// Every sale with its cost, in the order the ledger applies them (by account, code, date).
// bookValue: the cost without fees (buys at price x shares only), as the NISA allowance
// counts the book value of shares sold.
std::vector<CostedSale> CostedSales(const std::vector<Entry>& entries, bool bookValue = false);

}  // namespace tesuro
