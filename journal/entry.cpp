/*
 * Turns the journal's texts into dates, prices and kind enums and back, works out the yen an entry
 * moves, and checks that an entry can be real. DateFromText reads the text field by field with
 * ReadNumber, and every failure becomes the same NotADate error. CheckEntry raises a FieldError
 * through Fault, so that an import can name the cell at fault, and it calls EntryAmount only to
 * catch its overflow. DraftOf copies an entry into a draft with every optional set, so that
 * CompleteEntry has nothing left to fill in.
 */
#include "journal/entry.h"

#include <array>
#include <utility>

#include "engine/average_cost.h"
#include "engine/error.h"
#include "engine/number_text.h"

namespace tesuro {
namespace {

// Indexed by the AccountKind value, so the order must stay that of the enum's declaration;
// AccountKindName and AccountKindNamed both rely on it.
constexpr std::array<std::string_view, 4> kAccountKindNames{"withholding", "specified", "general",
                                                            "nisa"};
// The same rule for EntryKind: kBuy, kSell, kSplit, kDividend, in that order.
constexpr std::array<std::string_view, 4> kEntryKindNames{"buy", "sell", "split", "dividend"};

// Quotes the text through QuotedText and raises as ErrorKind::NotANumber, with a Japanese and an
// English message.
Error NotADate(std::string_view text) {
    const std::string quoted = "'" + QuotedText(text) + "'";
    return Error(ErrorKind::NotANumber, quoted + " は日付ではありません",
                 quoted + " is not a date");
}

// Up to `most` digits at text[at...]; at least one.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t most, int& value) {
    // Leaves `at` past the digits read, and returns false when no digit is at `at`; `most` caps
    // the count, so in 20240 with most 4 it stops after 2024.
    const std::size_t start = at;
    value = 0;
    while (at < text.size() && at - start < most && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
    }
    return at > start;
}

}  // namespace

Date DateFromText(std::string_view text) {
    int year = 0;
    int month = 0;
    int day = 0;
    std::size_t at = 0;
    // Exactly four year digits: fewer leave `at` below 4, and the cap of 4 keeps a fifth digit
    // from being read, so the next character must be the separator. A text that ends after the
    // year is refused before text[at] is read.
    if (!ReadNumber(text, at, 4, year) || at != 4 || at == text.size()) {
        throw NotADate(text);
    }
    const char separator = text[at++];
    if (separator != '-' && separator != '/') {
        throw NotADate(text);
    }
    // ISO dates always have two digits; the brokers' may have one.
    const std::size_t before = at;
    // One or two month digits, but exactly two with '-'. The second separator must equal the
    // first, so 2024-03/05 is refused.
    if (!ReadNumber(text, at, 2, month) || (separator == '-' && at - before != 2) ||
        at == text.size() || text[at++] != separator) {
        throw NotADate(text);
    }
    const std::size_t dayStart = at;
    // The day must end the text: 2024/3/5 reads as 2024, 3, 5; 2024-3-05 fails at the month and
    // 2024-03-05x fails here.
    if (!ReadNumber(text, at, 2, day) || (separator == '-' && at - dayStart != 2) ||
        at != text.size()) {
        throw NotADate(text);
    }
    // The fields are checked as a whole only here, so 2023-02-29 passes the digit checks and fails
    // this one.
    if (!IsValidCivilDate(year, month, day)) {
        throw NotADate(text);
    }
    return Date{year, month, day};
}

Money JournalPriceFromText(std::string_view text) {
    const Money price = MoneyFromText(text);
    try {
        return ExactMoneyFromText(text);
    } catch (const Error&) {
        const std::string quoted = "'" + QuotedText(text) + "'";
        throw Error(ErrorKind::NotANumber, "単価 " + quoted + " の小数は第 4 位までにしてください",
                    "The price " + quoted + " has more than the four decimals the journal keeps");
    }
    return price;
}

std::string_view AccountKindName(AccountKind kind) {
    // There is no bounds check: the kind must be one of the four declared values.
    return kAccountKindNames[static_cast<std::size_t>(kind)];
}

std::optional<AccountKind> AccountKindNamed(std::string_view name) {
    // An exact, case-sensitive match; any other name gives nullopt.
    for (std::size_t i = 0; i < kAccountKindNames.size(); ++i) {
        if (kAccountKindNames[i] == name) {
            return static_cast<AccountKind>(i);
        }
    }
    return std::nullopt;
}

std::string_view EntryKindName(EntryKind kind) {
    return kEntryKindNames[static_cast<std::size_t>(kind)];
}

std::optional<EntryKind> EntryKindNamed(std::string_view name) {
    for (std::size_t i = 0; i < kEntryKindNames.size(); ++i) {
        if (kEntryKindNames[i] == name) {
            return static_cast<EntryKind>(i);
        }
    }
    return std::nullopt;
}

// Buys and sales get their yen from engine/average_cost.h, which may raise for values beyond 64
// bits; CheckEntry relies on that raise.
std::int64_t EntryAmount(const Entry& entry) {
    switch (entry.kind) {
        case EntryKind::kBuy:
            return BuyCost(entry.price, entry.shares, entry.fee, entry.feeTax);
        case EntryKind::kSell:
            return SaleProceeds(entry.price, entry.shares, entry.fee, entry.feeTax);
        case EntryKind::kDividend:
            return entry.amount;
        case EntryKind::kSplit:
            break;
    }
    // Reached by a split, and by any value outside the enum.
    return 0;
}

namespace {

// Every failed check is ErrorKind::Other and carries the CSV column name and the value as text.
FieldError Fault(std::string field, std::string value, const std::string& japanese,
                 const std::string& english) {
    return FieldError(Error(ErrorKind::Other, japanese, english), std::move(field),
                      std::move(value));
}

// The first control character of the text, a tab and line breaks allowed when `lines`.
bool HasControl(std::string_view text, bool lines) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes below 32 and DEL count; bytes of 128 and above pass, so UTF-8 letters are never
        // refused.
        if ((u < 32 || u == 127) && !(lines && (c == '\t' || c == '\n' || c == '\r'))) {
            return true;
        }
    }
    return false;
}

void CheckText(const char* field, std::string_view text, bool lines, const char* japanese,
               const char* english) {
    if (HasControl(text, lines)) {
        throw Fault(field, std::string(text), std::string(japanese) + "に制御文字は使えません",
                    std::string(english) + " cannot hold control characters");
    }
}

}  // namespace

// The checks run in this order and stop at the first failure: the code, the three texts, then the
// members of the entry's kind; the members that other kinds use are not checked.
void CheckEntry(const Entry& e) {
    if (e.code.empty()) {
        throw Fault("code", "", "銘柄コードがありません", "No code");
    }
    CheckText("code", e.code, false, "銘柄コード", "A code");
    CheckText("name", e.name, false, "銘柄名", "A name");
    CheckText("memo", e.memo, true, "メモ", "A memo");
    switch (e.kind) {
        case EntryKind::kBuy:
        case EntryKind::kSell:
            if (e.shares <= 0) {
                throw Fault("shares", std::to_string(e.shares), "株数は 1 以上にしてください",
                            "The shares must be 1 or more");
            }
            if (e.price.raw <= 0) {
                throw Fault("price", MoneyToText(e.price), "単価は 0 より大きくしてください",
                            "The price must be more than 0");
            }
            if (e.fee < 0 || e.feeTax < 0) {
                // When both are negative, the fee is the one named.
                const bool fee = e.fee < 0;
                throw Fault(fee ? "fee" : "fee_tax", std::to_string(fee ? e.fee : e.feeTax),
                            "手数料と消費税は 0 以上にしてください",
                            "The fee and the fee tax must be 0 or more");
            }
            // A trade that settles on its trade date passes.
            if (e.settle < e.date) {
                throw Fault("settle", DateText(e.settle),
                            "受渡日 " + DateText(e.settle) + " が約定日 " + DateText(e.date) +
                                " より前です",
                            "The settlement date " + DateText(e.settle) +
                                " is before the trade date " + DateText(e.date));
            }
            try {
                // The amount itself is thrown away: the call is made only so that its raise for an
                // overflow becomes a FieldError on shares.
                EntryAmount(e);
            } catch (const Error&) {
                throw Fault("shares", std::to_string(e.shares),
                            "株数 × 単価と手数料が 64 ビットの範囲を超えています",
                            "The shares × price with the fees are beyond the 64-bit range");
            }
            break;
        case EntryKind::kSplit:
            // A side at 0 or below fails; 1:1 passes.
            if (e.ratioOld <= 0 || e.ratioNew <= 0) {
                throw Fault("ratio", std::to_string(e.ratioOld) + ":" + std::to_string(e.ratioNew),
                            "分割・併合の比率は 1 以上の整数 OLD:NEW にしてください",
                            "A split's ratio must be OLD:NEW in whole numbers of 1 or more");
            }
            break;
        case EntryKind::kDividend:
            if (e.amount < 0 || e.national < 0 || e.local < 0) {
                // Names the first negative of amount, national and local, in that order, along
                // with its value.
                const char* field = e.amount < 0 ? "amount" : e.national < 0 ? "national" : "local";
                const std::int64_t value = e.amount < 0     ? e.amount
                                           : e.national < 0 ? e.national
                                                            : e.local;
                throw Fault(field, std::to_string(value), "配当と税額は 0 以上にしてください",
                            "The dividend and its taxes must be 0 or more");
            }
            break;
    }
}

// Every optional of the draft gets the entry's value, so CompleteEntry takes them as given: the
// plan does not charge the fee again, the tax is not worked out again, and `charged` is kept.
// accountKind stays unset.
EntryDraft DraftOf(const Entry& e, std::string account) {
    EntryDraft d;
    d.account = std::move(account);
    d.kind = e.kind;
    d.date = e.date;
    d.settle = e.settle;
    d.code = e.code;
    d.name = e.name;
    d.shares = e.shares;
    d.price = e.price;
    d.fee = e.fee;
    d.feeTax = e.feeTax;
    d.charged = e.charged;
    d.amount = e.amount;
    d.national = e.national;
    d.local = e.local;
    d.ratioOld = e.ratioOld;
    d.ratioNew = e.ratioNew;
    d.memo = e.memo;
    return d;
}

}  // namespace tesuro
