#include "main/journal_store.h"

#include "journal/position_value.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "calculator/error_message.h"
#include "engine/error.h"
#include "main/text_conversion.h"
#include "main/translations.h"

namespace tesuro {
namespace {

// A change is read this long after the file's last notice.
constexpr int kSettleMs = 150;

// The failure with both its texts, whatever raised it.
Error ProblemOf(const std::exception& failure) {
    if (const auto* error = dynamic_cast<const Error*>(&failure)) {
        return *error;
    }
    return Error(failure.what());
}

}  // namespace

// The store a worker hands its result to, cleared under the lock when the store goes.
struct JournalStore::Shared {
    std::mutex mutex;
    JournalStore* store = nullptr;
};

struct JournalStore::ReadResult {
    std::optional<JournalContents> contents;
    std::vector<IssuePrice> prices;
    std::optional<Error> error;
};

JournalStore::JournalStore(std::filesystem::path file, int busyMilliseconds, QObject* parent)
    : QObject(parent),
      file_(std::move(file)),
      busyMilliseconds_(busyMilliseconds),
      shared_(std::make_shared<Shared>()) {
    shared_->store = this;
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    connect(&settle_, &QTimer::timeout, this, [this] {
        Watch();
        Reload();
    });
}

// A read still under way finishes on its own and its result is dropped; a result already
// sent goes with this object's pending events.
JournalStore::~JournalStore() {
    const std::lock_guard lock(shared_->mutex);
    shared_->store = nullptr;
}

// Opening is quick and says at once whether the file is a journal; reading it whole is not.
void JournalStore::Load() {
    if (journal_ != nullptr) {
        return;
    }
    try {
        journal_ = std::make_unique<Journal>(file_, busyMilliseconds_);
        opened_ = Identity();
        problem_.reset();
        Watch();
    } catch (const std::exception& e) {
        journal_.reset();
        contents_ = {};
        prices_ = {};
        problem_ = ProblemOf(e);
        emit changed();
        return;
    }
    StartRead(true);
    emit changed();  // open now, with nothing read yet
}

void JournalStore::StartRead(bool first) {
    if (reading_) {
        readAgain_ = true;
        return;
    }
    reading_ = true;
    readAgain_ = false;
    const std::uint64_t generation = ++generation_;
    QThreadPool::globalInstance()->start(
        [shared = shared_, file = file_, busy = busyMilliseconds_, generation, first] {
            auto result = std::make_shared<ReadResult>();
            try {
                Journal journal(file, busy);
                result->contents = journal.Contents();
                result->prices = journal.Prices();
            } catch (const std::exception& e) {
                result->error = ProblemOf(e);
            }
            const std::lock_guard lock(shared->mutex);
            if (JournalStore* store = shared->store) {
                QMetaObject::invokeMethod(
                    store,
                    [store, generation, first, result] { store->Take(generation, first, *result); },
                    Qt::QueuedConnection);
            }
        });
    emit loadingChanged(true);
}

void JournalStore::Take(std::uint64_t generation, bool first, ReadResult& result) {
    reading_ = false;
    if (generation == generation_) {  // else a change has been read since it began
        if (result.contents) {
            const bool same = result.contents->accounts == contents_.accounts &&
                              result.contents->entries == contents_.entries &&
                              result.prices == prices_ && !problem_;
            if (!same || first) {
                contents_ = std::move(*result.contents);
                prices_ = std::move(result.prices);
                problem_.reset();
                emit changed();
            }
        } else {
            if (first) {  // as a journal that would not open: the next Load() tries again
                journal_.reset();
                contents_ = {};
                prices_ = {};
            }
            problem_ = std::move(result.error);
            emit changed();
        }
    }
    if (readAgain_ && journal_ != nullptr) {
        StartRead(false);
        return;
    }
    readAgain_ = false;
    emit loadingChanged(false);
}

QString JournalStore::problem() const {
    return problem_ ? ToQString(MessageIn(*problem_, LanguageInUse())) : QString();
}

// The file itself, and its folder for a file replaced by a new one.
void JournalStore::Watch() {
    const QString file = QString::fromStdString(file_.string());
    if (!watcher_.files().contains(file) && QFileInfo::exists(file)) {
        watcher_.addPath(file);
    }
    const QString folder = QFileInfo(file).absolutePath();
    if (!watcher_.directories().contains(folder)) {
        watcher_.addPath(folder);
    }
}

std::pair<std::uint64_t, std::uint64_t> JournalStore::Identity() const {
    struct stat status {};
    if (::stat(file_.c_str(), &status) != 0) {
        return {0, 0};
    }
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

Journal& JournalStore::Current() {
    if (journal_ != nullptr && Identity() != opened_) {
        journal_.reset();
        try {
            journal_ = std::make_unique<Journal>(file_, busyMilliseconds_);
        } catch (...) {
            contents_ = {};  // what was read is of the file that went
            prices_ = {};
            throw;
        }
        opened_ = Identity();
    }
    if (journal_ == nullptr) {
        if (problem_) {
            throw *problem_;
        }
        throw Error(
            ToString(QCoreApplication::translate("JournalWindow", "取引帳を開いていません")));
    }
    return *journal_;
}

void JournalStore::Read() {
    ++generation_;
    Journal& journal = Current();
    JournalContents fresh = journal.Contents();
    std::vector<IssuePrice> prices = journal.Prices();
    if (fresh.accounts == contents_.accounts && fresh.entries == contents_.entries &&
        prices == prices_ && !problem_) {
        return;
    }
    contents_ = std::move(fresh);
    prices_ = std::move(prices);
    problem_.reset();
    emit changed();
}

// A journal that cannot be read (busy, or replaced by a file that is no journal) keeps what
// was read last and says why.
void JournalStore::Reload() {
    if (journal_ == nullptr) {
        Load();
        return;
    }
    try {
        Current();  // follows a file moved into the path's place
    } catch (const std::exception& e) {
        problem_ = ProblemOf(e);
        emit changed();
        return;
    }
    StartRead(false);
}

void JournalStore::Refresh() {
    try {
        Read();
    } catch (const std::exception& e) {
        problem_ = ProblemOf(e);
        emit changed();
    }
}

std::string JournalStore::AccountName(std::int64_t account) const {
    for (const Account& a : contents_.accounts) {
        if (a.id == account) {
            return a.name;
        }
    }
    return std::to_string(account);
}

Account JournalStore::AddAccount(const std::string& name, AccountKind kind,
                                 const std::string& plan) {
    Account account = Current().AddAccount(name, kind, plan);
    Refresh();
    return account;
}

void JournalStore::SetCalculatorPlans(CalculatorPlans plans) {
    if (plans == calculatorPlans_) {
        return;
    }
    calculatorPlans_ = std::move(plans);
    emit calculatorPlansChanged();
}

Account JournalStore::SetAccountPlan(const std::string& name, const std::string& plan,
                                     bool chargeAgain) {
    Account account = Current().SetAccountPlan(name, plan, chargeAgain);
    Refresh();
    return account;
}

ImportOutcome JournalStore::Import(const std::vector<ImportRow>& rows, bool dryRun) {
    const ImportOutcome outcome = Current().Import(rows, dryRun);
    if (!dryRun) {
        Refresh();
    }
    return outcome;
}

ImportOutcome JournalStore::PreviewImport(const std::vector<ImportRow>& rows) {
    return Current().PreviewImport(rows);
}

Entry JournalStore::Add(const EntryDraft& draft) {
    Entry entry = Current().Add(draft);
    Refresh();
    return entry;
}

void JournalStore::Remove(std::int64_t id) {
    Current().Remove(id);
    Refresh();
}

std::int64_t JournalStore::Restore(const Entry& e) {
    return Add(DraftOf(e, AccountName(e.account))).id;
}

Entry JournalStore::Replace(std::int64_t id, const EntryDraft& draft) {
    Entry entry = Current().Replace(id, draft);
    Refresh();
    return entry;
}

void JournalStore::SetPrices(const std::vector<PriceRow>& rows) {
    Current().SetPrices(rows);
    Refresh();
}

std::map<std::string, IssuePrice> JournalStore::PricesOn(Date date) const {
    return LatestPricesOn(prices_, date);
}

}  // namespace tesuro
