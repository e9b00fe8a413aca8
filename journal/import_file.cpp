#include "journal/import_file.h"

#include "engine/error.h"
#include "journal/broker_csv.h"
#include "journal/csv_table.h"
#include "journal/tesuro_csv.h"

namespace tesuro {

ParsedFile ParseImportFile(std::string_view bytes, const std::optional<std::string>& account) {
    const std::vector<CsvRecord> records = ReadCsv(Utf8OfCp932(bytes));
    ParsedFile file;
    if (!records.empty() && IsTesuroCsvHeader(records.front())) {
        ParseTesuroCsv(records, file);
        if (account) {
            for (ImportRow& row : file.rows) {
                row.draft.account = *account;
            }
        }
        return file;
    }
    const std::optional<FoundBrokerHeader> found = FindBrokerHeader(records);
    if (!found) {
        throw Error(
            "Tesuro の CSV "
            "でも、読める証券会社の取引履歴（楽天証券、SBI証券、岡三）でもありません");
    }
    ParseBrokerCsv(records, *found, account, file);
    return file;
}

ImportReport ImportFile(Journal& journal, std::string_view bytes,
                        const std::optional<std::string>& account) {
    const ParsedFile file = ParseImportFile(bytes, account);
    if (!file.failures.empty()) {
        std::string message = "取り込みませんでした（何も追加していません）:";
        for (const std::string& failure : file.failures) {
            message += "\n" + failure;
        }
        throw Error(message);
    }
    return ImportReport{file.format, journal.Import(file.rows), file.skipped};
}

}  // namespace tesuro
