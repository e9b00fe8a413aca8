#include "journal/schema.h"

#include <string>

#include "engine/error.h"

namespace tesuro::journal_schema {

const char* const kVersion1 = R"sql(
CREATE TABLE account (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  kind TEXT NOT NULL CHECK (kind IN ('withholding', 'specified', 'general', 'nisa')),
  plan TEXT NOT NULL DEFAULT ''
);
CREATE TABLE entry (
  id INTEGER PRIMARY KEY,
  account INTEGER NOT NULL REFERENCES account (id),
  kind TEXT NOT NULL CHECK (kind IN ('buy', 'sell', 'split', 'dividend')),
  date TEXT NOT NULL,
  settle TEXT NOT NULL,
  code TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '',
  shares INTEGER NOT NULL DEFAULT 0,
  price INTEGER NOT NULL DEFAULT 0,
  fee INTEGER NOT NULL DEFAULT 0,
  fee_tax INTEGER NOT NULL DEFAULT 0,
  amount INTEGER NOT NULL DEFAULT 0,
  national INTEGER NOT NULL DEFAULT 0,
  local INTEGER NOT NULL DEFAULT 0,
  ratio_old INTEGER NOT NULL DEFAULT 0,
  ratio_new INTEGER NOT NULL DEFAULT 0
);
PRAGMA application_id = 1414746698;
PRAGMA user_version = 1;
)sql";

namespace {

static_assert(kApplicationId == 1414746698, "the id kVersion1 writes");

// The steps from version N to N + 1, index N - 1.
const char* const kMigrations[] = {
    R"sql(
ALTER TABLE entry ADD COLUMN memo TEXT NOT NULL DEFAULT '';
CREATE INDEX entry_by_issue ON entry (account, code, settle);
PRAGMA user_version = 2;
)sql",
    // The trades whose fee the account's plan charged (older entries count as given), the
    // questions a command asks (an issue's entries in the order the average cost takes them,
    // and a year's by settlement date), the prices of issues entered by date, each import and
    // the entries it added, so that it can be taken out whole, and the journal account each
    // file's account goes to, by file format and the file's account words.
    R"sql(
ALTER TABLE entry ADD COLUMN charged INTEGER NOT NULL DEFAULT 0;
DROP INDEX entry_by_issue;
CREATE INDEX entry_by_issue ON entry (account, code, date);
CREATE INDEX entry_by_settle ON entry (settle);
CREATE TABLE price (
  code TEXT NOT NULL,
  date TEXT NOT NULL,
  price INTEGER NOT NULL CHECK (price > 0),
  PRIMARY KEY (code, date)
) WITHOUT ROWID;
CREATE TABLE import (
  id INTEGER PRIMARY KEY,
  at TEXT NOT NULL,
  format TEXT NOT NULL
);
CREATE TABLE import_entry (
  import INTEGER NOT NULL REFERENCES import (id),
  entry INTEGER NOT NULL UNIQUE
);
CREATE TRIGGER import_entry_removed AFTER DELETE ON entry BEGIN
  DELETE FROM import_entry WHERE entry = old.id;
END;
CREATE TABLE account_map (
  format TEXT NOT NULL,
  word TEXT NOT NULL,
  account TEXT NOT NULL,
  PRIMARY KEY (format, word)
);
PRAGMA user_version = 3;
)sql",
};

static_assert(sizeof kMigrations / sizeof kMigrations[0] == kVersion - 1);

}  // namespace

FileState StateOf(sqlite::Database& db) {
    const std::int64_t id = db.IntOf("PRAGMA application_id");
    const std::int64_t version = db.IntOf("PRAGMA user_version");
    if (id == kApplicationId) {
        if (version > kVersion) {
            return FileState::kNewer;
        }
        return version == kVersion ? FileState::kCurrent
               : version >= 1      ? FileState::kOlder
                                   : FileState::kForeign;
    }
    if (id == 0 && version == 0 && db.IntOf("SELECT count(*) FROM sqlite_schema") == 0) {
        return FileState::kEmpty;
    }
    return FileState::kForeign;
}

void CreateOrMigrate(sqlite::Database& db) {
    switch (StateOf(db)) {
        case FileState::kCurrent:
            return;
        case FileState::kEmpty:
            db.Execute(kVersion1);
            break;
        case FileState::kOlder:
            break;
        case FileState::kNewer:
            throw Error(ErrorKind::CannotRead,
                        db.file().string() +
                            " はこの版より新しい Tesuro の取引記録です。新しい版で開いてください",
                        db.file().string() +
                            " is a journal of a newer Tesuro than this one. Open it with the "
                            "newer version");
        case FileState::kForeign:
            throw Error(ErrorKind::CannotRead,
                        db.file().string() + " は Tesuro の取引記録ではありません",
                        db.file().string() + " is not a Tesuro journal");
    }
    for (std::int64_t v = db.IntOf("PRAGMA user_version"); v < kVersion; ++v) {
        db.Execute(kMigrations[v - 1]);
    }
}

}  // namespace tesuro::journal_schema
