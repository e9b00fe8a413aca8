#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/error.h"

namespace tesuro::sqlite {

// A small RAII layer over SQLite's C interface: one connection, its prepared statements and
// its transactions. Every failure raises tesuro::Error with the journal's own message,
// naming the file.

class Database;

// A failure of the database itself (locked, read-only, full, corrupt), as opposed to a value
// that is not right: a caller that reports bad values one by one lets these through.
class Failure : public Error {
  public:
    using Error::Error;
};

class Statement {
  public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindNull(int index);
    // True while there is a row to read; false at the end.
    bool Step();
    // Ready to run again, parameters kept.
    void Reset();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

  private:
    Database& db_;
    sqlite3_stmt* statement_ = nullptr;
};

class Database {
  public:
    enum class Mode { kOpenExisting, kCreate };

    // Opens the file. kOpenExisting never makes one; kCreate makes an empty one when it is
    // missing. Foreign keys are on, and a lock held by another connection is waited for up
    // to busyTimeout milliseconds.
    Database(const std::filesystem::path& file, Mode mode, int busyTimeout);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs statements that return no rows.
    void Execute(std::string_view sql);
    // The first column of the first row of a query returning one integer.
    std::int64_t IntOf(std::string_view sql);
    std::int64_t LastInsertId() const;
    int Changes() const;
    bool IsReadOnly() const;
    // Raises the damaged file's message unless SQLite's quick_check finds every page of the
    // file sound (the b-trees, the free list, the cells' formats and NOT NULL columns).
    void CheckSound();

    const std::filesystem::path& file() const { return file_; }
    sqlite3* handle() const { return db_; }

    // Raises the message for a failed call's result code.
    [[noreturn]] void Fail(int code) const;

  private:
    // The system's errno behind the last failed call on the file or its rollback journal.
    int SystemReason() const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE at construction: the write lock is taken before anything is read, so two
// writers queue up instead of one failing half-way. Then the whole file is checked under the
// lock (Database::CheckSound), so nothing is ever written into a damaged file: a change to one
// would spread the damage or bury it. Rolled back unless committed.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

  private:
    Database& db_;
    bool open_ = true;
};

// BEGIN (deferred): the reads that follow see one state of the file, whatever another
// connection commits meanwhile. Ended at destruction; nothing is written.
class ReadTransaction {
  public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

  private:
    Database& db_;
};

}  // namespace tesuro::sqlite
