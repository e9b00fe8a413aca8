/*
 * Wraps one SQLite connection with RAII handles for its statements and transactions. Every failing
 * call goes through Database::Fail, which maps SQLite's primary result code to a bilingual Failure
 * naming the file, and throws it. Statement prepares, binds and steps one query against a Database
 * that must outlive it. Transaction takes the write lock, then checks the file before anything is
 * written. ReadTransaction only groups reads. The constructor turns on extended result codes so
 * that Fail can tell a read-only folder from a read-only file.
 */
#include "journal/sqlite_db.h"

#include <cerrno>
#include <string>

#include "engine/error.h"

namespace tesuro::sqlite {
namespace {

std::string Named(const std::filesystem::path& file) {
    return file.string();
}

// Used both for SQLITE_FULL and for I/O errors whose system reason is ENOSPC or EDQUOT, so the two
// read the same.
Failure DiskFull(const std::string& file) {
    return Failure(ErrorKind::CannotWrite, file + " に書き込めません（ディスクに空きがありません）",
                   "Cannot write " + file + " (the disk is full)");
}

}  // namespace

// Returns 0 with no connection. It asks the main file first and the rollback journal only when the
// main file reported nothing. It falls back to the connection's own errno last.
int Database::SystemReason() const {
    if (db_ == nullptr) {
        return 0;
    }
    // The file that failed keeps its errno; the connection's copy is often gone by the time
    // the failure comes back.
    int reason = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_LAST_ERRNO, &reason);
    sqlite3_file* journal = nullptr;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal);
    // There may be no journal file, or one not yet opened (pMethods null), so both are checked
    // before asking it.
    if (reason == 0 && journal != nullptr && journal->pMethods != nullptr) {
        journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &reason);
    }
    return reason != 0 ? reason : sqlite3_system_errno(db_);
}

void Database::Fail(int code) const {
    const std::string file = Named(file_);
    // Used only in the constraint and default cases. Without a connection, it gives the generic
    // text for the code.
    const auto message = [&] {
        return std::string(db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    };
    // Masking keeps the primary code, so SQLITE_READONLY_DIRECTORY lands in the SQLITE_READONLY
    // case and is then compared whole.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw Failure(ErrorKind::CannotWrite,
                          file +
                              " は他のプログラムが使用中です。しばらく待ってからやり直してください"
                              "（変更は何も書かれていません）",
                          file +
                              " is in use by another program. Wait a moment and try again "
                              "(nothing was written)");
        case SQLITE_READONLY:
        case SQLITE_PERM:
            if (code == SQLITE_READONLY_DIRECTORY) {
                // The file may be writable; the rollback journal beside it cannot be made.
                const std::string folder = Named(file_.parent_path());
                throw Failure(
                    ErrorKind::CannotWrite,
                    file + " に書き込めません（フォルダ " + folder + " が読み取り専用です）",
                    "Cannot write " + file + " (the folder " + folder + " is read-only)");
            }
            throw Failure(ErrorKind::CannotWrite, file + " に書き込めません（読み取り専用です）",
                          "Cannot write " + file + " (it is read-only)");
        case SQLITE_FULL:
            throw DiskFull(file);
        case SQLITE_NOTADB:
            throw Failure(ErrorKind::CannotRead, file + " は Tesuro の取引記録ではありません",
                          file + " is not a Tesuro journal");
        case SQLITE_CORRUPT:
            throw Failure(ErrorKind::CannotRead, file + " は壊れています", file + " is damaged");
        case SQLITE_CANTOPEN:
            throw Failure(ErrorKind::CannotRead, file + " を開けません", "Cannot open " + file);
        case SQLITE_IOERR:
            // SQLite reports a short write as SQLITE_FULL; a write, sync or truncation the
            // system refuses outright comes as an I/O error with the system's reason.
            switch (SystemReason()) {
                case ENOSPC:
                case EDQUOT:
                    throw DiskFull(file);
                case EFBIG:
                    throw Failure(ErrorKind::CannotWrite,
                                  file + " に書き込めません（ファイルの大きさの上限です）",
                                  "Cannot write " + file + " (the file size limit is reached)");
                default:
                    break;
            }
            // Any other system reason, or none, gets the generic read-or-write message.
            throw Failure(ErrorKind::CannotRead, file + " の読み書きに失敗しました",
                          "Reading or writing " + file + " failed");
        case SQLITE_CONSTRAINT:
            throw Failure(ErrorKind::CannotWrite, file + " に書けない値です: " + message(),
                          "A value " + file + " cannot hold: " + message());
        default:
            throw Failure(ErrorKind::Other, file + ": " + message(), file + ": " + message());
    }
}

Database::Database(const std::filesystem::path& file, Mode mode, int busyTimeout) : file_(file) {
    // NOMUTEX leaves the connection without its own mutex, so one Database must not be used from
    // two threads at once.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (mode == Mode::kCreate) {
        flags |= SQLITE_OPEN_CREATE;
    }
    const int opened = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (opened != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails. Closing it and clearing db_
        // makes Fail use sqlite3_errstr rather than a dead connection.
        sqlite3_close(db_);
        db_ = nullptr;
        Fail(opened);
    }
    // Extended codes are what let Fail see SQLITE_READONLY_DIRECTORY.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeout);
    try {
        Execute("PRAGMA foreign_keys = ON");
        // Room for a whole import of 100,000 rows without spilling pages before the commit.
        Execute("PRAGMA cache_size = -32768");
    } catch (...) {
        // A constructor that throws never runs the destructor, so the handle is closed here.
        sqlite3_close(db_);
        throw;
    }
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::Execute(std::string_view sql) {
    // sqlite3_exec needs NUL-terminated text, so the view is copied. It runs every statement in
    // the text in order and stops at the first that fails.
    const std::string text(sql);
    const int result = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) {
        Fail(result);
    }
}

std::int64_t Database::IntOf(std::string_view sql) {
    Statement query(*this, sql);
    // A query that yields no row gives 0.
    return query.Step() ? query.Int(0) : 0;
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

bool Database::IsReadOnly() const {
    // sqlite3_db_readonly gives -1 for an unknown database name, so only 1 counts as read-only.
    return sqlite3_db_readonly(db_, "main") == 1;
}

void Database::CheckSound() {
    Statement check(*this, "PRAGMA quick_check(1)");
    // quick_check(1) reports at most one problem. No row, or any row but "ok", is reported as
    // damage.
    if (!check.Step() || check.Text(0) != "ok") {
        Fail(SQLITE_CORRUPT);
    }
}

Statement::Statement(Database& db, std::string_view sql) : db_(db) {
    // The byte length is passed, so the SQL text needs no terminating NUL.
    const int result = sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()),
                                          &statement_, nullptr);
    if (result != SQLITE_OK) {
        // The destructor will not run if this constructor throws, so the statement is finalized
        // here before Fail.
        sqlite3_finalize(statement_);
        statement_ = nullptr;
        db_.Fail(result);
    }
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (const int result = sqlite3_bind_int64(statement_, index, value); result != SQLITE_OK) {
        db_.Fail(result);
    }
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before Step.
    const int result = sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                           SQLITE_TRANSIENT, SQLITE_UTF8);
    if (result != SQLITE_OK) {
        db_.Fail(result);
    }
    return *this;
}

Statement& Statement::BindNull(int index) {
    if (const int result = sqlite3_bind_null(statement_, index); result != SQLITE_OK) {
        db_.Fail(result);
    }
    return *this;
}

bool Statement::Step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    // The statement is reset so it can run again. Fail never returns, so no value is needed after
    // it.
    sqlite3_reset(statement_);
    db_.Fail(result);
}

void Statement::Reset() {
    sqlite3_reset(statement_);
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // The size is read after the text, because converting a column to text can change its byte
    // count. A NULL column gives an empty string.
    const int size = sqlite3_column_bytes(statement_, column);
    return text == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

Transaction::Transaction(Database& db) : db_(db) {
    db_.Execute("BEGIN IMMEDIATE");
    try {
        db_.CheckSound();
    } catch (...) {
        // A throwing constructor skips the destructor, so the lock taken by BEGIN IMMEDIATE is
        // released here.
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Transaction::~Transaction() {
    if (open_) {
        // Errors are ignored because a destructor must not throw.
        sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void Transaction::Commit() {
    db_.Execute("COMMIT");
    // open_ is cleared only once COMMIT succeeds. A failed commit leaves it set, so the destructor
    // rolls back.
    open_ = false;
}

ReadTransaction::ReadTransaction(Database& db) : db_(db) {
    db_.Execute("BEGIN");
}

ReadTransaction::~ReadTransaction() {
    // Ending a transaction that wrote nothing loses nothing, so the result is ignored.
    sqlite3_exec(db_.handle(), "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace tesuro::sqlite
