#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal/entry.h"

namespace tesuro {

// Settlement dates from `from` (none: the first) to `to`, both included, in the accounts
// named (none named: every account).
struct SettledSpan {
    std::optional<Date> from;
    Date to;
    std::vector<std::int64_t> accounts;
};

// One account's issue, its trades and splits through a trade date (none: every date).
struct IssueThrough {
    std::int64_t account = 0;
    std::string code;
    std::optional<Date> through;
};

// The entries a figure needs, so that a command about one year, account or issue reads those
// and not the whole journal (Journal::EntriesDeciding). A sale's cost needs its issue's trades
// and splits up to the sale's date, every one of that date included: the average cost applies
// nothing later to it. So the entries chosen are a part of the journal on which the figures
// asked come out as on the whole of it.
struct EntryNeeds {
    // Each sale settled in a span, with its issue's trades and splits up to its trade date.
    std::vector<SettledSpan> sales;
    std::vector<SettledSpan> dividends;  // paid in a span
    std::vector<SettledSpan> buys;       // settled in a span
    std::vector<IssueThrough> issues;
};

}  // namespace tesuro
