#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.h"
#include "journal/journal.h"

namespace tesuro {

// The rows a file holds, before any of them is added.
struct ParsedFile {
    std::string format;  // "tesuro", "rakuten", "sbi", "okasan"
    std::vector<ImportRow> rows;
    int skipped = 0;                           // rows of kinds the journal does not hold
    std::vector<std::string> failures;         // "N 行目: ..." for each bad row
    std::vector<std::string> englishFailures;  // the same in English, "Line N: ..."

    // Adds a bad row's failure in both languages.
    void AddFailure(int line, const Error& failure);
};

// Reads a file's bytes as Tesuro's own CSV (UTF-8, a header line with a "kind" column) or as
// one of the brokers' trade histories (CP932, found by their header lines). Rows go into the
// account named by `account` when given. Raises for a file of no known format or one missing
// a column it needs (naming it); a bad row is a failure of its own and the rest is still read.
ParsedFile ParseImportFile(std::string_view bytes, const std::optional<std::string>& account);

struct ImportReport {
    std::string format;
    ImportOutcome outcome;
    int skipped = 0;
};

// Parses the file and imports it in one transaction; any bad row raises with every bad row
// listed by line, and nothing is added.
ImportReport ImportFile(Journal& journal, std::string_view bytes,
                        const std::optional<std::string>& account);

}  // namespace tesuro
