/*
 * Reads and writes Tesuro's own CSV of journal entries. A file is recognised by any header cell
 * named kind. ParseTesuroCsv maps the header once, then turns each record into an ImportRow. On
 * any Error it records a FailedRow instead, giving the line, date, code, the column last read and
 * that column's value, so one bad row does not stop the others. TesuroCsvOf writes entries back in
 * the column order of kTesuroCsvColumns and fills only the columns that belong to each entry's
 * kind. Text cells pass through InertCellText and CsvCellOf when written, and TextOfInertCell when
 * read.
 */
#include "journal/tesuro_csv.h"

#include <iterator>
#include <optional>
#include <unordered_map>

#include "engine/error.h"
#include "engine/number_text.h"
#include "engine/spreadsheet_cell.h"
#include "journal/import_file.h"

namespace tesuro {
namespace {

// Used for numbers the entry's kind requires. A blank cell also fails here, quoted as empty.
std::int64_t WholeNumber(std::string_view column, std::string_view text) {
    const std::optional<std::int64_t> value = WholeNumberOf(text);
    if (!value) {
        const std::string quoted = "'" + QuotedText(text) + "'";
        throw Error(ErrorKind::NotANumber,
                    "列 " + std::string(column) + " の " + quoted + " は整数ではありません",
                    quoted + " in column " + std::string(column) + " is not a whole number");
    }
    return *value;
}

// A blank cell gives nullopt rather than 0, so the draft leaves the value unset. A non-blank cell
// must still be a whole number.
std::optional<std::int64_t> OptionalNumber(std::string_view column, std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    return WholeNumber(column, text);
}

// "OLD:NEW".
void ReadRatio(std::string_view text, EntryDraft& draft) {
    // Splits at the first colon, so "1:2" gives old 1 and new 2. "1:2:3" leaves "2:3", which
    // WholeNumber refuses. A blank cell has no colon and is refused here.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        const std::string quoted = "'" + QuotedText(text) + "'";
        throw Error(ErrorKind::NotANumber, "列 ratio の " + quoted + " は OLD:NEW ではありません",
                    quoted + " in column ratio is not OLD:NEW");
    }
    draft.ratioOld = WholeNumber("ratio", text.substr(0, colon));
    draft.ratioNew = WholeNumber("ratio", text.substr(colon + 1));
}

// A linear search of the column table. A name missing from it raises a plain Error, not a refusal
// of one row.
constexpr std::size_t ColumnIndex(std::string_view column) {
    for (std::size_t c = 0; c < std::size(kTesuroCsvColumns); ++c) {
        if (kTesuroCsvColumns[c] == column) {
            return c;
        }
    }
    throw Error("no column " + std::string(column));
}

}  // namespace

bool IsTesuroCsvHeader(const CsvRecord& first) {
    for (const std::string& cell : first.cells) {
        std::string_view name = TrimSpacesAndTabs(cell);
        // The UTF-8 byte order mark is dropped from every cell before comparing, so a first cell
        // carrying one still matches.
        if (name.starts_with("\xEF\xBB\xBF")) {
            name.remove_prefix(3);
        }
        if (name == "kind") {
            return true;
        }
    }
    return false;
}

void ParseTesuroCsv(const CsvRecord& first, CsvReader& rows, ParsedFile& file) {
    file.format = "tesuro";
    std::vector<std::string> names = first.cells;
    // Without this, a file saved with a byte order mark would have its first column named with the
    // mark and never be found.
    if (!names.empty() && names[0].starts_with("\xEF\xBB\xBF")) {
        names[0].erase(0, 3);
    }
    const CsvHeader header(names);
    // A missing required column refuses the whole file up front, rather than every row one by one.
    for (const std::string_view required : {"kind", "account", "date", "code"}) {
        if (!header.Find(required)) {
            throw Error(ErrorKind::CannotRead, "列 '" + std::string(required) + "' がありません",
                        "No column '" + std::string(required) + "'");
        }
    }
    // Where each of the columns is, looked up once.
    std::optional<std::size_t> columns[std::size(kTesuroCsvColumns)];
    for (std::size_t c = 0; c < std::size(kTesuroCsvColumns); ++c) {
        // Columns the header lacks stay nullopt and then read as blank cells.
        columns[c] = header.Find(kTesuroCsvColumns[c]);
    }
    for (CsvRecord record; rows.Next(record);) {
        // Each cell() call sets this, so the catch below can name the column that failed.
        std::string_view reading;  // the column last read: the one a failure is of
        const auto cell = [&](std::string_view column) -> std::string_view {
            reading = column;
            const std::optional<std::size_t> at = columns[ColumnIndex(column)];
            // Blanks at the ends count only in a quoted name or memo.
            const std::string_view text = at ? header.Cell(record, *at) : std::string_view();
            // Every other cell is trimmed, so " 100 " reads as 100.
            return column == "name" || column == "memo" ? text : TrimSpacesAndTabs(text);
        };
        try {
            ImportRow row;
            row.line = record.line;
            EntryDraft& d = row.draft;
            const std::optional<EntryKind> kind = EntryKindNamed(cell("kind"));
            if (!kind) {
                throw Error(ErrorKind::NotANumber,
                            "列 kind の '" + QuotedText(cell("kind")) +
                                "' は buy, sell, split, dividend のどれでもありません",
                            "'" + QuotedText(cell("kind")) +
                                "' in column kind is none of buy, sell, split, dividend");
            }
            d.kind = *kind;
            d.account = std::string(TextOfInertCell(cell("account")));
            // account_kind may be blank, which leaves accountKind unset. A non-blank value must
            // name one of the four kinds.
            if (!cell("account_kind").empty()) {
                d.accountKind = AccountKindNamed(cell("account_kind"));
                if (!d.accountKind) {
                    throw Error(
                        ErrorKind::NotANumber,
                        "列 account_kind の '" + QuotedText(cell("account_kind")) +
                            "' は withholding, specified, general, nisa のどれでもありません",
                        "'" + QuotedText(cell("account_kind")) +
                            "' in column account_kind is none of withholding, "
                            "specified, general, nisa");
                }
            }
            d.date = DateFromText(cell("date"));
            // A blank settle leaves the settlement date unset in the draft.
            if (!cell("settle").empty()) {
                d.settle = DateFromText(cell("settle"));
            }
            d.code = std::string(TextOfInertCell(cell("code")));
            d.name = std::string(TextOfInertCell(cell("name")));
            d.memo = std::string(TextOfInertCell(cell("memo")));
            switch (d.kind) {
                case EntryKind::kBuy:
                case EntryKind::kSell:
                    d.shares = WholeNumber("shares", cell("shares"));
                    // Checked before parsing, so a blank price gets its own message.
                    if (cell("price").empty()) {
                        throw Error(ErrorKind::NotANumber, "列 price が空です",
                                    "Column price is empty");
                    }
                    d.price = JournalPriceFromText(cell("price"));
                    d.fee = OptionalNumber("fee", cell("fee"));
                    d.feeTax = OptionalNumber("fee_tax", cell("fee_tax"));
                    // After trimming, the cell must be exactly "1" or blank. Anything else, such
                    // as "0", is refused.
                    if (cell("charged") == "1") {
                        d.charged = true;
                    } else if (!cell("charged").empty()) {
                        throw Error(ErrorKind::NotANumber,
                                    "列 charged の '" + QuotedText(cell("charged")) +
                                        "' は 1 でも空でもありません",
                                    "'" + QuotedText(cell("charged")) +
                                        "' in column charged is neither 1 nor empty");
                    }
                    break;
                case EntryKind::kSplit:
                    ReadRatio(cell("ratio"), d);
                    break;
                case EntryKind::kDividend:
                    d.amount = WholeNumber("amount", cell("amount"));
                    d.national = OptionalNumber("national", cell("national"));
                    d.local = OptionalNumber("local", cell("local"));
                    break;
            }
            file.rows.push_back(std::move(row));
        } catch (const Error& e) {
            // The column view is copied first, because the cell() calls that follow reassign
            // `reading`. The date and code in a FailedRow are the raw cell text, even when the
            // date itself failed.
            const std::string_view column = reading;
            const std::string value = QuotedText(cell(column));
            file.failures.push_back(FailedRow{record.line, e, std::string(cell("date")),
                                              std::string(cell("code")), std::string(column),
                                              value});
        }
    }
}

std::string TesuroCsvOf(const std::vector<Entry>& entries, const std::vector<Account>& accounts) {
    // The pointers point into `accounts`, which must outlive this call. byId.at throws
    // std::out_of_range for an entry whose account is not in the list.
    std::unordered_map<std::int64_t, const Account*> byId;
    for (const Account& a : accounts) {
        byId.emplace(a.id, &a);
    }
    std::string text;
    for (const std::string_view column : kTesuroCsvColumns) {
        text += column;
        text += ',';
    }
    // Replaces the trailing comma with the line end. The same pattern ends each row below.
    text.back() = '\n';
    for (const Entry& e : entries) {
        const Account& a = *byId.at(e.account);
        const bool trade = e.kind == EntryKind::kBuy || e.kind == EntryKind::kSell;
        const bool dividend = e.kind == EntryKind::kDividend;
        // A number goes out only for kinds that use it. A split row, for example, leaves shares,
        // price, fees and the dividend columns blank.
        const auto number = [](bool shown, std::int64_t n) {
            return shown ? std::to_string(n) : std::string();
        };
        // The cells are matched to the header by position, so their order must follow
        // kTesuroCsvColumns exactly.
        const std::string cells[] = {
            std::string(EntryKindName(e.kind)),
            CsvCellOf(InertCellText(a.name)),
            std::string(AccountKindName(a.kind)),
            DateText(e.date),
            DateText(e.settle),
            CsvCellOf(InertCellText(e.code)),
            CsvCellOf(InertCellText(e.name)),
            number(trade, e.shares),
            trade ? MoneyToText(e.price) : std::string(),
            number(trade, e.fee),
            number(trade, e.feeTax),
            number(dividend, e.amount),
            number(dividend, e.national),
            number(dividend, e.local),
            e.kind == EntryKind::kSplit
                ? std::to_string(e.ratioOld) + ':' + std::to_string(e.ratioNew)
                : std::string(),
            CsvCellOf(InertCellText(e.memo)),
            trade && e.charged ? "1" : "",
        };
        for (const std::string& cell : cells) {
            text += cell;
            text += ',';
        }
        text.back() = '\n';
    }
    return text;
}

}  // namespace tesuro
