// The journal's failures in both languages: the same facts in each, and a message that wraps
// another wraps its English text in the English form.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/error.h"
#include "journal/import_file.h"
#include "journal/journal.h"
#include "journal/sale_plan.h"
#include "tests/journal/journal_support.h"

namespace tesuro::journal_test {
namespace {

namespace fs = std::filesystem;
using test_files::TempFolder;
using test_files::WriteText;

// Runs the action and hands back the Error it throws. If nothing is thrown, it records a non-fatal
// failure and returns an empty Error, so the caller's checks still run and fail on their own. Only
// Error is caught; any other exception escapes and ends the test.
Error FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& e) {
        return e;
    }
    ADD_FAILURE() << "no failure";
    return Error("");
}

// True when the text holds kana, kanji or full-width punctuation once the facts are taken out.
bool HasJapanese(std::string text, const std::vector<std::string>& facts) {
    // Every occurrence of each fact is erased first. Facts such as account names are Japanese in
    // both languages and would otherwise make the English text look Japanese. The text is taken by
    // value, so the caller's string is left as it was.
    for (const std::string& fact : facts) {
        // The search starts again from the front after each erase, so repeated occurrences of a
        // fact are all removed.
        for (std::size_t at; (at = text.find(fact)) != std::string::npos;) {
            text.erase(at, fact.size());
        }
    }
    // Works on raw UTF-8 bytes, not decoded characters, so a single matching lead byte is enough.
    // For 0xEF the following byte is read only when one exists.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte >= 0xE3 && byte <= 0xE9) || (byte == 0xEF && i + 1 < text.size() &&
                                               static_cast<unsigned char>(text[i + 1]) <= 0xBD)) {
            return true;
        }
    }
    return false;
}

const std::string kTesuroHeader = "kind,account,date,code,shares,price\n";

// One failure to provoke. `fail` runs against a fresh journal in a fresh folder. `kind` is the
// expected ErrorKind. Each fact must appear in both what() and english(). `english` is only a
// prefix of the English text, not the whole of it.
struct Case {
    const char* what;
    std::function<void(Journal&, const fs::path& folder)> fail;
    ErrorKind kind;
    std::vector<std::string> facts;  // in both texts
    std::string english;             // the start of the English text
};

// For every case, english() must begin with the case's prefix, share every fact with what(), and
// hold no Japanese once the facts are removed. what() must hold Japanese, so it is the Japanese
// form of the same message.
TEST(JournalMessages, EachFailureSaysTheSameInEnglish) {
    const std::vector<Case> cases = {
        {"missing account",
         [](Journal& j, const fs::path&) {
             j.Add(Trade("無い口座", EntryKind::kBuy, "2025-01-06", 100, 1000));
         },
         ErrorKind::Other,
         {"'無い口座'"},
         "No account '無い口座'"},
        {"bad date",
         [](Journal&, const fs::path&) { DateFromText("2025-02-30"); },
         ErrorKind::NotANumber,
         {"'2025-02-30'"},
         "'2025-02-30' is not a date"},
        {"sale of more shares than held",
         [](Journal& j, const fs::path&) {
             j.AddAccount("特定", AccountKind::kWithholding, "");
             j.Add(Trade("特定", EntryKind::kBuy, "2025-01-06", 50, 1000));
             // The sale of 120 follows a buy of only 50, so Add throws. The message must name the
             // date, both share counts, the account and the code.
             j.Add(Trade("特定", EntryKind::kSell, "2025-02-03", 120, 1100));
         },
         ErrorKind::Other,
         {"'特定'", "7203", "2025-02-03", "120", "50"},
         "Account '特定', 7203: The sale"},
        {"planned sale of more shares than held",
         [](Journal& j, const fs::path&) {
             const Account a = j.AddAccount("特定", AccountKind::kWithholding, "");
             j.Add(Trade("特定", EntryKind::kBuy, "2025-01-06", 50, 1000));
             // The plan asks to sell 80 shares while the account holds 50, so PlanSale throws
             // before any price is searched.
             PlanSale(j.Entries(),
                      SalePlanQuery{a, "7203", 80, std::int64_t{0}, DateFromText("2025-03-03")});
         },
         ErrorKind::Other,
         {"'特定'", "7203", "50", "80"},
         "Account '特定' holds 50 shares"},
        {"journal file that is no database",
         [](Journal&, const fs::path& folder) {
             // A file of 4096 'x' bytes is not an SQLite database, so opening it as a journal must
             // fail as CannotRead. The English text is expected to start with '/', the start of
             // the file's path.
             WriteText(folder / "notes.db", std::string(4096, 'x'));
             Journal(folder / "notes.db", 100);
         },
         ErrorKind::CannotRead,
         {"notes.db"},
         "/"},
        {"database of another program",
         [](Journal&, const fs::path& folder) {
             // Builds a real SQLite database holding only an unrelated table. The file opens as a
             // database but is not a journal. Return codes of these calls are not checked.
             sqlite3* db = nullptr;
             sqlite3_open((folder / "other.db").c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             Journal(folder / "other.db", 100);
         },
         ErrorKind::CannotRead,
         {"other.db"},
         "/"},
        {"file of no known format",
         [](Journal&, const fs::path&) {
             // The header matches neither known import format. No facts are listed because the
             // message repeats nothing from the input.
             ParseImportFile("date,amount\n2025-01-06,100\n", std::nullopt);
         },
         ErrorKind::CannotRead,
         {},
         "Neither Tesuro's CSV"},
        {"broker's file missing a column",
         [](Journal&, const fs::path&) {
             // This is the broker header of BadRowsOfAFileInBothLanguages without 受渡日 and 数量［株］.
             // The message must name both missing columns.
             ParseImportFile(
                 Cp932("約定日,銘柄コード,銘柄名,口座区分,売買区分,信用区分,単価［円］,"
                       "手数料［円］,税金等［円］,諸費用［円］,税区分,受渡金額［円］\n"),
                 std::nullopt);
         },
         ErrorKind::CannotRead,
         {"受渡日", "数量［株］"},
         "The Rakuten trade history has no column"},
        {"failed import of bad rows",
         [](Journal& j, const fs::path&) {
             ImportFile(j,
                        kTesuroHeader +
                            "buy,特定,2025-01-06,7203,many,1000\n"
                            "hold,特定,2025-01-07,7203,100,1000\n",
                        std::nullopt);
         },
         ErrorKind::Other,
         {"'many'", "'hold'", "shares", "kind"},
         "Nothing imported (nothing was added):\nLine 2: 'many' in column shares is not a whole "
         "number\nLine 3: 'hold' in column kind is none of"},
        {"failed import the journal refuses",
         [](Journal& j, const fs::path&) {
             // These rows parse cleanly, but the journal refuses each of them for the missing
             // account. The error still lists every refused line.
             ImportFile(j,
                        kTesuroHeader +
                            "buy,無い口座,2025-01-06,7203,100,1000\n"
                            "sell,無い口座,2025-01-07,7203,100,1000\n",
                        std::nullopt);
         },
         ErrorKind::Other,
         {"'無い口座'", "account_kind"},
         "Nothing imported (nothing was added):\nLine 2: No account '無い口座' (give its kind in "
         "account_kind to make it)\nLine 3: No account"},
    };
    // Each case gets its own folder and journal, so accounts added by one case never reach the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        Journal journal(folder.path() / "journal.db");
        const Error e = FailureOf([&] { c.fail(journal, folder.path()); });
        EXPECT_EQ(e.kind(), c.kind);
        ASSERT_FALSE(e.english().empty()) << e.what();
        // rfind with position 0 returns 0 only when english() starts with the expected prefix.
        EXPECT_EQ(e.english().rfind(c.english, 0), 0u) << e.english();
        for (const std::string& fact : c.facts) {
            EXPECT_NE(std::string(e.what()).find(fact), std::string::npos) << fact;
            EXPECT_NE(e.english().find(fact), std::string::npos) << fact;
        }
        EXPECT_FALSE(HasJapanese(e.english(), c.facts)) << e.english();
        EXPECT_TRUE(HasJapanese(e.what(), c.facts)) << e.what();
    }
}

// The preview lists a file's bad rows by line in each language, one for one.
TEST(JournalMessages, BadRowsOfAFileInBothLanguages) {
    const std::string rakuten = Cp932(
        "約定日,受渡日,銘柄コード,銘柄名,口座区分,売買区分,信用区分,数量［株］,単価［円］,"
        "手数料［円］,税金等［円］,諸費用［円］,税区分,受渡金額［円］\n"
        "2025/5/16,2025/5/20,7203,トヨタ自動車,特定,買付,-,100,\"2,800\",\"1,000\",100,0,"
        "源徴あり,\"281,100\"\n"
        "2025/5/16,2025/5/20,7203,トヨタ自動車,特定,買付,-,百,2800,1000,100,0,源徴あり,281100\n"
        "2025/5/16,2025/5/20,7203,トヨタ自動車,特定,買付,-,100,2800,1000,100,0,源徴あり,999\n"
        "2025/5/16,2025/5/20,7203,トヨタ自動車,外国,買付,-,100,2800,1000,100,0,源徴あり,281100\n");
    const ParsedFile file = ParseImportFile(rakuten, std::nullopt);
    EXPECT_EQ(file.rows.size(), 1u);
    ASSERT_EQ(file.failures.size(), 3u);
    const std::vector<std::string> english = {
        "Line 3: '百' in column 数量［株］ is not a number",
        "Line 4: The delivered amount 999 fits no reading of price × shares with the fee and tax",
        "Line 5: Unknown kind of account '外国' (name the account with --account)",
    };
    // Failures keep line order, so failure i belongs to line i + 3. In UTF-8, "3 行目: " is exactly
    // 10 bytes: 1 for the digit, 6 for the two kanji, and 3 for the space, colon and space.
    for (std::size_t i = 0; i < english.size(); ++i) {
        const Error row = RowError(file.failures[i]);
        EXPECT_EQ(row.english(), english[i]);
        EXPECT_EQ(std::string(row.what()).substr(0, 10), std::to_string(i + 3) + " 行目: ");
    }
}

}  // namespace
}  // namespace tesuro::journal_test
