#include "main/journal_store.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFileInfo>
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

JournalStore::JournalStore(std::filesystem::path file, int busyMilliseconds, QObject* parent)
    : QObject(parent), file_(std::move(file)), busyMilliseconds_(busyMilliseconds) {
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    connect(&settle_, &QTimer::timeout, this, [this] {
        Watch();
        Reload();
    });
}

JournalStore::~JournalStore() = default;

void JournalStore::Load() {
    if (journal_ != nullptr) {
        return;
    }
    try {
        journal_ = std::make_unique<Journal>(file_, busyMilliseconds_);
        opened_ = Identity();
        problem_.reset();
        Watch();
        contents_ = journal_->Contents();
    } catch (const std::exception& e) {
        journal_.reset();
        contents_ = {};
        problem_ = ProblemOf(e);
    }
    emit changed();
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
    JournalContents fresh = Current().Contents();
    if (fresh.accounts == contents_.accounts && fresh.entries == contents_.entries && !problem_) {
        return;
    }
    contents_ = std::move(fresh);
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
    Reload();
    return account;
}

ImportOutcome JournalStore::Import(const std::vector<ImportRow>& rows, bool dryRun) {
    const ImportOutcome outcome = Current().Import(rows, dryRun);
    if (!dryRun) {
        Reload();
    }
    return outcome;
}

ImportOutcome JournalStore::PreviewImport(const std::vector<ImportRow>& rows) {
    return Current().PreviewImport(rows);
}

Entry JournalStore::Add(const EntryDraft& draft) {
    Entry entry = Current().Add(draft);
    Reload();
    return entry;
}

void JournalStore::Remove(std::int64_t id) {
    Current().Remove(id);
    Reload();
}

std::int64_t JournalStore::Restore(const Entry& e) {
    return Add(DraftOf(e, AccountName(e.account))).id;
}

Entry JournalStore::Replace(std::int64_t id, const EntryDraft& draft) {
    Entry entry = Current().Replace(id, draft);
    Reload();
    return entry;
}

}  // namespace tesuro
