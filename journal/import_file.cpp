#include "journal/import_file.h"

#include "engine/error.h"
#include "journal/broker_csv.h"
#include "journal/csv_table.h"
#include "journal/tesuro_csv.h"

namespace tesuro {

std::string FailureText(const FailedRow& failure) {
    return std::to_string(failure.line) + " 行目: " + failure.error.what();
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
            "Tesuro の CSV "
            "でも、読める証券会社の取引履歴（楽天証券、SBI証券、岡三）でもありません");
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
        std::string message = "取り込みませんでした（何も追加していません）:";
        for (const FailedRow& failure : file.failures) {
            message += "\n" + FailureText(failure);
        }
        throw Error(message);
    }
    return ImportReport{file.format, journal.Import(file.rows), int(file.skipped.size())};
}

}  // namespace tesuro
