#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.h"
#include "journal/journal.h"

namespace tesuro {

// Why a broker's row is not read: a margin trade, a fund, shares moved in or out of the
// account, or any other kind of row (its trade column says which).
enum class SkipReason { kMargin, kFund, kTransfer, kOther };

// A row of a kind the journal does not hold, with the cells that tell it apart in a preview.
struct SkippedRow {
    int line = 0;
    SkipReason reason = SkipReason::kOther;
    std::string trade;  // the row's trade column as written
    std::string date;
    std::string code;
    std::string name;
};

// A row that does not read, with what of it could be read for a preview.
struct FailedRow {
    int line = 0;
    Error error;
    std::string date;
    std::string code;
};

// The row's error with its line before it: "N 行目: ..." and "Line N: ...".
Error RowError(const FailedRow& failure);

// The rows a file holds, before any of them is added; every row of the file after the header
// is in one of rows, skipped and failures.
struct ParsedFile {
    std::string format;  // "tesuro", "rakuten", "sbi", "okasan"
    std::vector<ImportRow> rows;
    std::vector<SkippedRow> skipped;
    std::vector<FailedRow> failures;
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
