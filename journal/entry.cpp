#include "journal/entry.h"

#include <array>
#include <utility>

#include "engine/average_cost.h"
#include "engine/error.h"

namespace tesuro {
namespace {

constexpr std::array<std::string_view, 4> kAccountKindNames{"withholding", "specified", "general",
                                                            "nisa"};
constexpr std::array<std::string_view, 4> kEntryKindNames{"buy", "sell", "split", "dividend"};

Error NotADate(std::string_view text) {
    const std::string quoted = "'" + std::string(text) + "'";
    return Error(ErrorKind::NotANumber, quoted + " は日付ではありません",
                 quoted + " is not a date");
}

// Up to `most` digits at text[at...]; at least one.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t most, int& value) {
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
    if (!ReadNumber(text, at, 4, year) || at != 4 || at == text.size()) {
        throw NotADate(text);
    }
    const char separator = text[at++];
    if (separator != '-' && separator != '/') {
        throw NotADate(text);
    }
    // ISO dates always have two digits; the brokers' may have one.
    const std::size_t before = at;
    if (!ReadNumber(text, at, 2, month) || (separator == '-' && at - before != 2) ||
        at == text.size() || text[at++] != separator) {
        throw NotADate(text);
    }
    const std::size_t dayStart = at;
    if (!ReadNumber(text, at, 2, day) || (separator == '-' && at - dayStart != 2) ||
        at != text.size()) {
        throw NotADate(text);
    }
    if (!IsValidCivilDate(year, month, day)) {
        throw NotADate(text);
    }
    return Date{year, month, day};
}

std::string_view AccountKindName(AccountKind kind) {
    return kAccountKindNames[static_cast<std::size_t>(kind)];
}

std::optional<AccountKind> AccountKindNamed(std::string_view name) {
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
    return 0;
}

void CheckEntry(const Entry& e) {
    if (e.code.empty()) {
        throw Error(ErrorKind::Other, "銘柄コードがありません", "No code");
    }
    switch (e.kind) {
        case EntryKind::kBuy:
        case EntryKind::kSell:
            if (e.shares <= 0) {
                throw Error(ErrorKind::Other, "株数は 1 以上にしてください",
                            "The shares must be 1 or more");
            }
            if (e.price.raw <= 0) {
                throw Error(ErrorKind::Other, "単価は 0 より大きくしてください",
                            "The price must be more than 0");
            }
            if (e.fee < 0 || e.feeTax < 0) {
                throw Error(ErrorKind::Other, "手数料と消費税は 0 以上にしてください",
                            "The fee and the fee tax must be 0 or more");
            }
            break;
        case EntryKind::kSplit:
            if (e.ratioOld <= 0 || e.ratioNew <= 0) {
                throw Error(ErrorKind::Other,
                            "分割・併合の比率は 1 以上の整数 OLD:NEW にしてください",
                            "A split's ratio must be OLD:NEW in whole numbers of 1 or more");
            }
            break;
        case EntryKind::kDividend:
            if (e.amount < 0 || e.national < 0 || e.local < 0) {
                throw Error(ErrorKind::Other, "配当と税額は 0 以上にしてください",
                            "The dividend and its taxes must be 0 or more");
            }
            break;
    }
}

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
