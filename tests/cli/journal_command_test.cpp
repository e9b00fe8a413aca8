// tesuro-journal as a user runs it: the tax office's example through the commands, the
// records in each format, the exit statuses and the messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/journal_command.h"
#include "tests/journal/journal_support.h"
#include "tests/settings/temp_folder.h"

namespace tesuro {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Each test gets its own temporary folder, and file_ names a journal inside it that every Run of
// that test shares, so entries made by one call are seen by the next.
class JournalCommand : public ::testing::Test {
  protected:
    // Puts "--journal file_" before the test's arguments, feeds input as standard input (where
    // "import -" reads from) and captures both output streams.
    Outcome Run(std::vector<std::string> args, const std::string& input = "") {
        args.insert(args.begin(), {"--journal", file_});
        std::istringstream in(input);
        std::ostringstream out, err;
        const int status = RunJournalCommand(args, in, out, err);
        return {status, out.str(), err.str()};
    }
    // Stops the helper with a failure when the command exits non-zero, printing its error text;
    // set-up steps use it when their output isn't checked.
    void Ok(const std::vector<std::string>& args) {
        const Outcome o = Run(args);
        ASSERT_EQ(o.status, 0) << o.err;
    }
    // タックスアンサー No.1466 in a withholding account.
    void EnterTaxOfficeExample() {
        // Worked through: 5000 at 800 and 2000 at 850 cost 5,700,000 for 7000 shares, 815 a share
        // (814.28... rounded up). Selling 3000 costs 2,445,000 and gains 255,000. The 4000 left
        // (3,260,000) plus 5000 at 870 make 9000 for 7,610,000, 846 a share. Selling 6000 costs
        // 5,076,000 and gains 624,000, leaving 3000 at 2,538,000.
        Ok({"account", "add", "特定", "--kind", "withholding"});
        Ok({"buy", "特定", "7203", "5000", "800", "--date", "2024-04-01", "--name", "トヨタ"});
        // The date is given as "--date=value" here and as two words elsewhere; both spellings are
        // accepted.
        Ok({"buy", "特定", "7203", "2000", "850", "--date=2024-05-01"});
        Ok({"sell", "特定", "7203", "3000", "900", "--date", "2024-06-03"});
        Ok({"buy", "特定", "7203", "5000", "870", "--date", "2024-07-01"});
        Ok({"sell", "特定", "7203", "6000", "950", "--date", "2024-08-01"});
    }

    test_files::TempFolder folder_;
    std::string file_ = (folder_.path() / "journal.db").string();
};

// The same journal is read back as JSON, CSV and the default key=value form: an absent value is
// null in JSON, an empty cell in CSV and "-" in key=value, where empty text shows as "".
TEST_F(JournalCommand, TaxOfficeExampleInEachFormat) {
    EnterTaxOfficeExample();
    // Without a price the price's figures are null; the account's total, then all accounts'.
    const std::string noPrice =
        ",\"price\":null,\"price_date\":null,\"market_value\":null,\"unrealized\":null}\n";
    // The totals rows have no code, name, share count or unit cost, since they add up different
    // issues; cost is summed.
    const std::string total =
        "\"code\":\"\",\"name\":\"\",\"shares\":null,\"cost\":\"2538000\",\"unit_cost\":null";
    // One row for the position, one for the account's total, and one with an empty account for all
    // accounts together; with a single position all three carry 2,538,000.
    EXPECT_EQ(Run({"--format=json", "positions"}).out,
              "{\"account\":\"特定\",\"code\":\"7203\",\"name\":\"トヨタ\",\"shares\":3000,"
              "\"cost\":\"2538000\",\"unit_cost\":\"846\"" +
                  noPrice + "{\"account\":\"特定\"," + total + noPrice + "{\"account\":\"\"," +
                  total + noPrice);
    // A price entered by date: shares x price truncated, less the cost.
    Ok({"price", "set", "7203", "800.5", "--date", "2024-12-01"});
    // 3000 × 800.5 = 2,401,500 market value, less the 2,538,000 cost, gives -136,500 unrealized.
    EXPECT_EQ(Run({"--format=csv", "positions"}).out,
              "account,code,name,shares,cost,unit_cost,price,price_date,market_value,unrealized\n"
              "特定,7203,トヨタ,3000,2538000,846,800.5,2024-12-01,2401500,-136500\n"
              "特定,,,,2538000,,,,2401500,-136500\n"
              ",,,,2538000,,,,2401500,-136500\n");
    // Ids 3 and 5 are the sales' entry ids in the order entered. Settlement is two business days
    // on: Monday 2024-06-03 settles on Wednesday the 5th, and Thursday 2024-08-01 skips the
    // weekend to Monday the 5th.
    EXPECT_EQ(Run({"--format=csv", "sales", "--year", "2024"}).out,
              "id,account,code,date,settle,shares,price,fee,fee_tax,proceeds,unit_cost,cost,gain\n"
              "3,特定,7203,2024-06-03,2024-06-05,3000,900,0,0,2700000,815,2445000,255000\n"
              "5,特定,7203,2024-08-01,2024-08-05,6000,950,0,0,5700000,846,5076000,624000\n");
    // The price is the latest on or before the date asked: none on 30 June.
    EXPECT_EQ(Run({"positions", "--date", "2024-06-30"}).out,
              "account=特定 code=7203 name=トヨタ shares=4000 cost=3260000 unit_cost=815 price=- "
              "price_date=- market_value=- unrealized=-\n"
              "account=特定 code=\"\" name=\"\" shares=- cost=3260000 unit_cost=- price=- "
              "price_date=- market_value=- unrealized=-\n"
              "account=\"\" code=\"\" name=\"\" shares=- cost=3260000 unit_cost=- price=- "
              "price_date=- market_value=- unrealized=-\n");
    // The net 879,000 is 255,000 + 624,000; 15.315 % of it is 134,618.385 and 5 % is 43,950. Each
    // sale's movement is cut to whole yen (255,000 gives 39,053 and 12,750; 624,000 gives 95,565
    // and 31,200), and these add up to the year's figures.
    EXPECT_EQ(Run({"--format", "json", "year", "2024"}).out,
              "{\"account\":\"特定\",\"kind\":\"withholding\",\"year\":2024,\"net\":\"879000\","
              "\"dividends\":\"0\",\"national\":\"134618\",\"local\":\"43950\","
              "\"allowance_used\":null,\"allowance_left\":null,\"lifetime_used\":null,"
              "\"lifetime_left\":null,\"allowance_excess\":null,\"movements\":["
              "{\"settle\":\"2024-06-05\",\"national\":\"39053\",\"local\":\"12750\"},"
              "{\"settle\":\"2024-08-05\",\"national\":\"95565\",\"local\":\"31200\"}]}\n");
    // A year without sales writes nothing at all, not even the CSV header.
    EXPECT_EQ(Run({"--format=csv", "sales", "--year", "2023"}).out, "");
}

// Seven entries: the example's five, a dividend and a split; the NISA account holds none.
TEST_F(JournalCommand, ExportImportsBackIntoAnotherJournalAndAgainAddsNothing) {
    EnterTaxOfficeExample();
    Ok({"account", "add", "NISA", "--kind", "nisa"});
    Ok({"dividend", "特定", "7203", "10000", "--date", "2024-09-30"});
    // The memo holds a comma, so the export must quote it for the round trip to come out equal.
    Ok({"split", "特定", "7203", "1:2", "--date", "2024-09-27", "--memo", "分割, 1:2"});
    const std::string csv = Run({"export"}).out;
    // Importing the journal's own export matches every row to an entry already there, so nothing
    // is added twice.
    EXPECT_EQ(Run({"import", "-"}, csv).out, "format=tesuro added=0 already_there=7 skipped=0\n");
    const std::string other = (folder_.path() / "other.db").string();
    std::istringstream in(csv);
    std::ostringstream out, err;
    ASSERT_EQ(RunJournalCommand({"--journal", other, "import", "-"}, in, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "format=tesuro added=7 already_there=0 skipped=0\n");
    std::istringstream none;
    std::ostringstream exported;
    // The second journal's export equals the first's byte for byte.
    RunJournalCommand({"--journal", other, "export"}, none, exported, err);
    EXPECT_EQ(exported.str(), csv);
    // After the 1:2 split the 3000 shares are 6000 at the same 2,538,000 cost, 423 a share; the
    // match must start right after the header, so this is the first row.
    EXPECT_EQ(
        Run({"--format=csv", "positions"})
            .out.substr(0, 200)
            .find("特定,7203,トヨタ,6000,2538000,423,"),
        std::string(
            "account,code,name,shares,cost,unit_cost,price,price_date,market_value,unrealized\n")
            .size());
}

// A refused import writes a record for each bad row (line, column, value, reason) before the
// message; a file with skipped rows lists them with their lines and reasons.
TEST_F(JournalCommand, ImportNamesEveryBadRowAndListsTheSkippedOnes) {
    const std::string bad =
        "kind,account,account_kind,date,code,shares,price\n"
        "buy,一般,general,2024-06-03,7203,100,abc\n"
        "buy,一般,general,2024-06-03,7203,-5,800\n";
    // On a refused import standard output holds one record per bad row in line order, and the
    // status is 1.
    const Outcome json = Run({"--format=json", "--lang=en", "import", "-"}, bad);
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out,
              "{\"line\":2,\"column\":\"price\",\"value\":\"abc\",\"reason\":\"'abc' is not a "
              "number\"}\n"
              "{\"line\":3,\"column\":\"shares\",\"value\":\"-5\",\"reason\":\"The shares must be "
              "1 or more\"}\n");
    EXPECT_EQ(json.err,
              "tesuro-journal: Nothing imported (nothing was added):\nLine 2: 'abc' is not a "
              "number\nLine 3: The shares must be 1 or more\n");
    // The refusal left the journal without entries.
    EXPECT_EQ(Run({"list"}).out, "");

    // A broker's export, recognised by its Japanese header; the second row is a margin trade.
    const std::string rakuten =
        "約定日,受渡日,銘柄コード,銘柄名,口座区分,取引区分,売買区分,信用区分,数量［株］,単価［円］,"
        "手数料［円］,税金等［円］,諸費用［円］,税区分,受渡金額［円］\n"
        "2025/5/16,2025/5/20,7203,トヨタ,特定,現物,買付,-,100,2800,0,0,0,源徴あり,280000\n"
        "2025/5/16,2025/5/20,9984,SBG,特定,信用新規,買建,制度,100,8000,0,0,0,-,0\n";
    // Encoded in CP932, as a broker writes it. The margin row is skipped rather than refused and
    // listed with its line and reason, while the cash buy is added.
    EXPECT_EQ(Run({"import", "-"}, journal_test::Cp932(rakuten)).out,
              "format=rakuten added=1 already_there=0 skipped=1 "
              "skipped_rows=[{\"line\":3,\"reason\":\"信用取引\",\"trade\":\"買建\",\"date\":"
              "\"2025/5/16\",\"code\":\"9984\"}]\n");
}

// --format=csv writes a text cell a spreadsheet would run inert; a loss stays a number.
TEST_F(JournalCommand, CsvRecordsCarryNoFormula) {
    // The account, code and name each start with a character a spreadsheet would read as a
    // formula: =, @ and -.
    Ok({"account", "add", "=1+1", "--kind", "general"});
    Ok({"buy", "=1+1", "@A1", "100", "800", "--date", "2024-04-01", "--name", "-x"});
    Ok({"sell", "=1+1", "@A1", "100", "700", "--date", "2024-05-01"});
    // Text cells get a leading apostrophe, while the gain of 70,000 - 80,000 = -10,000 keeps its
    // minus sign bare. The 1 May sale settles on 7 May, two business days on after the public
    // holidays of 3 to 6 May.
    EXPECT_EQ(Run({"--format=csv", "sales"}).out,
              "id,account,code,date,settle,shares,price,fee,fee_tax,proceeds,unit_cost,cost,gain\n"
              "2,'=1+1,'@A1,2024-05-01,2024-05-07,100,700,0,0,70000,800,80000,-10000\n");
    const std::string exported = Run({"export"}).out;
    // The export escapes text the same way, the name "-x" included.
    EXPECT_NE(exported.find("buy,'=1+1,general,2024-04-01,2024-04-03,'@A1,'-x,100,800,"),
              std::string::npos)
        << exported;
}

// import --map sends a file's account into the user's, import --list and --remove take an
// import out whole; accounts are renamed, merged and removed.
TEST_F(JournalCommand, ImportsIntoTheUsersAccountsAndOutAgain) {
    Ok({"account", "add", "特定", "--kind", "withholding"});
    const std::string rakuten = journal_test::Cp932(
        "約定日,受渡日,銘柄コード,銘柄名,口座区分,取引区分,売買区分,信用区分,数量［株］,単価［円］,"
        "手数料［円］,税金等［円］,諸費用［円］,税区分,受渡金額［円］\n"
        "2025/5/16,2025/5/20,7203,トヨタ,特定,現物,買付,-,100,2800,0,0,0,源徴あり,280000\n");
    // --map points the file's account, named as the broker writes it, at the user's 特定, so no
    // second account is made.
    EXPECT_EQ(Run({"import", "-", "--map", "楽天証券 特定=特定"}, rakuten).out,
              "format=rakuten added=1 already_there=0 skipped=0\n");
    EXPECT_EQ(Run({"--format=csv", "account", "list"}).out,
              "id,account,kind,plan\n1,特定,withholding,\n");
    // The time of each import varies, so only the start and end of the list are checked.
    const std::string listed = Run({"--format=csv", "import", "--list"}).out;
    EXPECT_TRUE(listed.starts_with("id,at,format,entries\n1,")) << listed;
    EXPECT_TRUE(listed.ends_with(",rakuten,1\n")) << listed;
    Ok({"sell", "特定", "7203", "100", "3000", "--date", "2025-06-02"});
    // Taking out import 1 would leave sale 2 selling shares no longer held, so it is refused with
    // status 1.
    const Outcome refused = Run({"import", "--remove", "1"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.starts_with("tesuro-journal: 取り込み 1 を取り除くと")) << refused.err;
    // Once the sale is gone the import comes out whole, and the import list is left with only its
    // header.
    Ok({"remove", "2"});
    Ok({"import", "--remove", "1"});
    EXPECT_EQ(Run({"list"}).out, "");
    EXPECT_EQ(Run({"--format=csv", "import", "--list"}).out, "id,at,format,entries\n");
    // Usage errors exit with 2: --list takes no argument, and --account can't be given with --map.
    EXPECT_EQ(Run({"import", "--list", "x"}).status, 2);
    EXPECT_EQ(Run({"import", "-", "--account", "特定", "--map", "a=b"}, rakuten).status, 2);

    Ok({"account", "add", "旧", "--kind", "withholding"});
    EXPECT_EQ(Run({"account", "rename", "旧", "楽天"}).out,
              "id=2 account=楽天 kind=withholding plan=-\n");
    Ok({"buy", "楽天", "6758", "10", "3000", "--date", "2025-06-02"});
    // An account with entries can't be removed, but it can be merged: its entries move into 特定, it
    // disappears, and the output shows the account merged into.
    EXPECT_EQ(Run({"account", "remove", "楽天"}).status, 1);
    EXPECT_EQ(Run({"account", "merge", "楽天", "特定"}).out,
              "id=1 account=特定 kind=withholding plan=-\n");
    EXPECT_EQ(Run({"--format=csv", "account", "list"}).out,
              "id,account,kind,plan\n1,特定,withholding,\n");
    // An account without entries can be removed; the default listing shows an empty plan as "-".
    Ok({"account", "add", "空", "--kind", "general"});
    Ok({"account", "remove", "空"});
    EXPECT_EQ(Run({"account", "list"}).out, "id=1 account=特定 kind=withholding plan=-\n");
}

// A NISA buy beyond the growth allowance is warned about when it is entered and imported, not
// only by year; the buys within it are not.
TEST_F(JournalCommand, NisaBuyOverTheAllowanceIsWarnedAboutWhenEntered) {
    // The warnings' excess implies a yearly growth allowance of 2,400,000; 1000 × 2000 = 2,000,000
    // is within it.
    Ok({"account", "add", "NISA", "--kind", "nisa"});
    const Outcome within = Run({"buy", "NISA", "7203", "1000", "2000", "--date", "2024-04-01"});
    EXPECT_EQ(within.err, "");
    // 200 × 2500 = 500,000 brings the year to 2,500,000, 100,000 over; the buy is still entered,
    // with status 0 and only a warning.
    const Outcome over = Run({"buy", "NISA", "6758", "200", "2500", "--date", "2024-04-02"});
    EXPECT_EQ(over.status, 0);
    EXPECT_EQ(over.err,
              "tesuro-journal: 口座 'NISA' の NISA 成長投資枠を超えた買付: 2024-04-02 6758 100000 "
              "円\n");
    // This buy comes after the allowance is spent, so all of its 10 × 8000 = 80,000 is over.
    const Outcome imported =
        Run({"--lang=en", "import", "-"},
            "kind,account,date,code,shares,price\nbuy,NISA,2024-05-01,9984,10,8000\n");
    EXPECT_EQ(imported.err,
              "tesuro-journal: a buy over the NISA growth allowance in account 'NISA': 2024-05-01 "
              "9984 80000 円\n");
}

// Status 2 marks a mistake in the command line, 1 a request the journal or its files reject.
TEST_F(JournalCommand, ExitStatusesAndMessages) {
    struct Row {
        std::vector<std::string> args;
        int status;
        const char* err;  // the start of standard error
    };
    EnterTaxOfficeExample();
    const Row rows[] = {
        {{"bogus"}, 2, "tesuro-journal: unknown command 'bogus'\nusage:"},
        {{}, 2, "tesuro-journal: no command"},
        {{"buy", "特定", "7203", "100", "800"}, 2, "tesuro-journal: --date is required"},
        {{"buy", "特定", "7203", "100"}, 2, "tesuro-journal: wrong number of arguments"},
        {{"list", "--colour", "x"}, 2, "tesuro-journal: unknown option '--colour'"},
        {{"account", "add", "x", "--kind", "cash"}, 2, "tesuro-journal: unknown account kind"},
        {{"plan", "特定", "7203", "100"}, 2, "tesuro-journal: plan needs --rate or --amount"},
        {{"return", "2024", "特定"}, 2, "tesuro-journal: return takes one year"},
        {{"return", "2024", "--include", "特定", "一般"},
         1,
         "tesuro-journal: 口座 '一般' はありません"},
        {{"buy", "一般", "7203", "100", "800", "--date", "2024-04-01"},
         1,
         "tesuro-journal: 口座 '一般' はありません\n"},
        {{"sell", "特定", "7203", "100", "8x0", "--date", "2024-04-01"},
         1,
         "tesuro-journal: '8x0'"},
        {{"buy", "特定", "7203", "100", "800", "--date", "2024-13-01"},
         1,
         "tesuro-journal: '2024-13-01' は日付ではありません\n"},
        {{"remove", "99"}, 1, "tesuro-journal: 記録 99 はありません\n"},
        {{"plan", "特定", "7203", "5000", "--rate", "10", "--date", "2024-09-02"},
         1,
         "tesuro-journal: 口座 '特定' の 7203 は 3000 株です"},
        {{"import", folder_.path().string()}, 1, "tesuro-journal: /"},
        {{"import", (std::string("/nonexistent/file.csv"))},
         1,
         "tesuro-journal: /nonexistent/file.csv を読み込めません\n"},
    };
    // A failing command must write nothing to standard output; the joined arguments only label a
    // failure.
    for (const Row& row : rows) {
        const Outcome o = Run(row.args);
        std::string joined;
        for (const std::string& a : row.args) {
            joined += a + " ";
        }
        EXPECT_EQ(o.status, row.status) << joined << o.err;
        EXPECT_TRUE(o.err.starts_with(row.err)) << joined << "\n" << o.err;
        EXPECT_EQ(o.out, "") << joined;
    }
    // Every entry of the example settles in 2024, so filtering by that year drops nothing.
    EXPECT_EQ(Run({"list", "--year", "2024"}).out.size(), Run({"list"}).out.size());
    EXPECT_EQ(Run({"--help"}).status, 0);
}

// --lang=en writes the messages in English, --lang=ja (or no --lang) in Japanese; the records
// stay as they are.
TEST_F(JournalCommand, MessagesInTheLanguageChosen) {
    EnterTaxOfficeExample();
    const std::pair<std::vector<std::string>, const char*> rows[] = {
        {{"buy", "一般", "7203", "100", "800", "--date", "2024-04-01"},
         "tesuro-journal: No account '一般'\n"},
        {{"sell", "特定", "7203", "100x", "800", "--date", "2024-04-01"},
         "tesuro-journal: The shares '100x' is not a whole number\n"},
        {{"year", "0"}, "tesuro-journal: The year '0' is not a year from 1 to 9999\n"},
        {{"plan", "特定", "7203", "5000", "--rate", "10", "--date", "2024-09-02"},
         "tesuro-journal: Account '特定' holds 3000 shares of 7203 (5000 cannot be sold)\n"},
        {{"import", "/nonexistent/file.csv"},
         "tesuro-journal: Cannot read /nonexistent/file.csv\n"},
        {{"buy", "特定", "7203", "100", "800", "--date", "2024-13-01"},
         "tesuro-journal: '2024-13-01' is not a date\n"},
        {{"remove", "99"}, "tesuro-journal: No entry 99\n"},
    };
    // Each command runs with --lang=en, with "--lang ja" and with no --lang; the last two must
    // give the same message, and status and output must not depend on the language.
    for (const auto& [args, english] : rows) {
        std::vector<std::string> inEnglish = {"--lang=en"};
        inEnglish.insert(inEnglish.end(), args.begin(), args.end());
        std::vector<std::string> inJapanese = {"--lang", "ja"};
        inJapanese.insert(inJapanese.end(), args.begin(), args.end());
        const Outcome en = Run(inEnglish);
        const Outcome ja = Run(inJapanese);
        EXPECT_EQ(en.err, english) << args[0];
        EXPECT_EQ(ja.err, Run(args).err) << args[0];
        EXPECT_EQ(en.status, ja.status) << args[0];
        EXPECT_EQ(en.out, ja.out) << args[0];
    }
    // An unknown language is a usage error, and so is --lang with no value after it.
    const Outcome unknown = Run({"--lang=fr", "list"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.starts_with("tesuro-journal: unknown language 'fr'\n")) << unknown.err;
    EXPECT_EQ(Run({"list", "--lang"}).status, 2);
}

// A file that exists but isn't a journal is refused with status 1 and left as it was.
TEST_F(JournalCommand, ForeignFileIsRefusedAndLeftAlone) {
    test_files::WriteText(file_, "kind,account\n");
    const Outcome o = Run({"account", "list"});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "tesuro-journal: " + file_ + " は Tesuro の取引記録ではありません\n");
    EXPECT_EQ(test_files::ReadText(file_), "kind,account\n");
}

TEST_F(JournalCommand, PlanOnTheTickGridAndNisaWarning) {
    Ok({"account", "add", "一般", "--kind", "general"});
    Ok({"buy", "一般", "7203", "100", "1000", "--date", "2024-04-01"});
    // 10 % of 100,000 after the 20.315 % estimate: a gain of 12,550.9... yen, 1,126 yen.
    const Outcome plan = Run({"--format=json", "plan", "一般", "7203", "100", "--rate", "10",
                              "--date", "2024-06-03", "--tick", "1"});
    ASSERT_EQ(plan.status, 0) << plan.err;
    // With no fees the break-even price is the 1000 paid per share. With --tick 1 any whole yen is
    // allowed: at 1125 the 12,500 gain keeps about 9,961 after 20.315 % tax, short of the 10,000
    // wanted, while at 1126 the 12,600 gain keeps about 10,040.
    EXPECT_NE(plan.out.find("\"break_even\":\"1000\""), std::string::npos) << plan.out;
    EXPECT_NE(plan.out.find("\"price\":\"1126\""), std::string::npos) << plan.out;

    Ok({"account", "add", "NISA", "--kind", "nisa"});
    // 2000 × 1250 = 2,500,000, 100,000 over the 2,400,000 allowance.
    Ok({"buy", "NISA", "7203", "2000", "1250", "--date", "2024-04-01"});
    const Outcome year = Run({"--format=csv", "year", "2024"});
    EXPECT_EQ(year.status, 0);
    // After the zero net, dividends and taxes: 2,500,000 of the allowance used and 0 left,
    // 2,500,000 of the lifetime limit used and 9,500,000 left, and 100,000 over. The year command
    // repeats the warning on standard error.
    EXPECT_NE(year.out.find("NISA,nisa,2024,0,0,0,0,2500000,0,2500000,9500000,100000"),
              std::string::npos)
        << year.out;
    EXPECT_NE(year.err.find("NISA 成長投資枠を超えた買付: 2024-04-01 7203 100000 円"),
              std::string::npos)
        << year.err;
}

// A damaged file is refused by every command that would write to it, with the message a read
// of it gets, and left byte for byte as it was, with nothing beside it.
TEST_F(JournalCommand, DamagedFileIsNeverWritten) {
    EnterTaxOfficeExample();
    std::string csv = "kind,account,date,code,shares,price\n";
    // 3000 buys over codes 9100 to 9149 at prices 1000 to 3999, far more entries than the example
    // alone.
    for (int i = 0; i < 3000; ++i) {
        csv += "buy,特定,2024-09-02,9" + std::to_string(100 + i % 50) + ",100," +
               std::to_string(1000 + i) + "\n";
    }
    ASSERT_EQ(Run({"import", "-"}, csv).status, 0);
    journal_test::DamageALeafOfTheEntries(file_);
    const std::string before = test_files::ReadText(file_);
    const std::string damaged = "tesuro-journal: " + file_ + " は壊れています\n";
    const std::string importFile = (folder_.path() / "more.csv").string();
    test_files::WriteText(importFile,
                          "kind,account,date,code,shares,price\n"
                          "buy,特定,2024-10-01,7203,100,900\n");
    // Writes of every kind, removals of an early and a late entry, an import from a file, and a
    // plain read.
    const std::vector<std::vector<std::string>> commands = {
        {"account", "add", "一般", "--kind", "general"},
        {"buy", "特定", "7203", "100", "800", "--date", "2024-10-01"},
        {"sell", "特定", "7203", "100", "900", "--date", "2024-10-01"},
        {"split", "特定", "7203", "1:2", "--date", "2024-10-01"},
        {"dividend", "特定", "7203", "1000", "--date", "2024-10-01"},
        {"remove", "1"},
        {"remove", "2000"},
        {"import", importFile},
        {"list"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command.front() + " " + command.back());
        const Outcome o = Run(command);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, damaged);
        EXPECT_EQ(o.out, "");
        EXPECT_TRUE(test_files::ReadText(file_) == before);
        // The folder holds exactly two files, the journal and more.csv, so no other file may be
        // left beside the journal.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                                std::filesystem::directory_iterator()),
                  2)
            << "the journal and the file to import, nothing else";
    }
}

}  // namespace
}  // namespace tesuro
