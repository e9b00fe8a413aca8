#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.h"
#include "journal/entry.h"
#include "journal/entry_needs.h"
#include "journal/sqlite_db.h"

namespace tesuro {

// The price of an issue on a date, as the user entered it.
struct IssuePrice {
    std::string code;
    Date date{};
    Money price{};

    bool operator==(const IssuePrice&) const = default;
};

// A price read from a file, with its line.
struct PriceRow {
    int line = 0;
    IssuePrice price;
};

// An entry read from a file, with the line it started on.
struct ImportRow {
    int line = 0;
    EntryDraft draft;
    // The account as the file names it ("楽天証券 特定"), when the row goes into another
    // (draft.account) by the user's choice; empty when the two are the same.
    std::string fileAccount = {};
};

// Where an import's rows came from, kept with it: the file's format, and the journal account
// the user chose for each of the file's accounts, remembered for the next file of the format.
struct ImportSource {
    std::string format;
    std::map<std::string, std::string> accounts;  // the file's account -> the journal's
};

// An import the journal holds: when it was made (UTC, "YYYY-MM-DD HH:MM:SS"), the file's
// format, and how many of its entries are still in the journal.
struct ImportedFile {
    std::int64_t id = 0;
    std::string at;
    std::string format;
    int entries = 0;
};

// Every account and entry, as of one moment.
struct JournalContents {
    std::vector<Account> accounts;
    std::vector<Entry> entries;  // as Entries() orders them
};

enum class ImportState { kAdd, kAlreadyThere, kError };

// What importing does with one row: the entry as it is or would be written (completed in
// its account) unless the row is in error; the error only in a preview's row in error.
struct ImportRowOutcome {
    ImportState state = ImportState::kAdd;
    Entry entry;
    std::optional<Error> error;
    // The member at fault by its column in Tesuro's CSV, and its value, when the error is of
    // one member (FieldError); empty otherwise.
    std::string field;
    std::string value;
};

// The entries of one account, one code and one settlement year, each when given.
struct EntrySelection {
    std::optional<std::int64_t> account;
    std::optional<std::string> code;
    std::optional<int> settleYear;
};

struct ImportOutcome {
    std::int64_t import = 0;  // the import's id when it was written, 0 otherwise
    int added = 0;
    int alreadyThere = 0;                // rows matching an entry the journal holds already
    std::vector<ImportRowOutcome> rows;  // one per row, in the rows' order
};

// The trade journal in its SQLite file. Opening makes a missing file (and its folder), brings
// an older journal up to this version in one transaction, and refuses untouched a file that
// is not a Tesuro journal or is of a newer version. Every change is one transaction; a lock
// held by another program (the window and the command at once) is waited for up to
// kBusyMilliseconds, then the change fails whole with a message saying so.
class Journal {
  public:
    static constexpr int kBusyMilliseconds = 5000;

    explicit Journal(const std::filesystem::path& file, int busyMilliseconds = kBusyMilliseconds);

    std::vector<Account> Accounts();
    std::optional<Account> AccountNamed(std::string_view name);
    // Raises for an empty name, one the journal has, or a plan that is no fee table.
    Account AddAccount(std::string_view name, AccountKind kind, std::string_view plan);
    // Gives the named account another plan. The entries booked keep their charges unless
    // chargeAgain: then every trade the plan charged (entered without a fee) is charged by the
    // new plan, its days shared out again under a daily plan, in the same transaction. Raises
    // for no such account or a plan that is no fee table.
    Account SetAccountPlan(std::string_view name, std::string_view plan, bool chargeAgain);
    // Gives the named account a new name; the imports' remembered accounts follow it. Raises
    // for no such account, or a new name that is empty, holds a control character or is taken.
    Account RenameAccount(std::string_view name, std::string_view newName);
    // Moves every entry of `from` into `into` and removes `from`, in one transaction. Refuses,
    // changing nothing, accounts of different kinds (their taxes differ), or when the ledger of
    // an issue of the merged account no longer adds up, saying which and why. Under a daily
    // plan of `into` the days that gain trades it charges are shared out again.
    Account MergeAccounts(std::string_view from, std::string_view into);
    // Removes an account without entries; refuses one that has any.
    void RemoveAccount(std::string_view name);
    // The journal account an earlier import of the format sent the file's account to.
    std::optional<std::string> RememberedAccount(std::string_view format,
                                                 std::string_view fileAccount);

    // Fills in what the draft leaves out (see CompleteEntry) in the draft's named account,
    // which must exist. Like Remove and Import, refuses a change after which the issue's
    // average cost cannot be worked out: a sale of more shares than are held then, a split
    // leaving a fraction of a share.
    Entry Add(const EntryDraft& draft);
    // Raises when there is no entry with the id.
    void Remove(std::int64_t id);
    // Makes the entry with the id what the draft says (completed in the draft's account, as
    // Add does), keeping its id, in one transaction. Refuses, changing nothing, as Add and
    // Remove do: no such entry or account, or a ledger that no longer adds up, in the issue the
    // entry was in or the one it moves to.
    Entry Replace(std::int64_t id, const EntryDraft& draft);
    // In trade date order, entries of one date in the order they were added.
    std::vector<Entry> Entries();
    // The accounts and the entries read in one transaction, so that a change another program
    // commits in between cannot make them disagree.
    JournalContents Contents();

    // The reads that follow, until the result is gone, see one state of the file (as
    // Contents() does), whatever another program commits meanwhile.
    [[nodiscard]] sqlite::ReadTransaction Snapshot() { return sqlite::ReadTransaction(db_); }
    // The entries the needs name, each once, in Entries()' order; read through the indexes,
    // so that a question about one year, account or issue reads little of a large journal.
    std::vector<Entry> EntriesDeciding(const EntryNeeds& needs);
    // The entries the filter lets through, one at a time, in Entries()' order.
    void ForEachEntry(const EntrySelection& filter, const std::function<void(const Entry&)>& take);
    // Every account's issue, one at a time in the order of account id and code: its trades and
    // splits through the trade date (all when none), in Entries()' order. Only one issue is
    // held at a time, so the memory does not grow with the journal.
    void ForEachIssue(std::optional<Date> through,
                      const std::function<void(const std::vector<Entry>&)>& take);
    // The same for each issue with a sale settled in the span: its trades and splits up to the
    // last such sale's trade date, all that decides the costs of those sales.
    void ForEachIssueSold(const SettledSpan& span,
                          const std::function<void(const std::vector<Entry>&)>& take);

    // Adds the rows in one transaction: all of them or, when any row fails, none, with every
    // failing row named by its line. An account the journal does not have is made when the
    // row says its kind. The n-th of a set of rows with the same content (every member but
    // the name and memo, after completion) is added only when the journal holds fewer than
    // n such entries, so importing a file again adds nothing. A dry run works out and
    // reports the same, or raises the same, and writes nothing: a preview.
    ImportOutcome Import(const std::vector<ImportRow>& rows, bool dryRun = false);
    // A dry run that raises only when the journal cannot be read: a row that would fail is in
    // error with its own message, and when every row reads, each row to add to an issue whose
    // ledger would no longer add up is in error with that issue's message.
    ImportOutcome PreviewImport(const std::vector<ImportRow>& rows);
    // Import's writing and PreviewImport's answer at once: every row is added when none is in
    // error, and none otherwise; the outcome tells each row as the preview does.
    // The import is kept (Imports) with the entries it added, and the source's accounts are
    // remembered for the next import of its format.
    ImportOutcome ImportWhole(const std::vector<ImportRow>& rows, const ImportSource& source);
    // The imports that added entries, oldest first.
    std::vector<ImportedFile> Imports();
    // Removes the entries the import added, as one change. Refuses, changing nothing, when
    // the ledger of an issue no longer adds up without them (a later sale relies on a buy it
    // added), or when there is no such import.
    void RemoveImport(std::int64_t id);

    // The prices of issues, entered by date (never fetched): one a code and date, a later
    // entry for the same code and date taking its place. Each raises for an empty code or a
    // price not above 0.
    void SetPrice(const IssuePrice& price);
    // All or none of the rows in one transaction, every bad row named by its line.
    void SetPrices(const std::vector<PriceRow>& rows);
    // Every price, by code and date.
    std::vector<IssuePrice> Prices();
    // Each code's latest price dated on or before the date, by code.
    std::map<std::string, IssuePrice> PricesOn(Date date);

    const std::filesystem::path& file() const { return db_.file(); }

  private:
    // The account (its id and name), the code and the trade date of the entry with the id;
    // raises when there is none.
    struct IssueOfEntry {
        std::int64_t account = 0;
        std::string accountName;
        std::string code;
        Date date{};
    };
    IssueOfEntry IssueOf(std::int64_t id);
    // Shares the day of the entry's account out again under a daily plan (ChargeDay).
    void ChargeDayOf(const IssueOfEntry& was);
    ImportOutcome ImportRows(const std::vector<ImportRow>& rows, bool write, bool preview,
                             const ImportSource* source = nullptr);
    // Records the import of the added entries and remembers the source's accounts.
    std::int64_t RecordImport(const ImportSource& source, const std::vector<std::int64_t>& added);
    // The entries of one account's issue, for the check that its ledger still adds up.
    std::vector<Entry> EntriesOfIssue(std::int64_t account, const std::string& code);

    sqlite::Database db_;
};

}  // namespace tesuro
