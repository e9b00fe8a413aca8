/*
 * Reads a price CSV into rows, finding the columns code, price and date through the header, and
 * writes prices back as CSV with that header. Reading gathers every bad row's error and raises
 * them as one refusal, returning rows only when all of them read.
 */
#include "journal/price_csv.h"

#include "engine/error.h"
#include "engine/number_text.h"
#include "journal/csv_table.h"
#include "journal/import_failures.h"

namespace tesuro {

std::vector<PriceRow> ReadPriceCsv(std::string_view bytes) {
    // A UTF-8 byte order mark before the header is dropped, so that the first column's name still
    // matches.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    CsvReader reader(bytes);
    CsvRecord record;
    if (!reader.Next(record)) {
        throw Error(ErrorKind::CannotRead, "価格の CSV が空です", "The price CSV is empty");
    }
    const CsvHeader header(record.cells);
    const auto code = header.Find("code");
    const auto price = header.Find("price");
    const auto date = header.Find("date");
    // A header missing any of the three columns refuses the file before any row is read.
    if (!code || !price || !date) {
        throw Error(ErrorKind::CannotRead,
                    "1 行目: 価格の CSV の見出しには code, price, date の列が要ります",
                    "Line 1: a price CSV's header needs the columns code, price and date");
    }
    std::vector<PriceRow> rows;
    ImportFailures failures;
    while (reader.Next(record)) {
        try {
            PriceRow row;
            row.line = record.line;
            row.price.code = std::string(TrimSpacesAndTabs(header.Cell(record, *code)));
            const std::string_view priceText = TrimSpacesAndTabs(header.Cell(record, *price));
            // An empty price is reported with its own message before ExactMoneyFromText sees it.
            if (priceText.empty()) {
                throw Error(ErrorKind::NotANumber, "列 price が空です", "Column price is empty");
            }
            row.price.price = ExactMoneyFromText(priceText);
            row.price.date = DateFromText(TrimSpacesAndTabs(header.Cell(record, *date)));
            // These repeat CheckPrice's code and price checks, so that such rows are refused with
            // their lines here; CheckPrice's control character check runs only when the rows are
            // written.
            if (row.price.code.empty()) {
                throw Error(ErrorKind::Other, "銘柄コードがありません", "No code");
            }
            if (row.price.price.raw <= 0) {
                throw Error(ErrorKind::Other, "単価は 0 より大きくしてください",
                            "The price must be more than 0");
            }
            rows.push_back(std::move(row));
        } catch (const Error& e) {
            // The row is left out and reading goes on, so one refusal lists every bad line.
            failures.Add(RowFailure(record.line, e));
        }
    }
    if (!failures.Empty()) {
        throw failures.Refusal();
    }
    return rows;
}

std::string PriceCsvOf(const std::vector<IssuePrice>& prices) {
    // The header names the three columns ReadPriceCsv looks for.
    std::string text = "code,price,date\n";
    for (const IssuePrice& p : prices) {
        text += CsvCellOf(p.code) + ',' + MoneyToText(p.price) + ',' + DateText(p.date) + '\n';
    }
    return text;
}

}  // namespace tesuro
