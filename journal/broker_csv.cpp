/*
 * Turns a broker's trade-history CSV into import rows. FindBrokerHeader looks among the first
 * records for the header and picks the format from the columns it has. ParseBrokerCsv checks that
 * the format's columns are there, then sorts each row by its trade, product, margin and account
 * cells into a buy, a sale, a skipped row or an unknown one. Buys and sales become EntryDrafts
 * whose fee tax FeeTaxOf picks by checking the delivered amount against price × shares. An Error
 * thrown while reading a row is caught and kept as a FailedRow naming the column last read, so one
 * bad row does not stop the rest.
 */
#include "journal/broker_csv.h"

#include <algorithm>
#include <map>

#include "engine/error.h"
#include "engine/number_text.h"
#include "engine/wide_int.h"
#include "journal/import_file.h"

namespace tesuro {
namespace {

// The columns each format is read by.
struct Columns {
    // Header names looked up by exact match after trimming; a nullptr column is one the format
    // lacks, and its cell reads as empty.
    const char* broker;
    const char* date;
    const char* settle;
    const char* code;
    const char* name;
    const char* trade;  // what was done: 現物買, 買付, ...
    // What was traded (楽天's 取引区分: 現物, 信用, 投資信託 ...), or nullptr; read when the
    // header has it, as older files may not.
    const char* product;
    const char* margin;   // a separate margin column, or nullptr
    const char* account;  // 預り / 口座区分
    const char* taxKind;  // 税区分 (with or without withholding), or nullptr
    const char* shares;
    const char* price;
    const char* fee;
    const char* otherFees;  // or nullptr
    const char* tax;
    const char* delivered;
};

// Positional: the names must follow the order of Columns' fields.
constexpr Columns kRakuten{"楽天証券",     "約定日",       "受渡日",       "銘柄コード",
                           "銘柄名",       "売買区分",     "取引区分",     "信用区分",
                           "口座区分",     "税区分",       "数量［株］",   "単価［円］",
                           "手数料［円］", "諸費用［円］", "税金等［円］", "受渡金額［円］"};
// SBI has no product, margin, tax-kind or other-fees column, so those cells always read as empty
// and its 特定 rows are taken as withholding.
constexpr Columns kSbi{"SBI証券",
                       "約定日",
                       "受渡日",
                       "銘柄コード",
                       "銘柄",
                       "取引",
                       nullptr,
                       nullptr,
                       "預り",
                       nullptr,
                       "約定数量",
                       "約定単価",
                       "手数料/諸経費等",
                       nullptr,
                       "税額",
                       "受渡金額/決済損益"};
constexpr Columns kOkasan{
    "岡三", "約定日", "受渡日",   "銘柄コード", "銘柄名",          "取引区分", nullptr, nullptr,
    "預り", nullptr,  "約定数量", "約定単価",   "手数料/諸経費等", nullptr,    "税額",  "受渡金額"};

// kOkasan, and any value outside the enum, falls through to the return after the switch, so every
// path returns a format.
const Columns& ColumnsOf(BrokerFormat format) {
    switch (format) {
        case BrokerFormat::kRakuten:
            return kRakuten;
        case BrokerFormat::kSbi:
            return kSbi;
        case BrokerFormat::kOkasan:
            break;
    }
    return kOkasan;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// A number as the brokers write it: thousands commas, "-" or "--" (or nothing) for none.
std::string Plain(std::string_view column, std::string_view text) {
    std::string plain;
    for (const char c : text) {
        if (c != ',') {
            plain += c;
        }
    }
    if (plain.empty() || plain == "-" || plain == "--") {
        return "0";
    }
    // Only the characters are checked here, not their order; whether the text is a number of the
    // needed kind is left to the reader the caller passes it to.
    if (plain.find_first_not_of("0123456789.-") != std::string::npos) {
        const std::string quoted = "'" + QuotedText(text) + "'";
        throw Error(ErrorKind::NotANumber,
                    "列 " + std::string(column) + " の " + quoted + " は数ではありません",
                    quoted + " in column " + std::string(column) + " is not a number");
    }
    return plain;
}

// A text that Plain lets through but WholeNumberOf does not read, such as a fraction, is reported
// as not a whole number of yen.
std::int64_t Yen(std::string_view column, std::string_view text) {
    const std::optional<std::int64_t> value = WholeNumberOf(Plain(column, text));
    if (!value) {
        const std::string quoted = "'" + QuotedText(text) + "'";
        throw Error(ErrorKind::NotANumber,
                    "列 " + std::string(column) + " の " + quoted + " は円の整数ではありません",
                    quoted + " in column " + std::string(column) + " is not a whole number of yen");
    }
    return *value;
}

enum class Trade { kBuy, kSell, kSkipped, kUnknown };

// A margin cell counts only when it holds something other than blanks or a dash.
bool IsMargin(std::string_view text, std::string_view product, std::string_view margin) {
    const std::string_view m = TrimSpacesAndTabs(margin);
    return Contains(text, "信用") || Contains(product, "信用") || Contains(product, "現引") ||
           Contains(product, "現渡") || (!m.empty() && m != "-" && m != "--");
}

// The account cell also marks a fund when it contains つみたて or (つ).
bool IsFund(std::string_view text, std::string_view product, std::string_view account) {
    return Contains(text, "投信") || Contains(text, "投資信託") || Contains(product, "投信") ||
           Contains(product, "投資信託") || Contains(account, "つみたて") ||
           Contains(account, "(つ)");
}

bool IsTransfer(std::string_view text) {
    return Contains(text, "入庫") || Contains(text, "出庫");
}

// A product column that says the row is shares held in cash: 現物, or nothing.
bool IsCashShares(std::string_view product) {
    const std::string_view p = TrimSpacesAndTabs(product);
    return p.empty() || p == "-" || p == "--" || p == "現物";
}

// Tested in TradeOf's order, so a row that is both margin and fund is reported as margin; it is
// only called for skipped rows, so what is neither must be a transfer.
SkipReason SkipReasonOf(std::string_view text, std::string_view product, std::string_view margin,
                        std::string_view account) {
    if (IsMargin(text, product, margin)) {
        return SkipReason::kMargin;
    }
    if (IsFund(text, product, account)) {
        return SkipReason::kFund;
    }
    return SkipReason::kTransfer;
}

// A cash buy or sale of shares, a row of a kind the journal does not hold (margin, fund,
// transfer), or a row the reader does not know: that one is an error, never dropped.
Trade TradeOf(std::string_view text, std::string_view product, std::string_view margin,
              std::string_view account) {
    // The skip tests come first, so a margin or fund row is skipped even when its trade text also
    // contains 買 or 売.
    if (IsMargin(text, product, margin) || IsFund(text, product, account) || IsTransfer(text)) {
        return Trade::kSkipped;
    }
    // A product other than cash shares that no skip test knows is an error rather than a silent
    // skip.
    if (!IsCashShares(product)) {
        return Trade::kUnknown;
    }
    if (text == "買付" || Contains(text, "現物買")) {
        return Trade::kBuy;
    }
    if (text == "売付" || Contains(text, "現物売")) {
        return Trade::kSell;
    }
    return Trade::kUnknown;
}

// 特定 is taken as the withholding account unless the row says there is no withholding.
std::optional<AccountKind> AccountKindOf(std::string_view account, std::string_view taxKind) {
    // NISA is tested first, in half- and full-width letters. SBI and 岡三 have no tax-kind column,
    // so their 特定 rows are always the withholding kind. Nullopt makes the caller require
    // --account.
    if (Contains(account, "NISA") || Contains(account, "ＮＩＳＡ")) {
        return AccountKind::kNisa;
    }
    if (Contains(account, "特定")) {
        return Contains(taxKind, "なし") ? AccountKind::kSpecified : AccountKind::kWithholding;
    }
    if (Contains(account, "一般")) {
        return AccountKind::kGeneral;
    }
    return std::nullopt;
}

// The fee's consumption tax at a rate the market has had: 5, 8 or 10 %, truncated.
bool IsConsumptionTaxOf(std::int64_t fee, std::int64_t tax) {
    // Integer division truncates: a fee of 455 at 10 % gives 45, so a tax of 45 matches. With a
    // tax of 0, any fee under 10 yen matches.
    for (const std::int64_t percent : {10, 8, 5}) {
        if (tax == fee * percent / 100) {
            return true;
        }
    }
    return false;
}

// The fee tax a row's delivered amount adds up with, or nullopt when no reading adds up.
// gross is price x shares in ten-thousandths of a yen; a fraction of a yen may go either way.
std::optional<std::int64_t> FeeTaxOf(Trade trade, Int128 gross, std::int64_t fee, std::int64_t tax,
                                     std::int64_t delivered) {
    // Low and high are the yen below and above gross. Price 1234.5 × 3 shares is 3703.5 yen, so
    // 3703 and 3704 both fit; a whole-yen gross gives low == high.
    const Int128 low = gross / Money::kRawPerYen;
    const Int128 high = low + (gross % Money::kRawPerYen != 0 ? 1 : 0);
    const auto near = [&](Int128 yen) { return yen == low || yen == high; };
    if (trade == Trade::kBuy) {
        // A buy's delivered amount is gross plus fee plus tax; with fee 100 and tax 10 on the
        // gross above, 3813 or 3814 fits.
        if (near(Int128(delivered) - fee - tax)) {
            return tax;  // on a buy no tax is withheld: the column is the fee's
        }
        return std::nullopt;
    }
    // A sale's delivered amount is gross less what came off, so the fee and tax are added back to
    // compare.
    if (near(Int128(delivered) + fee + tax)) {
        // Both the fee's tax and a tax withheld on the gain would come off the proceeds: the
        // fee's tax is the one that is a consumption tax of the fee.
        return IsConsumptionTaxOf(fee, tax) ? tax : 0;
    }
    if (near(Int128(delivered) + fee)) {
        return 0;  // a tax column not taken from the proceeds: withheld apart
    }
    return std::nullopt;
}

}  // namespace

// Only the first 30 records are searched. The tests run in this order because 楽天's header also has
// a 取引区分 column: testing that first would read it as 岡三. A header starting with 約定日 that has none
// of the three columns is passed over and the search goes on.
std::optional<FoundBrokerHeader> FindBrokerHeader(const std::vector<CsvRecord>& records) {
    for (std::size_t r = 0; r < records.size() && r < 30; ++r) {
        const std::vector<std::string>& cells = records[r].cells;
        if (cells.empty() || TrimSpacesAndTabs(cells[0]) != "約定日") {
            continue;
        }
        const CsvHeader header(cells);
        if (header.Find("売買区分")) {
            return FoundBrokerHeader{BrokerFormat::kRakuten, r};
        }
        if (header.Find("取引")) {
            return FoundBrokerHeader{BrokerFormat::kSbi, r};
        }
        if (header.Find("取引区分")) {
            return FoundBrokerHeader{BrokerFormat::kOkasan, r};
        }
    }
    return std::nullopt;
}

void ParseBrokerCsv(const CsvRecord& headerRecord, BrokerFormat format, CsvReader& rows,
                    const std::optional<std::string>& account, ParsedFile& file) {
    // Both tables are indexed by the enum's value, so they must follow BrokerFormat's order.
    static constexpr const char* kNames[] = {"rakuten", "sbi", "okasan"};
    static constexpr const char* kEnglishBrokers[] = {"Rakuten", "SBI", "Okasan"};
    file.format = kNames[static_cast<int>(format)];
    const Columns& c = ColumnsOf(format);
    const CsvHeader header(headerRecord.cells);
    std::string missing;
    // The product column is left out of the required columns, as older files may lack it; the
    // missing names are joined with ", ".
    for (const char* column :
         {c.date, c.settle, c.code, c.name, c.trade, c.margin, c.account, c.taxKind, c.shares,
          c.price, c.fee, c.otherFees, c.tax, c.delivered}) {
        if (column != nullptr && !header.Find(column)) {
            missing += missing.empty() ? "" : ", ";
            missing += column;
        }
    }
    if (!missing.empty()) {
        throw Error(ErrorKind::CannotRead,
                    std::string(c.broker) + "の取引履歴に列 " + missing + " がありません",
                    "The " + std::string(kEnglishBrokers[static_cast<int>(format)]) +
                        " trade history has no column " + missing);
    }
    // Where each column is, looked up once, and the cells a row needs to reach the last.
    std::size_t needed = 0;
    // Unlike the check above, this takes in the product column when the header has it.
    for (const char* column :
         {c.date, c.settle, c.code, c.name, c.trade, c.product, c.margin, c.account, c.taxKind,
          c.shares, c.price, c.fee, c.otherFees, c.tax, c.delivered}) {
        if (column != nullptr && header.Find(column)) {
            // Needed is one past the furthest column's index: if the furthest is at index 15, a
            // row needs 16 cells.
            needed = std::max(needed, *header.Find(column) + 1);
        }
    }
    // One record is reused for every row; each failure and skip copies out what it keeps.
    for (CsvRecord record; rows.Next(record);) {
        const char* reading = nullptr;  // the column last read: the one a failure is of
        // A column the format or the header lacks reads as empty and leaves `reading` as it was,
        // so a failure names a column that was actually read.
        const auto cell = [&](const char* column) -> std::string_view {
            const std::optional<std::size_t> at =
                column == nullptr ? std::nullopt : header.Find(column);
            if (!at) {
                return std::string_view();
            }
            reading = column;
            return header.Cell(record, *at);
        };
        try {
            // Tested before any cell is read, so a short row's failure names no column.
            if (record.cells.size() < needed) {
                const std::string cells = std::to_string(record.cells.size());
                const std::string all = std::to_string(needed);
                throw Error(
                    ErrorKind::CannotRead,
                    "行が途中で切れています（" + cells + " 列、必要なのは " + all + " 列）",
                    "The row is cut short (" + cells + " cells of the " + all + " it needs)");
            }
            const Trade trade =
                TradeOf(cell(c.trade), cell(c.product), cell(c.margin), cell(c.account));
            if (trade == Trade::kSkipped) {
                file.skipped.push_back(SkippedRow{
                    record.line,
                    SkipReasonOf(cell(c.trade), cell(c.product), cell(c.margin), cell(c.account)),
                    std::string(cell(c.trade)), std::string(cell(c.date)),
                    std::string(cell(c.code)), std::string(cell(c.name))});
                continue;
            }
            if (trade == Trade::kUnknown) {
                // The product column is named when it is not cash shares; a format without that
                // column reads it as empty, which counts as cash, so the trade column is named.
                const bool byProduct = !IsCashShares(cell(c.product));
                const char* column = byProduct ? c.product : c.trade;
                const std::string quoted = "'" + QuotedText(cell(column)) + "'";
                throw Error(ErrorKind::CannotRead,
                            "列 " + std::string(column) + " の " + quoted +
                                " は読める取引（現物の買付・売付）ではありません",
                            quoted + " in column " + std::string(column) +
                                " is no trade this reads (a cash buy or sale of shares)");
            }
            const std::optional<AccountKind> kind = AccountKindOf(cell(c.account), cell(c.taxKind));
            // With --account, an unrecognized account is no error: the draft takes the given name
            // and keeps no kind.
            if (!kind && !account) {
                const std::string quoted = "'" + QuotedText(cell(c.account)) + "'";
                throw Error(
                    ErrorKind::Other,
                    "口座の種類 " + quoted +
                        " がわかりません（--account で口座を指定してください）",
                    "Unknown kind of account " + quoted + " (name the account with --account)");
            }
            ImportRow row;
            row.line = record.line;
            EntryDraft& d = row.draft;
            d.kind = trade == Trade::kBuy ? EntryKind::kBuy : EntryKind::kSell;
            // Without --account the name is the broker and the raw account cell, e.g. "楽天証券 特定".
            d.account =
                account ? *account : std::string(c.broker) + " " + std::string(cell(c.account));
            d.accountKind = kind;
            d.date = DateFromText(cell(c.date));
            d.settle = DateFromText(cell(c.settle));
            d.code = std::string(cell(c.code));
            d.name = std::string(cell(c.name));
            // Shares must be whole, but the price keeps its fraction through JournalPriceFromText.
            d.shares = Yen(c.shares, cell(c.shares));
            d.price = JournalPriceFromText(Plain(c.price, cell(c.price)));
            std::int64_t fee = Yen(c.fee, cell(c.fee));
            // __builtin_add_overflow returns true when the sum does not fit, which throws instead
            // of wrapping.
            if (c.otherFees &&
                __builtin_add_overflow(fee, Yen(c.otherFees, cell(c.otherFees)), &fee)) {
                throw Error(ErrorKind::InvalidOperation, "手数料が 64 ビットの範囲を超えています",
                            "The fees are beyond the 64-bit range");
            }
            const std::int64_t tax = Yen(c.tax, cell(c.tax));
            const std::int64_t delivered = Yen(c.delivered, cell(c.delivered));
            const std::optional<std::int64_t> feeTax =
                FeeTaxOf(trade, Int128(d.price.raw) * d.shares, fee, tax, delivered);
            if (!feeTax) {
                throw Error(ErrorKind::Other,
                            "受渡金額 " + std::to_string(delivered) +
                                " が単価×数量と手数料・税額のどの読み方とも合いません",
                            "The delivered amount " + std::to_string(delivered) +
                                " fits no reading of price × shares with the fee and tax");
            }
            d.fee = fee;
            d.feeTax = *feeTax;
            file.rows.push_back(std::move(row));
        } catch (const Error& e) {
            // Reading is the column of the last cell read before the throw; after a FeeTaxOf
            // mismatch it is the delivered column, read last.
            const char* column = reading;
            const std::string value = column ? QuotedText(cell(column)) : std::string();
            file.failures.push_back(FailedRow{record.line, e, std::string(cell(c.date)),
                                              std::string(cell(c.code)),
                                              column ? std::string(column) : std::string(), value});
        }
    }
}

}  // namespace tesuro
