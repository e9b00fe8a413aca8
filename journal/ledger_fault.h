#pragma once

#include <optional>
#include <vector>

#include "engine/error.h"
#include "journal/entry.h"

namespace tesuro {

// Where an issue's ledger first stops adding up: the trade date whose entries, with all before
// them, no longer work out (those before it alone do), and the ledger's error there.
struct LedgerFault {
    Date date{};
    Error error;
};

// The fault of one issue's trades and splits, or nullopt when the average cost works out.
std::optional<LedgerFault> FirstLedgerFault(const std::vector<Entry>& issue);

}  // namespace tesuro
