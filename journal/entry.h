#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/error.h"
#include "engine/money.h"
#include "engine/trading_calendar.h"

namespace tesuro {

// A trade date, a settlement date or a payment date.
using Date = CivilDate;

// "YYYY-MM-DD" (CivilDateText). DateFromText also takes "YYYY/M/D" (the brokers' files) and
// raises an Error naming the text for anything else, an impossible day included.
inline std::string DateText(Date date) {
    return CivilDateText(date);
}
Date DateFromText(std::string_view text);

// A trade's price as the journal keeps it: a money text (MoneyFromText) of at most four
// decimals; one with a fifth is refused, never rounded.
Money JournalPriceFromText(std::string_view text);

// The tax treatment of an account: 特定口座・源泉徴収あり, 特定口座・源泉徴収なし, 一般口座, NISA
// (the growth allowance).
enum class AccountKind { kWithholding, kSpecified, kGeneral, kNisa };

// "withholding", "specified", "general", "nisa".
std::string_view AccountKindName(AccountKind kind);
std::optional<AccountKind> AccountKindNamed(std::string_view name);

struct Account {
    std::int64_t id = 0;
    std::string name;
    AccountKind kind = AccountKind::kWithholding;
    // A fee table text (engine/fee_table.h) that charges the trades entered without a fee;
    // empty: none.
    std::string plan;

    bool operator==(const Account&) const = default;
};

enum class EntryKind { kBuy, kSell, kSplit, kDividend };

// "buy", "sell", "split", "dividend".
std::string_view EntryKindName(EntryKind kind);
std::optional<EntryKind> EntryKindNamed(std::string_view name);

// One line of the journal, as it happened. Yen amounts are whole yen; the price is Money.
// Which members count depends on the kind:
//   buy, sell: shares, price, fee, feeTax (the fee's consumption tax);
//   split:     ratioOld:ratioNew (2:1 is a consolidation, 1:2 a split);
//   dividend:  amount (before tax), national, local (the taxes withheld from it).
struct Entry {
    std::int64_t id = 0;
    std::int64_t account = 0;
    EntryKind kind = EntryKind::kBuy;
    Date date{};
    Date settle{};  // the settlement date for trades, the payment date otherwise
    std::string code;
    std::string name;
    std::int64_t shares = 0;
    Money price{};
    std::int64_t fee = 0;
    std::int64_t feeTax = 0;
    std::int64_t amount = 0;
    std::int64_t national = 0;
    std::int64_t local = 0;
    std::int64_t ratioOld = 0;
    std::int64_t ratioNew = 0;
    std::string memo;
    // A trade whose fee and fee tax the account's plan charged (none were given): the journal
    // charges it again when the plan shares a day out.
    bool charged = false;

    bool operator==(const Entry&) const = default;
};

// An entry as typed or imported, before the journal fills in what was left out: the account
// by name, and no settlement date, fee, fee tax or dividend tax where none was given.
struct EntryDraft {
    std::string account;
    std::optional<AccountKind> accountKind;  // for an account the journal does not have yet
    EntryKind kind = EntryKind::kBuy;
    Date date{};
    std::optional<Date> settle;
    std::string code;
    std::string name;
    std::int64_t shares = 0;
    Money price{};
    std::optional<std::int64_t> fee;
    std::optional<std::int64_t> feeTax;
    std::int64_t amount = 0;
    std::optional<std::int64_t> national;
    std::optional<std::int64_t> local;
    std::int64_t ratioOld = 0;
    std::int64_t ratioNew = 0;
    std::string memo;
    // A given fee and fee tax that the account's plan charged (an entry put back, Tesuro's own
    // export): the entry stays `charged`.
    bool charged = false;
};

// The draft that stands for the entry as it is in the named account: every member given, so
// that completing it changes nothing (putting an entry back, or undoing a change to it).
EntryDraft DraftOf(const Entry& entry, std::string account);

// The yen an entry moves: a buy's cost and a sale's proceeds, fees and their tax included; a
// dividend's amount; 0 for a split.
std::int64_t EntryAmount(const Entry& entry);

// A member of an entry that cannot be, by its column in Tesuro's CSV ("shares", "price", ...)
// and its value as text, so that an import can name the cell at fault.
class FieldError : public Error {
  public:
    FieldError(const Error& error, std::string field, std::string value)
        : Error(error), field_(std::move(field)), value_(std::move(value)) {}
    const std::string& field() const noexcept { return field_; }
    const std::string& value() const noexcept { return value_; }

  private:
    std::string field_;
    std::string value_;
};

// Raises a FieldError when the entry cannot be a real one: a code that is empty, a trade of
// no shares or a price not above 0, a negative fee or tax, a trade whose amount is beyond 64
// bits or that settles before its trade date, a ratio with a side not above 0, a dividend
// below 0; a control character in the code or name, or in the memo other than a tab or a line
// break.
void CheckEntry(const Entry& entry);

}  // namespace tesuro
