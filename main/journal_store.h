#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/error.h"
#include "journal/journal.h"

namespace tesuro {

// The journal file as the window sees it: opened on the first Load(), read whole into
// contents(), and read again when the file changes (another program's change shows after a
// moment). A file that cannot be opened leaves problem() set and nothing open; the next
// Load() tries again. Every change goes through Journal, one transaction each, and raises
// its error with the contents as they were.
//
// Load() and Reload() read on a worker thread, through a connection of the worker's own, so
// that no SQLite connection is ever used by two threads; the result is taken on the window
// thread, which keeps showing the old contents meanwhile. A change is written and read back
// on the window thread at once, and a read begun before it is dropped when it ends.
class JournalStore : public QObject {
    Q_OBJECT

  public:
    explicit JournalStore(std::filesystem::path file,
                          int busyMilliseconds = Journal::kBusyMilliseconds,
                          QObject* parent = nullptr);
    ~JournalStore() override;

    // Opens the journal if it is not open yet and reads it; does nothing once open.
    void Load();
    bool isOpen() const { return journal_ != nullptr; }
    // Why the journal is not open: the journal layer's message in the language in use; empty
    // when it is, or before the first Load().
    QString problem() const;
    const JournalContents& contents() const { return contents_; }
    // Every price, by code and date, read with the contents.
    const std::vector<IssuePrice>& prices() const { return prices_; }
    // Each code's latest price dated on or before the date, by code (Journal::PricesOn, of
    // the prices read).
    std::map<std::string, IssuePrice> PricesOn(Date date) const;
    const std::filesystem::path& file() const { return file_; }
    // The name of an account of contents(), or its id as text.
    std::string AccountName(std::int64_t account) const;

    // Each raises the journal's error; the contents then stay as they were.
    Account AddAccount(const std::string& name, AccountKind kind, const std::string& plan);
    Account SetAccountPlan(const std::string& name, const std::string& plan, bool chargeAgain);
    // The rows in one transaction (Journal::Import); a dry run writes nothing.
    ImportOutcome Import(const std::vector<ImportRow>& rows, bool dryRun);
    // What importing the rows would do, row by row (Journal::PreviewImport); writes nothing.
    ImportOutcome PreviewImport(const std::vector<ImportRow>& rows);
    Entry Add(const EntryDraft& draft);
    void Remove(std::int64_t id);
    // Adds the entry again as it was (its settlement date, fees and taxes kept); its new id.
    std::int64_t Restore(const Entry& entry);
    // The entry with the id made what the draft says, under the same id (Journal::Replace).
    Entry Replace(std::int64_t id, const EntryDraft& draft);
    // The prices in one transaction (Journal::SetPrices): all or none, every bad row named.
    void SetPrices(const std::vector<PriceRow>& rows);

    // The plans a new account starts with: the calculator's UNIT schedule as a fee table text
    // ("" when it has none the journal can use), and for NISA the same or none when the
    // calculator's NISA trades pay no commission.
    struct CalculatorPlans {
        std::string taxable;
        std::string nisa;
        bool operator==(const CalculatorPlans&) const = default;
    };
    void SetCalculatorPlans(CalculatorPlans plans);
    const CalculatorPlans& calculatorPlans() const { return calculatorPlans_; }

    // Reads the file again; a failure keeps the contents and is reported by problem().
    void Reload();
    // A read is under way; contents() are those of the last read.
    bool isLoading() const { return reading_; }

  signals:
    // The contents or the problem changed.
    void changed();
    void loadingChanged(bool loading);
    void calculatorPlansChanged();

  private:
    struct Shared;
    struct ReadResult;

    void Watch();
    // After a change: read at once on this thread.
    void Read();
    // Read(), its failure kept in problem().
    void Refresh();
    void StartRead(bool first);
    void Take(std::uint64_t generation, bool first, ReadResult& result);
    // The open journal, opened again first when the path now names another file (one moved
    // into its place), so that nothing is read from or written to the file that went.
    Journal& Current();
    // The device and inode the path names now; zeros when it names nothing.
    std::pair<std::uint64_t, std::uint64_t> Identity() const;

    std::filesystem::path file_;
    int busyMilliseconds_;
    std::unique_ptr<Journal> journal_;
    std::pair<std::uint64_t, std::uint64_t> opened_;  // the Identity() of journal_'s file
    JournalContents contents_;
    std::vector<IssuePrice> prices_;
    std::optional<Error> problem_;
    QFileSystemWatcher watcher_;
    QTimer settle_;                   // gathers the file's notices of one change
    std::shared_ptr<Shared> shared_;  // what a worker may still reach once this is gone
    std::uint64_t generation_ = 0;    // one more for each read begun and each change
    bool reading_ = false;
    bool readAgain_ = false;  // the file changed while a read was under way
    CalculatorPlans calculatorPlans_;
};

}  // namespace tesuro
