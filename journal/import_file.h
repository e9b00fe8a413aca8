#pragma once

#include <map>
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

// A row that does not read or cannot be booked, with what of it could be read for a preview:
// the column at fault and its cell as written where one is (empty otherwise).
struct FailedRow {
    int line = 0;
    Error error;
    std::string date;
    std::string code;
    std::string column;
    std::string value;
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
    std::vector<SkippedRow> skipped;
};

// "信用取引", "投資信託", "入出庫", "その他" and their English.
std::string_view SkipReasonText(SkipReason reason, bool english);

// An import refused: every bad row of the file, in line order, and the message listing them.
class ImportRefusal : public Error {
  public:
    explicit ImportRefusal(std::vector<FailedRow> failures);
    const std::vector<FailedRow>& failures() const noexcept { return failures_; }

  private:
    std::vector<FailedRow> failures_;
};

// Every row of the file that cannot be imported, in line order: the rows that do not read,
// then, of those that do, every one the journal refuses (its values, or the ledger of its
// issue, named by the line of the row that breaks it).
std::vector<FailedRow> ImportFailuresOf(const ParsedFile& file, const ImportOutcome& outcome);

// Sends each row into the journal account the user chose for the file's account: the one
// `accounts` names (the file's account -> the journal's), else the one an earlier import of
// the format was sent to, else the file's own; each row so sent keeps the file's account in
// fileAccount. Returns what the import is to remember: the choices that `accounts` made.
// Raises for a file account in `accounts` that no row of the file has (a mistyped name).
ImportSource MapAccounts(Journal& journal, ParsedFile& file,
                         const std::map<std::string, std::string>& accounts);

// Parses the file, sends its rows into the accounts chosen (MapAccounts) and imports it in
// one transaction, kept as one import; any bad row raises an ImportRefusal with every bad row
// listed by line, and nothing is added.
ImportReport ImportFile(Journal& journal, std::string_view bytes,
                        const std::optional<std::string>& account,
                        const std::map<std::string, std::string>& accounts = {});

}  // namespace tesuro
