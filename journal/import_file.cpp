/*
 * Reads an import file, routes its rows to journal accounts, and imports them all or none.
 * ParseImportFile converts the bytes to UTF-8, finds the format from the first 30 records, and
 * hands the rest to the Tesuro or the broker parser. MapAccounts then rewrites each row's account.
 * ImportFile books the rows through the journal and turns every bad row, whether from parsing or
 * from the journal's outcome, into one ImportRefusal.
 */
#include "journal/import_file.h"

#include <algorithm>

#include "engine/error.h"
#include "journal/broker_csv.h"
#include "journal/csv_table.h"
#include "journal/import_failures.h"
#include "journal/tesuro_csv.h"

namespace tesuro {

Error RowError(const FailedRow& failure) {
    return RowFailure(failure.line, failure.error);
}

// kOther and any value outside the enum fall through to "other".
std::string_view SkipReasonText(SkipReason reason, bool english) {
    switch (reason) {
        case SkipReason::kMargin:
            return english ? "margin trade" : "信用取引";
        case SkipReason::kFund:
            return english ? "fund" : "投資信託";
        case SkipReason::kTransfer:
            return english ? "shares moved in or out" : "入出庫";
        case SkipReason::kOther:
            break;
    }
    return english ? "other" : "その他";
}

namespace {

Error RefusalOf(const std::vector<FailedRow>& failures) {
    ImportFailures all;
    for (const FailedRow& failure : failures) {
        all.Add(RowError(failure));
    }
    return all.Refusal();
}

}  // namespace

// The base message is built from `failures` before the member takes the vector, since a base is
// constructed before the members.
ImportRefusal::ImportRefusal(std::vector<FailedRow> failures)
    : Error(RefusalOf(failures)), failures_(std::move(failures)) {}

ParsedFile ParseImportFile(std::string_view bytes, const std::optional<std::string>& account) {
    // Raises for bytes that are neither UTF-8 nor CP932, before any format is looked at.
    std::string text = Utf8OfCp932(bytes);
    // A broker's file saved again as UTF-8 may begin with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    // The lines a format is known by, then the whole text again, one record at a time.
    std::vector<CsvRecord> head;
    CsvReader peek(text);
    // At most 30 records are kept for finding the format; the second reader then starts again from
    // the top.
    for (CsvRecord record; head.size() < 30 && peek.Next(record);) {
        head.push_back(record);
    }
    CsvReader rows(text);
    CsvRecord header;
    ParsedFile file;
    if (!head.empty() && IsTesuroCsvHeader(head.front())) {
        // The first record is the header; the rows of a Tesuro file take the given account only
        // after parsing.
        rows.Next(header);
        ParseTesuroCsv(header, rows, file);
        if (account) {
            for (ImportRow& row : file.rows) {
                row.draft.account = *account;
            }
        }
        return file;
    }
    const std::optional<FoundBrokerHeader> found = FindBrokerHeader(head);
    if (!found) {
        throw Error(
            ErrorKind::CannotRead,
            "Tesuro の CSV "
            "でも、読める証券会社の取引履歴（楽天証券、SBI証券、岡三）でもありません",
            "Neither Tesuro's CSV nor a broker's trade history it reads (Rakuten, SBI, Okasan)");
    }
    // found->header indexes the head records from 0, so it takes header + 1 reads to leave the
    // header line in `header`: at index 2 that is three reads, and rows then stands at the first
    // data row.
    for (std::size_t r = 0; r <= found->header; ++r) {
        rows.Next(header);
    }
    ParseBrokerCsv(header, found->format, rows, account, file);
    return file;
}

std::vector<FailedRow> ImportFailuresOf(const ParsedFile& file, const ImportOutcome& outcome) {
    std::vector<FailedRow> failures = file.failures;
    // Outcome rows match file rows by index; only rows marked kError that carry an error become
    // failures.
    for (std::size_t r = 0; r < outcome.rows.size() && r < file.rows.size(); ++r) {
        const ImportRowOutcome& row = outcome.rows[r];
        if (row.state != ImportState::kError || !row.error) {
            continue;
        }
        const EntryDraft& d = file.rows[r].draft;
        failures.push_back(FailedRow{file.rows[r].line, *row.error, DateText(d.date), d.code,
                                     row.field, QuotedText(row.value)});
    }
    // The sort is stable, so a parse failure keeps its place before a journal failure of the same
    // line.
    std::stable_sort(failures.begin(), failures.end(),
                     [](const FailedRow& a, const FailedRow& b) { return a.line < b.line; });
    return failures;
}

ImportSource MapAccounts(Journal& journal, ParsedFile& file,
                         const std::map<std::string, std::string>& accounts) {
    ImportSource source{file.format, {}};
    // Keeps the target of each file account, so that the journal's remembered choice is asked for
    // only once per account.
    std::map<std::string, std::string> chosen;  // each file account once
    for (ImportRow& row : file.rows) {
        const std::string& word = row.draft.account;
        auto found = chosen.find(word);
        if (found == chosen.end()) {
            std::string to = word;
            if (const auto given = accounts.find(word); given != accounts.end()) {
                to = given->second;
                // Only the choices from `accounts` are returned for remembering; a remembered or
                // unchanged target is not.
                source.accounts[word] = to;
            } else if (std::optional<std::string> remembered =
                           journal.RememberedAccount(file.format, word)) {
                to = *remembered;
            }
            found = chosen.emplace(word, to).first;
        }
        // A row keeps no fileAccount when it stays in its own account.
        if (found->second != word) {
            row.fileAccount = word;
            row.draft.account = found->second;
        }
    }
    // Checked after every row is rewritten: a name in `accounts` that no row had raises.
    for (const auto& [word, to] : accounts) {
        if (!chosen.contains(word)) {
            const std::string quoted = "'" + QuotedText(word) + "'";
            throw Error(ErrorKind::Other, "ファイルに口座 " + quoted + " の行はありません",
                        "The file has no row of the account " + quoted);
        }
    }
    return source;
}

ImportReport ImportFile(Journal& journal, std::string_view bytes,
                        const std::optional<std::string>& account,
                        const std::map<std::string, std::string>& accounts) {
    ParsedFile file = ParseImportFile(bytes, account);
    const ImportSource source = MapAccounts(journal, file, accounts);
    // Every row that reads is checked even when another does not, so that one refusal names
    // them all; rows are written only when every row of the file is good.
    ImportOutcome outcome = file.failures.empty() ? journal.ImportWhole(file.rows, source)
                                                  : journal.PreviewImport(file.rows);
    // Collects the parse failures and the journal's refusals in line order; any single one refuses
    // the whole file.
    std::vector<FailedRow> failures = ImportFailuresOf(file, outcome);
    if (!failures.empty()) {
        throw ImportRefusal(std::move(failures));
    }
    // Skipped rows move into the report; they never fail an import.
    return ImportReport{file.format, std::move(outcome), std::move(file.skipped)};
}

}  // namespace tesuro
