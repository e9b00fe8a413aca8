#include "journal/ledger_fault.h"

#include <algorithm>

#include "journal/positions.h"

namespace tesuro {
namespace {

std::optional<Error> FaultThrough(const std::vector<Entry>& issue, std::optional<Date> through) {
    try {
        PositionsOf(issue, through);
    } catch (const Error& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LedgerFault> FirstLedgerFault(const std::vector<Entry>& issue) {
    std::optional<Error> whole = FaultThrough(issue, std::nullopt);
    if (!whole) {
        return std::nullopt;
    }
    std::vector<Date> dates;
    dates.reserve(issue.size());
    for (const Entry& e : issue) {
        dates.push_back(e.date);
    }
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    // The ledger is worked in date order and stops at its first fault, so once the entries
    // through a date fail, those through every later date fail too: a binary search finds it.
    std::size_t low = 0;
    std::size_t high = dates.size() - 1;
    Error found = *whole;
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (std::optional<Error> e = FaultThrough(issue, dates[mid])) {
            high = mid;
            found = *e;
        } else {
            low = mid + 1;
        }
    }
    return LedgerFault{dates[low], found};
}

}  // namespace tesuro
