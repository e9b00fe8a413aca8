#pragma once

#include <cstdint>

#include "journal/sqlite_db.h"

namespace tesuro::journal_schema {

// PRAGMA application_id of a Tesuro journal: "TSRJ".
inline constexpr std::int32_t kApplicationId = 0x5453524A;
// PRAGMA user_version of the schema this build writes. 1: accounts and entries; 2: a memo
// per entry and an index by account and issue; 3: the mark of a fee the plan charged,
// that index by trade date, one by settlement date, and issues' prices by date.
inline constexpr int kVersion = 3;

// The statements that make version 1, kept as they were released so that a test can build
// an old file and the migration is tested from it.
extern const char* const kVersion1;

// Makes an empty file a journal of kVersion, or brings a journal of an older version up to
// it; the caller holds the transaction. Raises for a file that is neither.
void CreateOrMigrate(sqlite::Database& db);

// What the file at hand is, read without writing anything.
enum class FileState { kEmpty, kCurrent, kOlder, kNewer, kForeign };
FileState StateOf(sqlite::Database& db);

}  // namespace tesuro::journal_schema
