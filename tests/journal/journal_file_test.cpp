// The journal's file: made when missing, migrated from the first schema, and a foreign,
// newer, corrupt or locked file refused with the file left as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/error.h"
#include "journal/import_file.h"
#include "journal/journal.h"
#include "journal/journal_path.h"
#include "journal/schema.h"
#include "tests/journal/journal_support.h"

namespace tesuro::journal_test {
namespace {

namespace fs = std::filesystem;
using test_files::ReadText;
using test_files::TempFolder;
using test_files::WriteText;

// Raw SQL on a file, outside the journal's own code.
void RawSql(const fs::path& file, const std::string& sql) {
    // ASSERT_* inside this void helper returns only from RawSql, not from the calling test.
    // sqlite3_open makes the file when it is missing, which is how the schema and foreign-file
    // rows below get a fresh database.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // sqlite3_exec leaves the message null on success, so it is copied into a string before
    // sqlite3_free and before the assertion that prints it.
    const std::string text = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(result, SQLITE_OK) << text;
}

// Returns the refusal's text, or "" when the journal opened; a journal that did open is closed
// again at the end of the try block.
std::string MessageOfOpening(const fs::path& file) {
    try {
        Journal journal(file, 100);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

TEST(JournalFile, MadeWithItsFolderAndReopened) {
    TempFolder folder;
    const fs::path file = folder.path() / "deep" / "er" / "journal.db";
    {
        Journal journal(file);
        journal.AddAccount("特定", AccountKind::kWithholding, "");
        journal.Add(Trade("特定", EntryKind::kBuy, "2024-06-03", 100, 2500));
    }
    // One's finances: the file and the folder made for it are the owner's alone.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Only the innermost folder made for the file ("er") is checked for 0700; the "deep" folder
    // above it is not looked at.
    EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    // The second opening must find the account and the trade written by the first, closed journal.
    Journal again(file);
    ASSERT_EQ(again.Accounts().size(), 1u);
    const std::vector<Entry> entries = again.Entries();
    ASSERT_EQ(entries.size(), 1u);
    // 2024-06-03 is a Monday, so two trading days later is Wednesday the 5th.
    EXPECT_EQ(DateText(entries[0].settle), "2024-06-05");  // T+2
    EXPECT_EQ(entries[0].price, Money::FromYen(2500));
}

TEST(JournalFile, DefaultPathFollowsXdgDataHome) {
    struct Row {
        const char* data;
        const char* path;
    };
    // getenv's pointers may not survive a later setenv, so both values are copied into strings
    // before anything is changed.
    const char* oldHome = std::getenv("HOME");
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    const std::string savedData = oldData ? oldData : "";
    ::setenv("HOME", "/home/kabu", 1);
    // Only an absolute XDG_DATA_HOME is used; unset, empty and relative all fall back to
    // HOME/.local/share.
    for (const Row row : {Row{"/data", "/data/Tesuro/journal.db"},
                          Row{nullptr, "/home/kabu/.local/share/Tesuro/journal.db"},
                          Row{"", "/home/kabu/.local/share/Tesuro/journal.db"},
                          Row{"relative", "/home/kabu/.local/share/Tesuro/journal.db"}}) {
        if (row.data) {
            ::setenv("XDG_DATA_HOME", row.data, 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
        EXPECT_EQ(DefaultJournalPath(), fs::path(row.path)) << (row.data ? row.data : "unset");
    }
    // A null pointer from getenv means the variable was unset, so it is unset again rather than
    // set to "".
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
    oldData ? ::setenv("XDG_DATA_HOME", savedData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

TEST(JournalFile, FirstSchemaIsMigratedKeepingEverything) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.db";
    // The file is built with the first schema directly, bypassing Journal, so the opening on the
    // next lines is what migrates it.
    RawSql(file, journal_schema::kVersion1);
    RawSql(file,
           "INSERT INTO account (name, kind, plan) VALUES ('一般', 'general', '');"
           "INSERT INTO entry (account, kind, date, settle, code, shares, price) "
           "VALUES (1, 'buy', '2019-07-12', '2019-07-18', '1458', 50, 108300000);");
    Journal journal(file);
    const std::vector<Entry> entries = journal.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].code, "1458");
    // The first schema's insert gives no memo; after migration it reads back as empty.
    EXPECT_EQ(entries[0].memo, "");
    // The stored integer 108,300,000 reads back as 10,830 yen, a factor of 10,000 between the
    // column and the yen.
    EXPECT_EQ(entries[0].price, Money::FromYen(10830));
    sqlite::Database raw(file, sqlite::Database::Mode::kOpenExisting, 100);
    // After migration user_version is the current version and the entry_by_issue index exists.
    EXPECT_EQ(raw.IntOf("PRAGMA user_version"), journal_schema::kVersion);
    EXPECT_EQ(raw.IntOf("SELECT count(*) FROM sqlite_schema WHERE name = 'entry_by_issue'"), 1);
    // The migrated journal takes prices and knows its trades' fees as given.
    EXPECT_FALSE(entries[0].charged);
    journal.SetPrice({"1458", DateFromText("2026-12-17"), Money::FromYen(30000)});
    EXPECT_EQ(journal.PricesOn(DateFromText("2026-12-17")).at("1458").price, Money::FromYen(30000));
}

TEST(JournalFile, ForeignNewerAndNonDatabaseFilesAreRefusedUntouched) {
    struct Row {
        const char* name;
        std::string sql;  // run on a fresh SQLite file; empty: the bytes below as they are
        std::string bytes;
        const char* message;
    };
    // The broken-file row expects "", and find("") matches any text, so for that row only the
    // non-empty check, the path and the untouched bytes are tested.
    const std::vector<Row> rows = {
        {"another program's database",
         "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES (1, "
         "'x'); PRAGMA application_id = 42;",
         "", "Tesuro の取引記録ではありません"},
        {"tables of the same names, no id",
         "CREATE TABLE account (id INTEGER PRIMARY KEY); CREATE TABLE entry (id INTEGER);", "",
         "Tesuro の取引記録ではありません"},
        {"a newer journal", std::string(journal_schema::kVersion1) + "PRAGMA user_version = 99;",
         "", "新しい Tesuro の取引記録"},
        {"a text file", "", "kind,account\nbuy,特定\n", "Tesuro の取引記録ではありません"},
        {"a file beginning like SQLite and broken", "",
         std::string("SQLite format 3\0", 16) + std::string(4080, 'x'), ""},
    };
    for (const Row& row : rows) {
        TempFolder folder;
        const fs::path file = folder.path() / "journal.db";
        if (!row.sql.empty()) {
            RawSql(file, row.sql);
        } else {
            WriteText(file, row.bytes);
        }
        const std::string before = ReadText(file);
        const std::string message = MessageOfOpening(file);
        EXPECT_NE(message, "") << row.name;
        EXPECT_NE(message.find(row.message), std::string::npos) << row.name << ": " << message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << row.name << ": " << message;
        EXPECT_EQ(ReadText(file), before) << row.name;
        EXPECT_EQ(fs::directory_iterator(folder.path()) == fs::directory_iterator(), false);
        // Exactly one entry in the folder: no rollback journal, WAL or other side file may be left
        // after a refusal.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1)
            << row.name << ": no journal or other file left beside it";
    }
}

TEST(JournalFile, EmptyFileBecomesAJournal) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.db";
    // A zero-byte file is taken as a new journal, unlike the text-file row above, which is
    // refused.
    WriteText(file, "");
    Journal journal(file);
    journal.AddAccount("NISA", AccountKind::kNisa, "");
    EXPECT_EQ(journal.Accounts().size(), 1u);
}

// What a user without write permission sees: the entries, and a clear refusal of any change.
// Run by a process of another user when the test runs as root, whom permissions do not stop.
int ReadOnlyChecks(const fs::path& file) {
    // Exit codes: 10 when the entries are not read, 11 when the change was accepted, 12 when the
    // refusal lacks 読み取り専用.
    Journal journal(file);
    if (journal.Accounts().size() != 1) {
        return 10;
    }
    try {
        journal.AddAccount("一般", AccountKind::kGeneral, "");
        return 11;
    } catch (const Error& e) {
        return std::string(e.what()).find("読み取り専用") != std::string::npos ? 0 : 12;
    }
}

TEST(JournalFile, ReadOnlyFileIsReadAndRefusesChanges) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.db";
    {
        Journal journal(file);
        journal.AddAccount("特定", AccountKind::kWithholding, "");
    }
    ::chmod(file.c_str(), 0444);
    ::chmod(folder.path().c_str(), 0755);
    const std::string before = ReadText(file);
    // Root ignores file permissions, so only a non-root run can check in-process.
    if (::geteuid() != 0) {
        EXPECT_EQ(ReadOnlyChecks(file), 0);
    } else {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is dropped before the user, since after setuid drops root, setgid would no
            // longer be allowed; 13 marks a failed drop.
            constexpr uid_t kNobody = 65534;
            ::_exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? ReadOnlyChecks(file) : 13);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    // Whichever process ran the checks, the refused change must leave the file byte for byte.
    EXPECT_EQ(ReadText(file), before);
}

// Runs the checks in a process of a user whom permissions stop: the test's own, or nobody when
// the test runs as root. The checks' result is the process's exit status, 0 when they pass.
int AsUserPermissionsStop(const std::function<int()>& checks) {
    // Return codes 100 to 102 belong to this helper and stay apart from the checks' own 10 to 13.
    if (::geteuid() != 0) {
        return checks();
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return 100;
    }
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        ::_exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? checks() : 101);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return 102;
    }
    return WEXITSTATUS(status);
}

// A writable journal in a folder that is not: the rollback journal beside it cannot be made,
// and the message says the folder is what is read-only.
TEST(JournalFile, ReadOnlyFolderIsNamedAndNothingIsWritten) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.db";
    {
        Journal journal(file);
        journal.AddAccount("特定", AccountKind::kWithholding, "");
    }
    ::chmod(file.c_str(), 0666);
    ::chmod(folder.path().c_str(), 0555);
    const std::string before = ReadText(file);
    // Both the Japanese and the English text are compared whole, each naming the file and the
    // folder.
    const std::string japanese = file.string() + " に書き込めません（フォルダ " +
                                 folder.path().string() + " が読み取り専用です）";
    const std::string english = "Cannot write " + file.string() + " (the folder " +
                                folder.path().string() + " is read-only)";
    EXPECT_EQ(AsUserPermissionsStop([&] {
                  Journal journal(file);
                  if (journal.Accounts().size() != 1) {
                      return 10;
                  }
                  // Each change must throw; the first one that succeeds makes the checks return
                  // 11.
                  for (const auto& change : std::vector<std::function<void()>>{
                           [&] { journal.AddAccount("一般", AccountKind::kGeneral, ""); },
                           [&] { journal.Add(Trade("特定", EntryKind::kBuy, "2024-06-03", 1, 1)); },
                       }) {
                      try {
                          change();
                          return 11;
                      } catch (const Error& e) {
                          if (e.what() != japanese || e.english() != english) {
                              return 12;
                          }
                      }
                  }
                  return 0;
              }),
              0)
        << japanese;
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(ReadText(file), before);
}

// The changes the window makes beside the command's (a replaced entry, an import's preview)
// and the migration of an older file are refused on a damaged file the same way, the file
// left byte for byte.
TEST(JournalFile, DamagedFileIsNeverWrittenNorMigrated) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.db";
    {
        Journal journal(file);
        journal.AddAccount("特定", AccountKind::kWithholding, "");
        std::vector<ImportRow> rows;
        // 3000 rows make the entry table span more than the four leaf pages
        // DamageALeafOfTheEntries asserts; codes cycle through 9000 to 9039.
        for (int i = 0; i < 3000; ++i) {
            rows.push_back({i + 2, Trade("特定", EntryKind::kBuy, "2024-06-03", 100, 1000 + i,
                                         std::to_string(9000 + i % 40))});
        }
        journal.Import(rows);
    }
    DamageALeafOfTheEntries(file.string());
    const std::string damaged = file.string() + " は壊れています";
    // Fails when the change returns, requires the exact damaged-file message in both languages,
    // and compares the bytes taken just before.
    const auto refused = [&](const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        const std::string before = ReadText(file);
        try {
            change();
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), damaged);
            EXPECT_EQ(e.english(), file.string() + " is damaged");
        }
        EXPECT_TRUE(ReadText(file) == before);
    };
    {
        // This opening of the damaged file succeeds; only the writes that follow are expected to
        // fail.
        Journal journal(file);
        refused("replace", [&] {
            journal.Replace(1, Trade("特定", EntryKind::kBuy, "2024-06-04", 100, 900));
        });
        refused("preview", [&] {
            journal.PreviewImport({{2, Trade("特定", EntryKind::kBuy, "2024-06-04", 1, 900)}});
        });
    }
    RawSql(file, "PRAGMA user_version = 2");  // an older journal, to be migrated on opening
    // Opening alone must refuse here, because the migration is what would write.
    refused("migration", [&] { Journal journal(file); });
}

TEST(JournalFile, BusyWriterWaitsThenFailsWholeAndLosesNothing) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.db";
    // Both journals are open on the same file before the lock is taken.
    Journal first(file, 200);
    first.AddAccount("特定", AccountKind::kWithholding, "");
    Journal second(file, 200);

    // The other program holds the write lock all the while.
    sqlite::Database holder(file, sqlite::Database::Mode::kOpenExisting, 200);
    {
        // While this transaction is in scope the holder keeps the database locked against the
        // other connections.
        sqlite::Transaction held(holder);
        try {
            // The write must give up after the wait with a message containing 使用中, and add
            // nothing.
            second.Add(Trade("特定", EntryKind::kBuy, "2024-06-03", 100, 2500));
            ADD_FAILURE() << "wrote past the lock";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find("使用中"), std::string::npos) << e.what();
        }
    }
    // Once it lets go, both write, one after the other.
    first.Add(Trade("特定", EntryKind::kBuy, "2024-06-03", 100, 2500));
    second.Add(Trade("特定", EntryKind::kBuy, "2024-06-04", 200, 2600));
    // The first journal sees the second's entry as well: 2 in all, and none from the refused
    // attempt.
    EXPECT_EQ(first.Entries().size(), 2u);
}

TEST(JournalFile, RemoveAndAccountErrorsNameWhatIsWrong) {
    TempFolder folder;
    Journal journal(folder.path() / "journal.db");
    journal.AddAccount("特定", AccountKind::kWithholding, "");
    const auto message = [&](auto action) {
        try {
            action();
        } catch (const Error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // The journal has no entries yet, so any id is missing.
    EXPECT_EQ(message([&] { journal.Remove(7); }), "記録 7 はありません");
    EXPECT_EQ(message([&] { journal.AddAccount("特定", AccountKind::kGeneral, ""); }),
              "口座 '特定' はすでにあります");
    EXPECT_EQ(message([&] { journal.Add(Trade("一般", EntryKind::kBuy, "2024-06-03", 1, 1)); }),
              "口座 '一般' はありません");
    // A plan text of "abc" is refused, but its wording is not fixed here.
    EXPECT_NE(message([&] { journal.AddAccount("x", AccountKind::kGeneral, "abc"); }), "");
    EXPECT_EQ(message([&] { journal.Add(Trade("特定", EntryKind::kBuy, "2024-06-03", 0, 1)); }),
              "株数は 1 以上にしてください");
    // None of the refused calls left an entry behind.
    EXPECT_EQ(journal.Entries().size(), 0u);
}

}  // namespace
}  // namespace tesuro::journal_test

namespace tesuro::journal_test {
namespace {

// Rows of Tesuro's CSV, each a different buy.
std::string ManyBuys(int rows, int first = 0) {
    std::string csv = "kind,account,account_kind,date,code,shares,price,fee,fee_tax\n";
    for (int i = first; i < first + rows; ++i) {
        // Shares i + 1 make every row differ; with first = 10000 × (c + 1), child 0 gets 10,001 to
        // 10,500 and child 1 gets 20,001 to 20,500.
        csv += "buy,一般,general,2024-06-03,7203," + std::to_string(i + 1) + ",2500,0,0\n";
    }
    return csv;
}

std::int64_t EntryCount(const fs::path& file) {
    sqlite::Database db(file, sqlite::Database::Mode::kOpenExisting, 5000);
    return db.IntOf("SELECT count(*) FROM entry");
}

TEST(JournalFaults, TwoProcessesWritingAtOnceBothGetEverythingIn) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.db";
    // The temporary journal is closed at the end of this statement, before any fork, so no child
    // inherits its connection.
    Journal(file).AddAccount("一般", AccountKind::kGeneral, "");
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            int status = 0;
            try {
                Journal journal(file);
                for (int i = 0; i < 100; ++i) {
                    // Shares c × 1000 + i + 1 give child 0 1 to 100 and child 1 1,001 to 1,100.
                    journal.Add(Trade("一般", EntryKind::kBuy, "2024-06-03", c * 1000 + i + 1, 10));
                }
                ImportFile(journal, ManyBuys(500, 10000 * (c + 1)), std::nullopt);
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 2 × (100 + 500) = 1,200 rows: neither process lost a write to the other.
    EXPECT_EQ(EntryCount(file), 2 * (100 + 500));
}

TEST(JournalFaults, KilledImportLeavesAllOrNothing) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.db";
    Journal(file).AddAccount("一般", AccountKind::kGeneral, "");
    const std::string csv = ManyBuys(100000);
    // The import is killed after 5, 40 and 150 ms; the loop stops early once a run completed
    // before its kill.
    for (const int afterMs : {5, 40, 150}) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Journal journal(file);
            ImportFile(journal, csv, std::nullopt);
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(afterMs) * 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::int64_t count = EntryCount(file);
        // The kill may land at any point, yet the table holds either none of the rows or all
        // 100,000.
        EXPECT_TRUE(count == 0 || count == 100000) << count << " after " << afterMs << " ms";
        if (count == 100000) {
            break;
        }
    }
    // Whatever the kill left, the journal opens and a complete import finishes the file.
    Journal journal(file);
    // The count must be 100,000 both after a run that completed and after runs killed with nothing
    // in, so repeating the same rows must add none for the check to pass.
    ImportFile(journal, csv, std::nullopt);
    EXPECT_EQ(EntryCount(file), 100000);
}

TEST(JournalFaults, FullDiskFailsTheImportWholeAndKeepsTheJournal) {
    TempFolder folder;
    const fs::path file = folder.path() / "journal.db";
    {
        Journal journal(file);
        journal.AddAccount("一般", AccountKind::kGeneral, "");
        // Ten rows are already in before the limited child runs.
        ImportFile(journal, ManyBuys(10), std::nullopt);
    }
    const std::string before = ReadText(file);
    // A child whose files may not grow by more than a few pages stands for a full disk.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The soft and hard limits are the file's size plus 16,384 bytes, far too little for
        // 20,000 more rows.
        const rlimit limit{static_cast<rlim_t>(before.size() + 16384),
                           static_cast<rlim_t>(before.size() + 16384)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            Journal journal(file);
            ImportFile(journal, ManyBuys(20000, 100), std::nullopt);
            ::_exit(1);  // it fitted
        } catch (const Error& e) {
            // The limit is named as such, not as a failure to read or write.
            ::_exit(e.what() == file.string() + " に書き込めません（ファイルの大きさの上限です）" &&
                            e.english() == "Cannot write " + file.string() +
                                               " (the file size limit is reached)"
                        ? 0
                        : 2);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // After the failed import the file is byte for byte as before, still ten entries, and it opens
    // as a journal again.
    EXPECT_EQ(ReadText(file), before);
    EXPECT_EQ(EntryCount(file), 10);
    Journal journal(file);
    EXPECT_EQ(journal.Entries().size(), 10u);
}

}  // namespace
}  // namespace tesuro::journal_test
