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

// Entries a figure needs beside the issues it reads one at a time (Journal::ForEachIssueSold),
// read through the indexes (Journal::EntriesDeciding), so that a command about one year,
// account or issue reads those and not the whole journal.
struct EntryNeeds {
    std::vector<SettledSpan> dividends;  // paid in a span
    std::vector<SettledSpan> buys;       // settled in a span
    std::vector<IssueThrough> issues;
};

}  // namespace tesuro
