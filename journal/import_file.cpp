#include "journal/import_file.h"

#include "engine/error.h"
#include "journal/broker_csv.h"
#include "journal/csv_table.h"
#include "journal/import_failures.h"
#include "journal/tesuro_csv.h"

namespace tesuro {

Error RowError(const FailedRow& failure) {
    return RowFailure(failure.line, failure.error);
}

ParsedFile ParseImportFile(std::string_view bytes, const std::optional<std::string>& account) {
    const std::string text = Utf8OfCp932(bytes);
    // The lines a format is known by, then the whole text again, one record at a time.
    std::vector<CsvRecord> head;
    CsvReader peek(text);
    for (CsvRecord record; head.size() < 30 && peek.Next(record);) {
        head.push_back(record);
    }
    CsvReader rows(text);
    CsvRecord header;
    ParsedFile file;
    if (!head.empty() && IsTesuroCsvHeader(head.front())) {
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
    for (std::size_t r = 0; r <= found->header; ++r) {
        rows.Next(header);
    }
    ParseBrokerCsv(header, found->format, rows, account, file);
    return file;
}

ImportReport ImportFile(Journal& journal, std::string_view bytes,
                        const std::optional<std::string>& account) {
    const ParsedFile file = ParseImportFile(bytes, account);
    if (!file.failures.empty()) {
        ImportFailures failures;
        for (const FailedRow& failure : file.failures) {
            failures.Add(RowError(failure));
        }
        throw failures.Refusal();
    }
    return ImportReport{file.format, journal.Import(file.rows), int(file.skipped.size())};
}

}  // namespace tesuro
