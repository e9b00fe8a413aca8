#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "journal/csv_table.h"
#include "journal/entry.h"

namespace tesuro {

struct ParsedFile;

// The columns of Tesuro's CSV in the order the export writes them.
inline constexpr std::string_view kTesuroCsvColumns[] = {
    "kind", "account", "account_kind", "date",     "settle", "code",  "name", "shares", "price",
    "fee",  "fee_tax", "amount",       "national", "local",  "ratio", "memo", "charged"};

// True when the first record names the column "kind": a file of Tesuro's CSV.
bool IsTesuroCsvHeader(const CsvRecord& first);

// Reads the records after the header into drafts; a cell left empty is left out of the
// draft (settle, fee, fee_tax, national, local) or is 0.
void ParseTesuroCsv(const CsvRecord& header, CsvReader& rows, ParsedFile& file);

// The journal as Tesuro's CSV: the header and one line per entry, in the given order.
std::string TesuroCsvOf(const std::vector<Entry>& entries, const std::vector<Account>& accounts);

}  // namespace tesuro
