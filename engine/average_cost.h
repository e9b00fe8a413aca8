#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/money.h"
#include "engine/trading_calendar.h"

namespace tesuro {

// The trade value (約定金額) price x shares in whole yen, the fraction of a yen a 0.1-yen price
// leaves on an odd share count truncated (as every other fraction of a yen under the 2014
// rules). A price or shares below 0 or a value beyond 64 bits raise Error.
std::int64_t TradeValueYen(Money price, std::int64_t shares);
// A buy's cost: trade value + fee + the fee's consumption tax.
std::int64_t BuyCost(Money price, std::int64_t shares, std::int64_t fee, std::int64_t feeTax);
// A sale's proceeds: trade value - fee - the fee's consumption tax.
std::int64_t SaleProceeds(Money price, std::int64_t shares, std::int64_t fee, std::int64_t feeTax);

enum class LedgerEntryKind { Buy, Sale, Split };

// One entry of an account's issue, in whole yen and shares.
struct LedgerEntry {
    LedgerEntryKind kind = LedgerEntryKind::Buy;
    CivilDate date;             // the trade date (a split: the first day at the new count)
    std::int64_t shares = 0;    // Buy, Sale: above 0
    std::int64_t amount = 0;    // Buy: its cost (BuyCost); Sale: its proceeds (SaleProceeds)
    std::int64_t splitOld = 1;  // Split old:new, both above 0
    std::int64_t splitNew = 1;
};

// The average-cost figures of one sale.
struct SaleCosting {
    std::size_t entry = 0;  // the index of the sale among the entries given
    std::int64_t shares = 0;
    std::int64_t proceeds = 0;
    std::int64_t unitCost = 0;  // ceil(T / Q) yen
    std::int64_t cost = 0;      // unitCost x shares
    std::int64_t gain = 0;      // proceeds - cost
};

// The running total cost T and shares Q.
struct AveragePosition {
    std::int64_t shares = 0;
    std::int64_t cost = 0;

    // ceil(cost / shares), the unit a sale takes now; 0 without shares.
    std::int64_t UnitCost() const;
    bool operator==(const AveragePosition&) const = default;
};

struct LedgerResult {
    std::vector<SaleCosting> sales;  // in the order they were applied
    AveragePosition position;        // after every entry
};

// The tax office's average cost (総平均法に準ずる方法) of one account and issue. The entries
// may come in any order: they are applied by date, and on one date the splits first, then
// the buys, then the sales, each kind in the order given. At a sale u = ceil(T / Q), its cost
// is u x sold and T becomes u x (Q - sold); at 0 shares the position starts afresh. A split
// keeps T and makes Q x new / old. Raises Error, naming the entry's date, for a sale of more
// shares than are held, a split leaving a fraction of a share, a count or ratio below 1 or a
// buy cost below 0, and a figure beyond 64 bits.
LedgerResult AverageCostLedger(std::span<const LedgerEntry> entries);

}  // namespace tesuro
