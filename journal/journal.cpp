/*
 * Keeps a share-trading journal in an SQLite file: accounts, their trade and dividend entries, the
 * imports that added entries, and a map from words in imported files to account names. Each method
 * that changes data works inside one transaction. It writes its rows, then runs the ledger of
 * every issue it touched through PositionsOf or FirstLedgerFault and raises before Commit when
 * that fails. It also re-shares a daily fee plan's charge over each day it touched (ChargeDay).
 * Reads come ordered by date and id, or by account, code, date and id when handed on an issue at a
 * time. Import counts rows already held by content and inserts the rest. Only then does it charge
 * days and check issues, and it either commits or reports per row.
 */
#include "journal/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <variant>

#include "engine/average_cost.h"
#include "engine/day_charge.h"
#include "engine/error.h"
#include "engine/fee_table.h"
#include "engine/rules_in_force.h"
#include "journal/entry_defaults.h"
#include "journal/import_failures.h"
#include "journal/ledger_fault.h"
#include "journal/positions.h"
#include "journal/schema.h"

namespace tesuro {
namespace {

namespace fs = std::filesystem;
using journal_schema::FileState;

// A missing journal is made empty, readable by its owner only (it holds one's finances), in
// a folder made the same way; an empty file becomes a journal below.
sqlite::Database Opened(const fs::path& file, int busyMilliseconds) {
    // The error_code keeps these checks from throwing; a failed check reads as "not there".
    std::error_code error;
    // A dangling symlink counts as present through symlink_status, so no file is made through it
    // and the open below meets it as it is.
    const bool exists = fs::exists(fs::symlink_status(file, error)) || fs::exists(file, error);
    if (!exists) {
        const fs::path folder = file.parent_path();
        // An empty parent, from a bare file name, means the current directory, which is never
        // made.
        if (!folder.empty() && !fs::exists(folder, error)) {
            fs::create_directories(folder, error);
            if (error) {
                throw Error(ErrorKind::CannotWrite, folder.string() + " を作れません",
                            "Cannot make " + folder.string());
            }
            // owner_all is mode 0700; a failure to set it is ignored and the folder is kept.
            fs::permissions(folder, fs::perms::owner_all, error);
        }
        // O_EXCL makes creation fail rather than truncate a file another process made after the
        // check above. That EEXIST case is then taken as success. The 0600 mode is still narrowed
        // by the umask.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            throw Error(ErrorKind::CannotWrite, file.string() + " を作れません",
                        "Cannot make " + file.string());
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // The file now exists, so opening never creates it here; an empty file is recognised by the
    // schema state in the constructor.
    return sqlite::Database(file, sqlite::Database::Mode::kOpenExisting, busyMilliseconds);
}

// Reads a row laid out as id, name, kind, plan, the column order of both account queries. A kind
// name it cannot read becomes kGeneral.
Account AccountOf(const sqlite::Statement& row) {
    Account a;
    a.id = row.Int(0);
    a.name = row.Text(1);
    a.kind = AccountKindNamed(row.Text(2)).value_or(AccountKind::kGeneral);
    a.plan = row.Text(3);
    return a;
}

// EntryOf reads these columns at indexes 0 to 17, and BindEntry binds the same fields, without id,
// at 1 to 17. Any change must keep all three in step.
constexpr std::string_view kEntryColumns =
    "id, account, kind, date, settle, code, name, shares, price, fee, fee_tax, amount, "
    "national, local, ratio_old, ratio_new, memo, charged";

Entry EntryOf(const sqlite::Statement& row) {
    Entry e;
    e.id = row.Int(0);
    e.account = row.Int(1);
    // A kind name that is not recognised reads as kBuy.
    e.kind = EntryKindNamed(row.Text(2)).value_or(EntryKind::kBuy);
    e.date = DateFromText(row.Text(3));
    e.settle = DateFromText(row.Text(4));
    e.code = row.Text(5);
    e.name = row.Text(6);
    e.shares = row.Int(7);
    // Price is stored in Money's raw units, while fee, tax and the amounts are whole yen, as
    // ChargeDay's division by kRawPerYen shows.
    e.price = Money::FromRaw(row.Int(8));
    e.fee = row.Int(9);
    e.feeTax = row.Int(10);
    e.amount = row.Int(11);
    e.national = row.Int(12);
    e.local = row.Int(13);
    e.ratioOld = row.Int(14);
    e.ratioNew = row.Int(15);
    e.memo = row.Text(16);
    // charged is stored as 0 or 1; any nonzero value reads as true.
    e.charged = row.Int(17) != 0;
    return e;
}

// What makes two entries the same event: all but the id, the name and the memo. A trade the
// plan charges (`byPlan`) is the same as one the plan charged, whatever the fee: a daily plan
// shares the fee out again as its day changes.
std::string ContentKey(const Entry& e, bool byPlan) {
    // The fields are joined with commas after the account id, so a field's position in the key
    // settles which field it is.
    std::string key = std::to_string(e.account);
    // Writing -1 in place of the fee and its tax makes every fee give the same key. A charged buy
    // stored with fee 275 and the same buy with fee 0 both key as "...,-1,-1,...".
    const std::int64_t fee = byPlan ? -1 : e.fee;
    const std::int64_t feeTax = byPlan ? -1 : e.feeTax;
    for (const std::int64_t n : {std::int64_t(e.kind), e.shares, e.price.raw, fee, feeTax, e.amount,
                                 e.national, e.local, e.ratioOld, e.ratioNew}) {
        key += ',';
        key += std::to_string(n);
    }
    // Dates follow the numbers and the code comes last. The name and memo are left out, so a row
    // naming the issue differently still matches.
    key += ',' + DateText(e.date) + ',' + DateText(e.settle) + ',';
    key += e.code;
    return key;
}

}  // namespace

Journal::Journal(const fs::path& file, int busyMilliseconds) : db_(Opened(file, busyMilliseconds)) {
    // A current file is used as it stands, with nothing written.
    const FileState state = journal_schema::StateOf(db_);
    if (state == FileState::kCurrent) {
        return;
    }
    // An empty or older file is built or migrated inside one transaction, so a failure part way
    // leaves nothing half made.
    if (state == FileState::kEmpty || state == FileState::kOlder) {
        sqlite::Transaction transaction(db_);
        journal_schema::CreateOrMigrate(db_);  // looks again under the lock
        transaction.Commit();
        return;
    }
    journal_schema::CreateOrMigrate(db_);  // raises the refusal
}

std::vector<Account> Journal::Accounts() {
    // Ordered by id, so accounts come in the order they were inserted.
    sqlite::Statement query(db_, "SELECT id, name, kind, plan FROM account ORDER BY id");
    std::vector<Account> accounts;
    while (query.Step()) {
        accounts.push_back(AccountOf(query));
    }
    return accounts;
}

// At most one account matches here, since InsertAccount and RenameAccount refuse a name already
// taken; only the first row is read.
std::optional<Account> Journal::AccountNamed(std::string_view name) {
    sqlite::Statement query(db_, "SELECT id, name, kind, plan FROM account WHERE name = ?");
    query.Bind(1, name);
    if (!query.Step()) {
        return std::nullopt;
    }
    return AccountOf(query);
}

namespace {

// Refuses the empty name and any byte below 32 or equal to 127. Bytes of 128 and above pass, so
// UTF-8 names such as Japanese ones are allowed; "NISA\t" is refused for its tab.
void CheckAccountName(std::string_view name) {
    if (name.empty()) {
        throw Error(ErrorKind::Other, "口座の名前がありません", "The account has no name");
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 32 || c == 127) {
            throw Error(ErrorKind::Other, "口座の名前に制御文字は使えません",
                        "An account's name cannot hold control characters");
        }
    }
}

// The plan's canonical text; empty for none.
std::string PlanText(std::string_view plan) {
    // When ChargeableFeeTableFromText gives no table, the account stores the empty plan. Otherwise
    // it stores the table's own text, so equal plans written differently are stored alike.
    const std::optional<FeeTable> table = ChargeableFeeTableFromText(plan);
    return table ? FeeTableText(*table) : std::string();
}

// Callers hold the transaction. The name is checked first, then the plan is normalised, and the
// duplicate test and insert run last; the returned id comes from LastInsertId.
Account InsertAccount(sqlite::Database& db, std::string_view name, AccountKind kind,
                      std::string_view plan) {
    CheckAccountName(name);
    Account account{0, std::string(name), kind, PlanText(plan)};
    sqlite::Statement exists(db, "SELECT 1 FROM account WHERE name = ?");
    exists.Bind(1, name);
    if (exists.Step()) {
        throw Error(ErrorKind::Other, "口座 '" + account.name + "' はすでにあります",
                    "Account '" + account.name + "' already exists");
    }
    sqlite::Statement insert(db, "INSERT INTO account (name, kind, plan) VALUES (?, ?, ?)");
    insert.Bind(1, account.name).Bind(2, AccountKindName(kind)).Bind(3, account.plan);
    insert.Step();
    account.id = db.LastInsertId();
    return account;
}

// The ledger's error naming the account and issue; for a sale of more than is held, what mends it.
Error IssueError(const Error& e, const std::string& account, const std::string& code) {
    // The oversold case is recognised only by this phrase in the ledger's English message. The
    // hint is added to both languages when the English has it.
    const bool oversold = e.english().find(" shares is more than the ") != std::string::npos;
    return Error(e.kind(),
                 "口座 '" + account + "' の " + code + ": " + e.what() +
                     (oversold ? "（それより前の買付や入庫を先に記録してください）" : ""),
                 "Account '" + account + "', " + code + ": " + EnglishOf(e) +
                     (oversold ? " (enter the buys or transfers in before it first)" : ""));
}

// Raises, naming the account and issue, when the average cost of the issue's entries cannot
// be worked out.
void CheckIssue(const std::vector<Entry>& entries, const std::string& account,
                const std::string& code) {
    try {
        // The positions themselves are thrown away; only whether working them out raises matters.
        PositionsOf(entries);
    } catch (const Error& e) {
        throw IssueError(e, account, code);
    }
}

Error NoAccount(std::string_view name) {
    return Error(ErrorKind::Other, "口座 '" + std::string(name) + "' はありません",
                 "No account '" + std::string(name) + "'");
}

// Binds the entry's members, all but the id, to parameters 1 to 17 in kEntryColumns' order.
void BindEntry(sqlite::Statement& statement, const Entry& e) {
    // charged is bound as the integer 0 or 1, matching how EntryOf reads it back.
    statement.Bind(1, e.account)
        .Bind(2, EntryKindName(e.kind))
        .Bind(3, DateText(e.date))
        .Bind(4, DateText(e.settle))
        .Bind(5, e.code)
        .Bind(6, e.name)
        .Bind(7, e.shares)
        .Bind(8, e.price.raw)
        .Bind(9, e.fee)
        .Bind(10, e.feeTax)
        .Bind(11, e.amount)
        .Bind(12, e.national)
        .Bind(13, e.local)
        .Bind(14, e.ratioOld)
        .Bind(15, e.ratioNew)
        .Bind(16, e.memo)
        .Bind(17, std::int64_t{e.charged});
}

// Prepares the insert once so an import can run it for many rows; it holds the Database by
// reference, which must outlive it.
class EntryInsert {
  public:
    explicit EntryInsert(sqlite::Database& db)
        : db_(db),
          insert_(db,
                  "INSERT INTO entry (account, kind, date, settle, code, name, shares, price, "
                  "fee, fee_tax, amount, national, local, ratio_old, ratio_new, memo, charged) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)") {}

    std::int64_t Insert(const Entry& e) {
        // Reset lets the statement that already ran step again with new bindings.
        insert_.Reset();
        BindEntry(insert_, e);
        insert_.Step();
        // The id SQLite gave the row just inserted.
        return db_.LastInsertId();
    }

  private:
    sqlite::Database& db_;
    sqlite::Statement insert_;
};

Error NoEntry(std::int64_t id) {
    return Error(ErrorKind::Other, "記録 " + std::to_string(id) + " はありません",
                 "No entry " + std::to_string(id));
}

// Under a daily plan, charges the account's trades of the day that the plan charges by their
// total and shares the charge out to them (DayChargeShares, in the order they were added).
void ChargeDay(sqlite::Database& db, const Account& account, Date date) {
    // The stored plan text is read with FeeTableFromText. No plan, or a plan that is not daily,
    // leaves the fees the entries already hold.
    const std::optional<FeeTable> plan = FeeTableFromText(account.plan);
    if (!plan || !plan->daily) {
        return;
    }
    // Only charged buys and sells count. ORDER BY id fixes which share goes to which trade, the
    // order they were added.
    sqlite::Statement trades(db,
                             "SELECT id, price, shares FROM entry WHERE account = ? AND date = ? "
                             "AND charged = 1 AND kind IN ('buy', 'sell') ORDER BY id");
    trades.Bind(1, account.id).Bind(2, DateText(date));
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> amounts;
    // The sum is kept in Int128 so many large trades cannot overflow it before it becomes Money.
    Int128 total = 0;
    while (trades.Step()) {
        ids.push_back(trades.Int(0));
        // Each trade's value in yen from its price and shares. With trades of 300,000 and 200,000
        // yen the total is 500,000; the plan charges that once and DayChargeShares splits it by
        // those amounts.
        amounts.push_back(TradeValueYen(Money::FromRaw(trades.Int(1)), trades.Int(2)));
        total += amounts.back();
    }
    // A day with no charged trade left, as after removing its last one, has nothing to share out.
    if (ids.empty()) {
        return;
    }
    const TradeCharge day = PlanChargeOn(*plan, date, CheckedMoney(total * Money::kRawPerYen));
    const std::vector<TradeCharge> shares = DayChargeShares(day, amounts);
    sqlite::Statement update(db, "UPDATE entry SET fee = ?, fee_tax = ? WHERE id = ?");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        update.Reset();
        // The shares are stored as whole yen: raw units divided by kRawPerYen, truncating toward
        // zero. Every trade of the day is rewritten, including those whose fee an earlier call
        // set.
        update.Bind(1, shares[i].fee.raw / Money::kRawPerYen)
            .Bind(2, shares[i].consumptionTax.raw / Money::kRawPerYen)
            .Bind(3, ids[i]);
        update.Step();
    }
}

// Gives nothing when no row has the id. Callers dereference it right after writing that row inside
// the same transaction.
std::optional<Entry> EntryWithId(sqlite::Database& db, std::int64_t id) {
    sqlite::Statement query(db,
                            "SELECT " + std::string(kEntryColumns) + " FROM entry WHERE id = ?");
    query.Bind(1, id);
    if (!query.Step()) {
        return std::nullopt;
    }
    return EntryOf(query);
}

}  // namespace

Account Journal::AddAccount(std::string_view name, AccountKind kind, std::string_view plan) {
    // The duplicate test and the insert share one transaction.
    sqlite::Transaction transaction(db_);
    Account account = InsertAccount(db_, name, kind, plan);
    transaction.Commit();
    return account;
}

// Stores the normalised plan. With chargeAgain, it works out afresh the fee of every charged buy
// and sell of the account; without it, existing fees stay as they are.
Account Journal::SetAccountPlan(std::string_view name, std::string_view plan, bool chargeAgain) {
    sqlite::Transaction transaction(db_);
    std::optional<Account> account = AccountNamed(name);
    if (!account) {
        throw NoAccount(name);
    }
    account->plan = PlanText(plan);
    sqlite::Statement set(db_, "UPDATE account SET plan = ? WHERE id = ?");
    set.Bind(1, account->plan).Bind(2, account->id);
    set.Step();
    if (chargeAgain) {
        sqlite::Statement charged(db_, "SELECT " + std::string(kEntryColumns) +
                                           " FROM entry WHERE account = ? AND charged = 1 "
                                           "AND kind IN ('buy', 'sell') ORDER BY date, id");
        charged.Bind(1, account->id);
        std::vector<Entry> trades;
        while (charged.Step()) {
            trades.push_back(EntryOf(charged));
        }
        sqlite::Statement update(db_, "UPDATE entry SET fee = ?, fee_tax = ? WHERE id = ?");
        std::set<Date> days;
        for (const Entry& was : trades) {
            // Turns the entry back into a draft and drops its fee and tax, so CompleteEntry works
            // them out from the new plan.
            EntryDraft draft = DraftOf(was, account->name);
            draft.fee.reset();
            draft.feeTax.reset();
            const Entry e = CompleteEntry(draft, *account);  // no plan: no fee
            update.Reset();
            // Only fee and fee_tax change; the other fields of the completed entry are not written
            // back.
            update.Bind(1, e.fee).Bind(2, e.feeTax).Bind(3, was.id);
            update.Step();
            // The days are collected in a set, so each day's share-out runs once, after every
            // trade has its own fee.
            days.insert(was.date);
        }
        // Under a plan that is not daily, ChargeDay returns at once and the per-trade fees above
        // stand.
        for (const Date day : days) {
            ChargeDay(db_, *account, day);
        }
    }
    transaction.Commit();
    return *account;
}

Entry Journal::Add(const EntryDraft& draft) {
    sqlite::Transaction transaction(db_);
    const std::optional<Account> account = AccountNamed(draft.account);
    if (!account) {
        throw NoAccount(draft.account);
    }
    // The entry is completed against the account's kind and plan, inserted, and only then checked,
    // so the check sees it among the issue's other entries.
    Entry entry = CompleteEntry(draft, *account);
    entry.id = EntryInsert(db_).Insert(entry);
    // Dividends take no part in the ledger, so adding one needs no check.
    if (entry.kind != EntryKind::kDividend) {
        // A raise here leaves the transaction uncommitted and the insert is not kept.
        CheckIssue(EntriesOfIssue(entry.account, entry.code), account->name, entry.code);
    }
    if (entry.charged) {
        ChargeDay(db_, *account, entry.date);
        // Read back because ChargeDay may have rewritten this entry's fee and tax.
        entry = *EntryWithId(db_, entry.id);
    }
    transaction.Commit();
    return entry;
}

// Does nothing when no account has the name recorded for the entry.
void Journal::ChargeDayOf(const IssueOfEntry& was) {
    if (const std::optional<Account> account = AccountNamed(was.accountName)) {
        ChargeDay(db_, *account, was.date);
    }
}

// Gives the account id, account name, code and trade date an entry has before it is changed. It
// raises NoEntry for an id not in the journal, so Remove and Replace fail before writing.
Journal::IssueOfEntry Journal::IssueOf(std::int64_t id) {
    sqlite::Statement find(db_,
                           "SELECT account.id, account.name, entry.code, entry.date FROM entry "
                           "JOIN account ON account.id = entry.account WHERE entry.id = ?");
    find.Bind(1, id);
    if (!find.Step()) {
        throw NoEntry(id);
    }
    return IssueOfEntry{find.Int(0), find.Text(1), find.Text(2), DateFromText(find.Text(3))};
}

void Journal::Remove(std::int64_t id) {
    sqlite::Transaction transaction(db_);
    // Read before the delete, which would lose it.
    const IssueOfEntry was = IssueOf(id);
    sqlite::Statement remove(db_, "DELETE FROM entry WHERE id = ?");
    remove.Bind(1, id);
    remove.Step();
    // The remaining entries must still add up. Removing a buy that a later sale relies on raises
    // here.
    CheckIssue(EntriesOfIssue(was.account, was.code), was.accountName, was.code);
    // Shares the day's charge out again over the trades left on that day.
    ChargeDayOf(was);
    transaction.Commit();
}

Entry Journal::Replace(std::int64_t id, const EntryDraft& draft) {
    sqlite::Transaction transaction(db_);
    // The old account, code and date are kept for the checks and share-outs after the update.
    const IssueOfEntry was = IssueOf(id);
    const std::optional<Account> account = AccountNamed(draft.account);
    if (!account) {
        throw NoAccount(draft.account);
    }
    Entry entry = CompleteEntry(draft, *account);
    // The entry keeps its id; only its fields change.
    entry.id = id;
    sqlite::Statement update(db_,
                             "UPDATE entry SET account = ?, kind = ?, date = ?, settle = ?, "
                             "code = ?, name = ?, shares = ?, price = ?, fee = ?, fee_tax = ?, "
                             "amount = ?, national = ?, local = ?, ratio_old = ?, ratio_new = ?, "
                             "memo = ?, charged = ? WHERE id = ?");
    BindEntry(update, entry);
    // BindEntry fills parameters 1 to 17, so the id goes in parameter 18 of the WHERE.
    update.Bind(18, id);
    update.Step();
    // A dividend takes no part in the ledger, so checking an issue it was or is in is harmless.
    CheckIssue(EntriesOfIssue(was.account, was.code), was.accountName, was.code);
    // A second check is needed only when the entry moved to another account or code. Otherwise the
    // first check already covered its issue.
    if (entry.account != was.account || entry.code != was.code) {
        CheckIssue(EntriesOfIssue(entry.account, entry.code), account->name, entry.code);
    }
    // Both the old day and the new day are shared out again; when they are the same day, the
    // second run gives the same result.
    ChargeDayOf(was);
    ChargeDay(db_, *account, entry.date);
    // Read back for the fee and tax the share-out may have set.
    entry = *EntryWithId(db_, id);
    transaction.Commit();
    return entry;
}

// Dividends are not filtered out here. Rows come in date then id order, the order the ledger is
// worked out in.
std::vector<Entry> Journal::EntriesOfIssue(std::int64_t account, const std::string& code) {
    sqlite::Statement query(db_,
                            "SELECT " + std::string(kEntryColumns) +
                                " FROM entry WHERE account = ? AND code = ? ORDER BY date, id");
    query.Bind(1, account).Bind(2, code);
    std::vector<Entry> entries;
    while (query.Step()) {
        entries.push_back(EntryOf(query));
    }
    return entries;
}

std::vector<Entry> Journal::Entries() {
    sqlite::Statement query(
        db_, "SELECT " + std::string(kEntryColumns) + " FROM entry ORDER BY date, id");
    std::vector<Entry> entries;
    while (query.Step()) {
        entries.push_back(EntryOf(query));
    }
    return entries;
}

JournalContents Journal::Contents() {
    // Both lists are read in one read transaction, so no write falls between them.
    sqlite::ReadTransaction snapshot(db_);
    JournalContents contents;
    contents.accounts = Accounts();
    contents.entries = Entries();
    return contents;
}

namespace {

// A query built from parts, with its parameters in the order of their places.
class QueryText {
  public:
    // Appends text as it is, with no escaping; values belong in Param, which puts '?' in their
    // place.
    QueryText& operator<<(std::string_view sql) {
        text_ += sql;
        return *this;
    }
    // Each Param appends one '?' and records its value, so the i-th value binds to parameter i +
    // 1.
    QueryText& Param(std::int64_t value) {
        text_ += '?';
        params_.emplace_back(value);
        return *this;
    }
    QueryText& Param(std::string value) {
        text_ += '?';
        params_.emplace_back(std::move(value));
        return *this;
    }
    // " AND settle >= from AND settle <= to AND account IN (...)", as the span has them.
    QueryText& Span(const SettledSpan& span) {
        // Without a start, the span reaches back to the journal's beginning.
        if (span.from) {
            *this << " AND settle >= ";
            Param(DateText(*span.from));
        }
        *this << " AND settle <= ";
        Param(DateText(span.to));
        // With no accounts listed, every account counts. A span with a start and accounts {3, 5}
        // gives " AND settle >= ? AND settle <= ? AND account IN (?, ?)", binding the two date
        // texts, then 3 and 5.
        if (!span.accounts.empty()) {
            *this << " AND account IN (";
            for (std::size_t i = 0; i < span.accounts.size(); ++i) {
                *this << (i == 0 ? "" : ", ");
                Param(span.accounts[i]);
            }
            *this << ")";
        }
        return *this;
    }
    const std::string& text() const { return text_; }

    void BindTo(sqlite::Statement& statement) const {
        for (std::size_t i = 0; i < params_.size(); ++i) {
            // std::visit picks the integer or text Bind overload from the value the variant holds.
            std::visit([&](const auto& value) { statement.Bind(int(i) + 1, value); }, params_[i]);
        }
    }

  private:
    std::string text_;
    std::vector<std::variant<std::int64_t, std::string>> params_;
};

}  // namespace

namespace {

// The rows of a query in the order of account, code, date and id, handed on an issue at a time.
// The order is checked as the rows come, so a query that gave them otherwise would raise
// rather than split an issue's ledger.
void TakeByIssue(sqlite::Statement& statement,
                 const std::function<void(const std::vector<Entry>&)>& take) {
    std::vector<Entry> issue;
    while (statement.Step()) {
        Entry e = EntryOf(statement);
        if (!issue.empty()) {
            const Entry& last = issue.back();
            const auto key = [](const Entry& x) { return std::tie(x.account, x.code); };
            // Going back in account and code, or not moving forward in date and id within an
            // issue, raises.
            if (key(e) < key(last) ||
                (key(e) == key(last) && std::tie(e.date, e.id) <= std::tie(last.date, last.id))) {
                throw Error(ErrorKind::Other, "取引記録を銘柄ごとの順に読めませんでした",
                            "The journal's entries did not come issue by issue");
            }
            // A new account or code closes the issue gathered so far, which is handed on before
            // the new one starts.
            if (key(e) != key(last)) {
                take(issue);
                issue.clear();
            }
        }
        issue.push_back(std::move(e));
    }
    // The last issue has no following row to close it. An empty result never calls take.
    if (!issue.empty()) {
        take(issue);
    }
}

// The trades and splits of each issue with a sale settled in the span, up to the last such
// sale's trade date: the sold issues first, then each one read by entry_by_issue.
// They come issue by issue in the order of account and code, each in the order of date and id
// (entry_by_issue), without a sort of the whole.
void SoldIssues(QueryText& query, const SettledSpan& span) {
    // The subquery gives, for each account and code with a sale settled in the span, the latest
    // trade date of those sales. Sales traded on day 10 and day 40 of one issue give upto as day
    // 40, so its entries through day 40 are read.
    query << "SELECT " << kEntryColumns
          << " FROM (SELECT account AS sold_account, code AS sold_code, max(date) AS upto "
             "FROM entry WHERE kind = 'sell'";
    // In SQLite, CROSS JOIN keeps the subquery as the outer loop, so its ORDER BY sets the issue
    // order. The forced index gives each issue's entries in date and id order.
    query.Span(span) << " GROUP BY account, code ORDER BY account, code) CROSS JOIN entry "
                        "INDEXED BY entry_by_issue ON account = sold_account AND code = sold_code "
                        "AND date <= upto AND kind != 'dividend'";
}

}  // namespace

std::vector<Entry> Journal::EntriesDeciding(const EntryNeeds& needs) {
    QueryText query;
    // The first part opens the outer SELECT; each later one is joined with UNION ALL, so all parts
    // are read in one statement.
    const auto part = [&] { query << (query.text().empty() ? "SELECT * FROM (" : " UNION ALL "); };
    for (const auto& [spans, kind] :
         {std::pair{&needs.dividends, "dividend"}, std::pair{&needs.buys, "buy"}}) {
        for (const SettledSpan& span : *spans) {
            part();
            // kind is one of the two fixed words of the loop above, never outside text, so it is
            // written into the SQL directly.
            query << "SELECT " << kEntryColumns << " FROM entry WHERE kind = '" << kind << "'";
            query.Span(span);
        }
    }
    for (const IssueThrough& issue : needs.issues) {
        part();
        query << "SELECT " << kEntryColumns << " FROM entry WHERE account = ";
        // Each issue's non-dividend entries, through its date when one is given, else all of them.
        query.Param(issue.account) << " AND code = ";
        query.Param(issue.code) << " AND kind != 'dividend'";
        if (issue.through) {
            query << " AND date <= ";
            query.Param(DateText(*issue.through));
        }
    }
    std::vector<Entry> entries;
    // With no needs there is no query to run, and the result is empty.
    if (query.text().empty()) {
        return entries;
    }
    // Ordering the union by date and id puts the copies of an entry found by several parts next to
    // each other.
    query << ") ORDER BY date, id";
    sqlite::Statement statement(db_, query.text());
    query.BindTo(statement);
    while (statement.Step()) {
        // An entry more than one part names comes once for each, one after the other.
        if (entries.empty() || entries.back().id != statement.Int(0)) {
            entries.push_back(EntryOf(statement));
        }
    }
    return entries;
}

void Journal::ForEachEntry(const EntrySelection& filter,
                           const std::function<void(const Entry&)>& take) {
    QueryText query;
    // "WHERE 1" lets each filter below begin with AND.
    query << "SELECT " << kEntryColumns << " FROM entry WHERE 1";
    if (filter.account) {
        query << " AND account = ";
        query.Param(*filter.account);
    }
    if (filter.code) {
        query << " AND code = ";
        query.Param(*filter.code);
    }
    if (filter.settleYear) {
        // A settlement year becomes the span from 1 January to 31 December of that year, over all
        // accounts.
        query.Span(
            SettledSpan{Date{*filter.settleYear, 1, 1}, Date{*filter.settleYear, 12, 31}, {}});
    }
    query << " ORDER BY date, id";
    sqlite::Statement statement(db_, query.text());
    query.BindTo(statement);
    // Entries are handed on as they are read, without being collected first.
    while (statement.Step()) {
        take(EntryOf(statement));
    }
}

void Journal::ForEachIssue(std::optional<Date> through,
                           const std::function<void(const std::vector<Entry>&)>& take) {
    QueryText query;
    query << "SELECT " << kEntryColumns
          << " FROM entry INDEXED BY entry_by_issue WHERE kind != 'dividend'";
    // The limit is on the trade date, not the settlement date.
    if (through) {
        query << " AND date <= ";
        query.Param(DateText(*through));
    }
    // The order TakeByIssue requires; any other order would make it raise.
    query << " ORDER BY account, code, date, id";
    sqlite::Statement statement(db_, query.text());
    query.BindTo(statement);
    TakeByIssue(statement, take);
}

void Journal::ForEachIssueSold(const SettledSpan& span,
                               const std::function<void(const std::vector<Entry>&)>& take) {
    QueryText query;
    SoldIssues(query, span);
    sqlite::Statement statement(db_, query.text());
    query.BindTo(statement);
    TakeByIssue(statement, take);
}

ImportOutcome Journal::Import(const std::vector<ImportRow>& rows, bool dryRun) {
    // A dry run does everything but commit. Not being a preview, any failing row raises.
    return ImportRows(rows, !dryRun, false);
}

ImportOutcome Journal::PreviewImport(const std::vector<ImportRow>& rows) {
    // Writes nothing and raises on no failure; failing rows are marked in the outcome instead.
    return ImportRows(rows, false, true);
}

ImportOutcome Journal::ImportWhole(const std::vector<ImportRow>& rows, const ImportSource& source) {
    // Commits when no row fails and records the source. A failing row is marked, not raised, and
    // then nothing is committed.
    return ImportRows(rows, true, true, &source);
}

ImportOutcome Journal::ImportRows(const std::vector<ImportRow>& rows, bool write, bool preview,
                                  const ImportSource* source) {
    // Every step, even in a dry run, is inside this transaction. Rows and accounts inserted along
    // the way vanish unless it commits.
    sqlite::Transaction transaction(db_);
    std::unordered_map<std::string, Account> accounts;
    // Keyed by name, the way rows name their account; it grows as rows make new accounts, so later
    // rows reuse them.
    for (Account& a : Accounts()) {
        accounts.emplace(a.name, std::move(a));
    }
    // How many entries of each content the journal holds and the file has had so far.
    // The entries of each issue the rows touch, the journal's and the new ones, for the check
    // that each issue's ledger still adds up, and the rows adding to each.
    std::map<std::pair<std::int64_t, std::string>, std::vector<Entry>> issues;
    std::unordered_map<std::string, int> held;
    for (Entry& e : Entries()) {
        ++held[ContentKey(e, false)];
        // A charged entry is counted under its fee-free key too, so a row that gives no fee
        // matches it whatever fee the journal stored.
        if (e.charged) {
            ++held[ContentKey(e, true)];
        }
        if (e.kind != EntryKind::kDividend) {
            // The journal's entries come in date and id order, and the file's new entries are
            // appended after them.
            issues[{e.account, e.code}].push_back(std::move(e));
        }
    }
    // The indexes of the rows that added entries to each issue.
    std::map<std::pair<std::int64_t, std::string>, std::vector<std::size_t>> touched;
    // The days the rows add charged trades to, and those rows, for a daily plan's share-out.
    std::map<std::pair<std::int64_t, Date>, std::vector<std::size_t>> chargedDays;
    // Stays 0 for a row that inserted nothing.
    std::vector<std::int64_t> addedIds(rows.size());
    // How many rows with each content key the file has had so far.
    std::unordered_map<std::string, int> seen;
    seen.reserve(rows.size());

    EntryInsert insert(db_);
    ImportOutcome outcome;
    outcome.rows.resize(rows.size());
    ImportFailures failures;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ImportRow& row = rows[r];
        try {
            auto found = accounts.find(row.draft.account);
            if (found == accounts.end()) {
                if (!row.draft.accountKind) {
                    throw Error(ErrorKind::Other,
                                "口座 '" + row.draft.account +
                                    "' はありません（account_kind で種類を指定すると作ります）",
                                "No account '" + row.draft.account +
                                    "' (give its kind in account_kind to make it)");
                }
                // A new account takes the row's kind and no plan.
                found = accounts
                            .emplace(row.draft.account, InsertAccount(db_, row.draft.account,
                                                                      *row.draft.accountKind, ""))
                            .first;
            }
            const Entry entry = CompleteEntry(row.draft, found->second);
            outcome.rows[r].entry = entry;
            // The fee is left out of the key only for a charged entry whose row gave neither fee
            // nor tax.
            const std::string key =
                ContentKey(entry, entry.charged && !row.draft.fee && !row.draft.feeTax);
            const auto heldNow = held.find(key);
            // The journal holds two identical buys and the file has three. The first two rows
            // count as already there and the third is added.
            if (++seen[key] <= (heldNow == held.end() ? 0 : heldNow->second)) {
                outcome.rows[r].state = ImportState::kAlreadyThere;
                ++outcome.alreadyThere;
                continue;
            }
            Entry added = entry;
            // Inserted even on a dry run or preview, so later rows and the checks below see it;
            // without a commit it is dropped.
            added.id = insert.Insert(entry);
            addedIds[r] = added.id;
            if (added.charged) {
                chargedDays[{added.account, added.date}].push_back(r);
            }
            if (added.kind != EntryKind::kDividend) {
                touched[{added.account, added.code}].push_back(r);
                issues[{added.account, added.code}].push_back(std::move(added));
            }
            ++outcome.added;
        } catch (const sqlite::Failure&) {
            throw;
        } catch (const FieldError& e) {
            outcome.rows[r] = {ImportState::kError, {}, e, e.field(), e.value()};
            failures.Add(RowFailure(row.line, e));
        } catch (const Error& e) {
            outcome.rows[r] = {ImportState::kError, {}, e, {}, {}};
            failures.Add(RowFailure(row.line, e));
        }
    }
    // Days are charged and issues checked only when every row went in; otherwise the refusal or
    // preview below already holds the failures.
    if (failures.Empty()) {
        // Issue and day keys hold account ids, while the account map is keyed by name.
        std::unordered_map<std::int64_t, std::string> names;
        for (const auto& [name, account] : accounts) {
            names.emplace(account.id, name);
        }
        // Each day is shared out once, after all rows are in, so the share sees every trade of the
        // day. Each row then gets its entry's shared fee.
        for (const auto& [day, adding] : chargedDays) {
            ChargeDay(db_, accounts.at(names.at(day.first)), day.second);
            for (const std::size_t r : adding) {
                const Entry shared = *EntryWithId(db_, addedIds[r]);
                outcome.rows[r].entry.fee = shared.fee;
                outcome.rows[r].entry.feeTax = shared.feeTax;
            }
        }
        for (const auto& [issue, adding] : touched) {
            // The issue's journal entries and its new ones together.
            const std::optional<LedgerFault> fault = FirstLedgerFault(issues[issue]);
            if (!fault) {
                continue;
            }
            const Error e = IssueError(fault->error, names[issue.first], issue.second);
            // The rows of the day the ledger breaks on; when the day has only the journal's
            // own entries, the rows of the last day before it that the file adds to.
            std::optional<Date> day;
            for (const std::size_t r : adding) {
                const Date date = outcome.rows[r].entry.date;
                // Picks the latest row date not after the fault's date. For a fault on day 20 and
                // rows on days 5, 12 and 25, day 12's rows are marked.
                if (!(fault->date < date) && (!day || *day < date)) {
                    day = date;
                }
            }
            for (const std::size_t r : adding) {
                // (a journal that did not add up before: every row that adds to it)
                if (!day || outcome.rows[r].entry.date == *day) {
                    outcome.rows[r].state = ImportState::kError;
                    outcome.rows[r].error = e;
                    // These rows were counted as added above.
                    --outcome.added;
                    failures.Add(RowFailure(rows[r].line, e));
                }
            }
        }
    }
    // Outside a preview, any failure raises and nothing is committed.
    if (!failures.Empty() && !preview) {
        throw failures.Refusal();
    }
    // A failing preview returns its marked rows without committing.
    if (write && failures.Empty()) {
        if (source) {
            std::vector<std::int64_t> added;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                // Only rows still in kAdd, neither already there nor failed, are recorded as this
                // import's entries.
                if (outcome.rows[r].state == ImportState::kAdd) {
                    added.push_back(addedIds[r]);
                }
            }
            outcome.import = RecordImport(*source, added);
        }
        transaction.Commit();
    }
    return outcome;
}

std::int64_t Journal::RecordImport(const ImportSource& source,
                                   const std::vector<std::int64_t>& added) {
    sqlite::Statement remember(
        db_, "INSERT OR REPLACE INTO account_map (format, word, account) VALUES (?, ?, ?)");
    // Each word the file used is remembered for the format, together with the account name it went
    // to.
    for (const auto& [word, account] : source.accounts) {
        remember.Reset();
        remember.Bind(1, source.format).Bind(2, word).Bind(3, account);
        remember.Step();
    }
    // With no entry added, the mappings are still written, but no import row is made and the id
    // returned is 0.
    if (added.empty()) {
        return 0;
    }
    sqlite::Statement insert(
        db_, "INSERT INTO import (at, format) VALUES (strftime('%Y-%m-%d %H:%M:%S', 'now'), ?)");
    insert.Bind(1, source.format);
    insert.Step();
    const std::int64_t id = db_.LastInsertId();
    sqlite::Statement entry(db_, "INSERT INTO import_entry (import, entry) VALUES (?, ?)");
    for (const std::int64_t e : added) {
        entry.Reset();
        entry.Bind(1, id).Bind(2, e);
        entry.Step();
    }
    return id;
}

std::vector<ImportedFile> Journal::Imports() {
    // The inner join drops an import that has no import_entry row, so such an import is not
    // listed.
    sqlite::Statement query(db_,
                            "SELECT import.id, at, format, count(entry) FROM import JOIN "
                            "import_entry ON import_entry.import = import.id GROUP BY import.id "
                            "ORDER BY import.id");
    std::vector<ImportedFile> imports;
    while (query.Step()) {
        imports.push_back(ImportedFile{query.Int(0), query.Text(1), query.Text(2),
                                       static_cast<int>(query.Int(3))});
    }
    return imports;
}

void Journal::RemoveImport(std::int64_t id) {
    sqlite::Transaction transaction(db_);
    std::vector<IssueOfEntry> issues;
    {
        sqlite::Statement entries(db_, "SELECT entry FROM import_entry WHERE import = ?");
        entries.Bind(1, id);
        while (entries.Step()) {
            // The issue and day of each entry are read before the delete, which would lose them.
            issues.push_back(IssueOf(entries.Int(0)));
        }
    }
    // An import with no entries is treated as no import at all.
    if (issues.empty()) {
        throw Error(ErrorKind::Other, "取り込み " + std::to_string(id) + " はありません",
                    "No import " + std::to_string(id));
    }
    sqlite::Statement remove(
        db_, "DELETE FROM entry WHERE id IN (SELECT entry FROM import_entry WHERE import = ?)");
    remove.Bind(1, id);
    remove.Step();
    std::set<std::pair<std::int64_t, std::string>> checked;
    for (const IssueOfEntry& was : issues) {
        // Each account and code is checked once, however many of the import's entries it had.
        if (checked.insert({was.account, was.code}).second) {
            try {
                CheckIssue(EntriesOfIssue(was.account, was.code), was.accountName, was.code);
            } catch (const Error& e) {
                // Adds the import's id to the ledger's message in both languages.
                throw Error(e.kind(),
                            "取り込み " + std::to_string(id) +
                                " を取り除くと後の記録が合わなくなります: " + e.what(),
                            "Removing import " + std::to_string(id) +
                                " leaves a later entry without what it relies on: " + EnglishOf(e));
            }
        }
    }
    std::set<std::pair<std::int64_t, Date>> days;
    for (const IssueOfEntry& was : issues) {
        // Each account and day is shared out once.
        if (days.insert({was.account, was.date}).second) {
            ChargeDayOf(was);
        }
    }
    sqlite::Statement forget(db_, "DELETE FROM import WHERE id = ?");
    forget.Bind(1, id);
    forget.Step();
    transaction.Commit();
}

std::optional<std::string> Journal::RememberedAccount(std::string_view format,
                                                      std::string_view fileAccount) {
    // The map holds account names, not ids, which is why renaming and merging rewrite it.
    sqlite::Statement query(db_, "SELECT account FROM account_map WHERE format = ? AND word = ?");
    query.Bind(1, format).Bind(2, fileAccount);
    if (!query.Step()) {
        return std::nullopt;
    }
    return query.Text(0);
}

Account Journal::RenameAccount(std::string_view name, std::string_view newName) {
    sqlite::Transaction transaction(db_);
    std::optional<Account> account = AccountNamed(name);
    if (!account) {
        throw NoAccount(name);
    }
    CheckAccountName(newName);
    // Renaming an account to its own name finds it here and raises as a duplicate.
    if (AccountNamed(newName)) {
        throw Error(ErrorKind::Other, "口座 '" + std::string(newName) + "' はすでにあります",
                    "Account '" + std::string(newName) + "' already exists");
    }
    sqlite::Statement rename(db_, "UPDATE account SET name = ? WHERE id = ?");
    rename.Bind(1, newName).Bind(2, account->id);
    rename.Step();
    // The file words that pointed to the old name now point to the new one.
    sqlite::Statement follow(db_, "UPDATE account_map SET account = ? WHERE account = ?");
    follow.Bind(1, newName).Bind(2, name);
    follow.Step();
    account->name = std::string(newName);
    transaction.Commit();
    return *account;
}

Account Journal::MergeAccounts(std::string_view fromName, std::string_view intoName) {
    sqlite::Transaction transaction(db_);
    const std::optional<Account> from = AccountNamed(fromName);
    const std::optional<Account> into = AccountNamed(intoName);
    // The first missing name is the one reported.
    if (!from || !into) {
        throw NoAccount(!from ? fromName : intoName);
    }
    if (from->id == into->id) {
        throw Error(ErrorKind::Other, "口座 '" + from->name + "' をそれ自身には統合できません",
                    "Account '" + from->name + "' cannot be merged into itself");
    }
    // The kinds must match because they are taxed differently.
    if (from->kind != into->kind) {
        throw Error(ErrorKind::Other,
                    "口座 '" + from->name + "' (" + std::string(AccountKindName(from->kind)) +
                        ") と '" + into->name + "' (" + std::string(AccountKindName(into->kind)) +
                        ") は種類が違い、税の扱いが変わるため統合できません",
                    "Account '" + from->name + "' (" + std::string(AccountKindName(from->kind)) +
                        ") and '" + into->name + "' (" + std::string(AccountKindName(into->kind)) +
                        ") are of different kinds, taxed differently: they cannot be merged");
    }
    std::set<std::string> codes;
    std::set<Date> chargedDays;
    {
        // Codes and charged days are gathered before the move, while they can still be told apart
        // by account.
        sqlite::Statement moved(db_, "SELECT code, date, charged FROM entry WHERE account = ?");
        moved.Bind(1, from->id);
        while (moved.Step()) {
            codes.insert(moved.Text(0));
            if (moved.Int(2) != 0) {
                chargedDays.insert(DateFromText(moved.Text(1)));
            }
        }
    }
    sqlite::Statement move(db_, "UPDATE entry SET account = ? WHERE account = ?");
    move.Bind(1, into->id).Bind(2, from->id);
    move.Step();
    // Each code is checked in the target, which now holds both accounts' entries of that code in
    // one ledger.
    for (const std::string& code : codes) {
        try {
            CheckIssue(EntriesOfIssue(into->id, code), into->name, code);
        } catch (const Error& e) {
            throw Error(e.kind(),
                        "口座 '" + from->name + "' を '" + into->name +
                            "' に統合すると記録が合わなくなります: " + e.what(),
                        "Merging account '" + from->name + "' into '" + into->name +
                            "' leaves its entries not adding up: " + EnglishOf(e));
        }
    }
    // Shares out each moved charged day under the target's plan. Under a plan that is not daily
    // this does nothing, and the moved entries keep their fees.
    for (const Date day : chargedDays) {
        ChargeDay(db_, *into, day);
    }
    // Words that pointed to the merged account now point to the target, before the merged account
    // is deleted.
    sqlite::Statement follow(db_, "UPDATE account_map SET account = ? WHERE account = ?");
    follow.Bind(1, into->name).Bind(2, from->name);
    follow.Step();
    sqlite::Statement remove(db_, "DELETE FROM account WHERE id = ?");
    remove.Bind(1, from->id);
    remove.Step();
    transaction.Commit();
    return *into;
}

void Journal::RemoveAccount(std::string_view name) {
    sqlite::Transaction transaction(db_);
    const std::optional<Account> account = AccountNamed(name);
    if (!account) {
        throw NoAccount(name);
    }
    sqlite::Statement count(db_, "SELECT count(*) FROM entry WHERE account = ?");
    count.Bind(1, account->id);
    count.Step();
    // An account with any entry is refused; merge it or remove its entries first.
    if (count.Int(0) != 0) {
        const std::string n = std::to_string(count.Int(0));
        throw Error(ErrorKind::Other,
                    "口座 '" + account->name + "' には記録が " + n +
                        " 件あるため削除できません（統合するか記録を削除してください）",
                    "Account '" + account->name + "' holds " + n +
                        " entries and cannot be removed (merge it, or remove its entries)");
    }
    // Mappings to the account are removed, so a later import does not name an account that is
    // gone.
    sqlite::Statement forget(db_, "DELETE FROM account_map WHERE account = ?");
    forget.Bind(1, account->name);
    forget.Step();
    sqlite::Statement remove(db_, "DELETE FROM account WHERE id = ?");
    remove.Bind(1, account->id);
    remove.Step();
    transaction.Commit();
}

}  // namespace tesuro
