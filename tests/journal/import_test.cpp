// Importing Tesuro's CSV and the brokers' CP932 trade histories: every format read by column
// name, a file imported twice adds nothing, and one bad row keeps the whole file out.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/error.h"
#include "journal/import_file.h"
#include "journal/tesuro_csv.h"
#include "journal/year_sheet.h"
#include "tests/journal/journal_support.h"

namespace tesuro::journal_test {
namespace {

namespace fs = std::filesystem;
using test_files::TempFolder;

// Runs an import and returns the message of the error it throws, or an empty string when the
// import succeeds, so tests can search the message for the pieces they expect.
std::string FailureOf(Journal& journal, const std::string& bytes,
                      const std::optional<std::string>& account = std::nullopt) {
    try {
        ImportFile(journal, bytes, account);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

// 楽天証券: 28 columns, Shift_JIS, thousands commas, dates without leading zeros. The fee is
// 1,000 yen with 100 yen of tax on the buy: 2,800 x 100 + 1,100 = 281,100.
const std::string kRakuten =
    "約定日,受渡日,銘柄コード,銘柄名,市場名称,口座区分,取引区分,売買区分,信用区分,弁済期限,"
    "数量［株］,単価［円］,手数料［円］,税金等［円］,諸費用［円］,税区分,受渡金額［円］,建約定日,"
    "建単価［円］,建手数料［円］,建手数料消費税［円］,金利（支払）〔円〕,金利（受取）〔円〕,"
    "逆日歩／特別空売り料（支払）〔円〕,逆日歩（受取）〔円〕,貸株料,事務管理費〔円〕（税抜）,"
    "名義書換料〔円〕（税抜）\r\n"
    "\"2025/5/16\",\"2025/5/"
    "20\",\"7203\",\"トヨタ自動車\",\"東証\",\"特定\",\"現物\",\"買付\",\"-\","
    "\"-\",\"100\",\"2,800\",\"1,000\",\"100\",\"0\",\"源徴あり\",\"281,100\",\"-\",\"-\",\"-\",\"-"
    "\","
    "\"-\",\"-\",\"-\",\"-\",\"-\",\"-\",\"-\"\r\n"
    "\"2025/6/2\",\"2025/6/"
    "4\",\"7203\",\"トヨタ自動車\",\"東証\",\"特定\",\"現物\",\"売付\",\"-\",\"-\","
    "\"50\",\"3,000\",\"500\",\"50\",\"0\",\"源徴あり\",\"149,450\",\"-\",\"-\",\"-\",\"-\",\"-\","
    "\"-\","
    "\"-\",\"-\",\"-\",\"-\",\"-\"\r\n"
    "\"2025/6/3\",\"2025/6/5\",\"9984\",\"ソフトバンクグループ\",\"東証\",\"特定\",\"信用新規\","
    "\"買建\",\"制度\",\"6ヶ月\",\"100\",\"8,000\",\"0\",\"0\",\"0\",\"-\",\"0\",\"-\",\"-\",\"-\","
    "\"-\","
    "\"-\",\"-\",\"-\",\"-\",\"-\",\"-\",\"-\"\r\n"
    "\"2025/6/4\",\"2025/6/"
    "4\",\"1306\",\"ＴＯＰＩＸ連動型\",\"-\",\"特定\",\"現物\",\"入庫\",\"-\",\"-\","
    "\"10\",\"0\",\"0\",\"0\",\"0\",\"-\",\"0\",\"-\",\"-\",\"-\",\"-\",\"-\",\"-\",\"-\",\"-\",\"-"
    "\",\"-\",\"-\"\r\n";

// SBI証券: comment lines, then the header starting with 約定日. The sale's 税額 is a tax
// withheld on the gain, not the fee's: 2,000 x 200 - 535 - 8,000 = 391,465.
const std::string kSbi =
    "約定履歴照会\r\n"
    "\"期間指定\",\"2024/01/01～2024/12/31\"\r\n"
    "\r\n"
    "約定日,銘柄,銘柄コード,市場,取引,期限,預り,課税,約定数量,約定単価,手数料/諸経費等,税額,"
    "受渡日,受渡金額/決済損益\r\n"
    "\"2024/03/01\",\"ソニーグループ\",\"6758\",\"東証\",\"株式現物買\",\"--\",\"特定\",\"申告\","
    "\"200\",\"1,500\",\"535\",\"53\",\"2024/03/05\",\"300,588\"\r\n"
    "\"2024/09/02\",\"ソニーグループ\",\"6758\",\"東証\",\"株式現物売\",\"--\",\"特定\",\"申告\","
    "\"200\",\"2,000\",\"535\",\"8,000\",\"2024/09/04\",\"391,465\"\r\n"
    "\"2024/09/03\",\"ｅＭＡＸＩＳ\",\"--\",\"--\",\"投信金額買付\",\"--\",\"NISA(つ)\",\"--\","
    "\"10000\",\"1\",\"0\",\"0\",\"2024/09/05\",\"10,000\"\r\n";

// 岡三: a title line, then the header after seven lines; the published sample row.
const std::string kOkasan =
    "株式約定履歴\r\n"
    "口座番号,123-456789\r\n"
    "お名前,テスト　太郎\r\n"
    "期間,2020/07/01～2020/07/31\r\n"
    "\r\n"
    "件数,2\r\n"
    "\r\n"
    "\r\n"
    "約定日,銘柄コード,銘柄名,市場,取引区分,預り,課税,約定数量,約定単価,手数料/諸経費等,税額,"
    "受渡日,受渡金額,決済損益\r\n"
    "2020/07/01,1458,楽天ＥＴＦ－日経レバレッジ,東証,現物買,特定,,50,10830,632,63,2020/07/03,"
    "542195,542195\r\n"
    "2020/07/02,1458,楽天ＥＴＦ－日経レバレッジ,東証,信用新規買,特定,,50,10900,0,0,2020/07/06,"
    "0,0\r\n";

// One broker file with the format it should be detected as, the account the import should create,
// and how many rows it adds and skips. text refers to a namespace-scope constant, so the reference
// stays valid.
struct BrokerRow {
    const char* name;
    const std::string& text;
    const char* format;
    const char* account;
    int added;
    int skipped;
};

class Import : public ::testing::Test {
  protected:
    TempFolder folder_;
    // folder_ is declared before journal_, so it is constructed first and its path exists when the
    // journal opens there. Each test gets a fresh journal.
    Journal journal_{folder_.path() / "journal.db"};
};

TEST_F(Import, EachBrokersCp932FileByItsColumns) {
    // All three files go into one journal. kRakuten adds its buy and sale and skips the margin and
    // transfer rows, kSbi skips its fund, and kOkasan skips its margin buy: 5 entries in all.
    const BrokerRow rows[] = {
        {"rakuten", kRakuten, "rakuten", "楽天証券 特定", 2, 2},
        {"sbi", kSbi, "sbi", "SBI証券 特定", 2, 1},
        {"okasan", kOkasan, "okasan", "岡三 特定", 1, 1},
    };
    for (const BrokerRow& row : rows) {
        const ImportReport report = ImportFile(journal_, Cp932(row.text), std::nullopt);
        EXPECT_EQ(report.format, row.format);
        EXPECT_EQ(report.outcome.added, row.added) << row.name;
        EXPECT_EQ(int(report.skipped.size()), row.skipped) << row.name;
        const std::optional<Account> account = journal_.AccountNamed(row.account);
        ASSERT_TRUE(account) << row.name;
        // Each file's 特定 rows make a withholding account, even kSbi's, whose 課税 cell says 申告.
        EXPECT_EQ(account->kind, AccountKind::kWithholding) << row.name;
    }
    // Entries come back in trade-date order, not import order: kOkasan's 2020 row is entries[0],
    // kSbi's 2024 sale is entries[2] and kRakuten's 2025 buy is entries[3].
    const std::vector<Entry> entries = journal_.Entries();
    ASSERT_EQ(entries.size(), 5u);
    // The published 岡三 row: 63 is the fee's tax.
    EXPECT_EQ(entries[0].code, "1458");
    EXPECT_EQ(entries[0].name, "楽天ＥＴＦ－日経レバレッジ");
    EXPECT_EQ(DateText(entries[0].settle), "2020-07-03");
    EXPECT_EQ(entries[0].price, Money::FromYen(10830));
    // The delivered amount checks out: 50 × 10,830 = 541,500, plus 632 and 63, is 542,195.
    EXPECT_EQ(entries[0].fee, 632);
    EXPECT_EQ(entries[0].feeTax, 63);
    // SBI's sale: the 8,000 yen withheld is no cost of the sale.
    EXPECT_EQ(entries[2].kind, EntryKind::kSell);
    // By contrast the buy's 税額 of 53 is fee tax: 200 × 1,500 + 535 + 53 = 300,588.
    EXPECT_EQ(entries[2].fee, 535);
    EXPECT_EQ(entries[2].feeTax, 0);
    // 楽天's buy with thousands commas and unpadded dates.
    EXPECT_EQ(DateText(entries[3].date), "2025-05-16");
    EXPECT_EQ(entries[3].price, Money::FromYen(2800));
    EXPECT_EQ(entries[3].fee, 1000);
    EXPECT_EQ(entries[3].feeTax, 100);
}

TEST_F(Import, SameFileAgainAddsNothingButAnotherIdenticalRowIsAdded) {
    const std::string file = Cp932(kOkasan);
    // kOkasan adds one entry and skips its margin row, so the second import finds that one entry
    // already there.
    EXPECT_EQ(ImportFile(journal_, file, std::nullopt).outcome.added, 1);
    const ImportReport again = ImportFile(journal_, file, std::nullopt);
    EXPECT_EQ(again.outcome.added, 0);
    EXPECT_EQ(again.outcome.alreadyThere, 1);

    // Two identical trades on one day are two trades: the second copy is new.
    const std::string csv =
        "kind,account,account_kind,date,code,shares,price,fee,fee_tax\n"
        "buy,一般,general,2024-06-03,7203,100,2500,0,0\n"
        "buy,一般,general,2024-06-03,7203,100,2500,0,0\n";
    // Duplicates are matched by count: two identical rows add two entries, and importing the same
    // two again finds both already there.
    EXPECT_EQ(ImportFile(journal_, csv, std::nullopt).outcome.added, 2);
    EXPECT_EQ(ImportFile(journal_, csv, std::nullopt).outcome.added, 0);
    const std::string three = csv + "buy,一般,general,2024-06-03,7203,100,2500,0,0\n";
    // A dry run counts the same and writes nothing.
    const ParsedFile parsed = ParseImportFile(three, std::nullopt);
    // The true argument makes this a dry run. With two copies stored, the third copy in three is
    // the only one counted as added.
    const ImportOutcome preview = journal_.Import(parsed.rows, true);
    EXPECT_EQ(preview.added, 1);
    EXPECT_EQ(preview.alreadyThere, 2);
    // Still 3, the kOkasan entry and the two buys, so the dry run wrote nothing.
    EXPECT_EQ(journal_.Entries().size(), 3u);
    EXPECT_EQ(ImportFile(journal_, three, std::nullopt).outcome.added, 1);
    EXPECT_EQ(journal_.Entries().size(), 4u);
}

TEST_F(Import, BadRowsKeepTheWholeFileOutAndAreEachNamedByLine) {
    const std::string csv =
        "code,kind,date,account,account_kind,shares,price\n"  // any column order
        "7203,buy,2024-06-03,一般,general,100,2500\n"
        "7203,buy,2024-02-30,一般,general,100,2500\n"
        "7203,hold,2024-06-03,一般,general,100,2500\n"
        "\"72\n03\",buy,2024-06-03,一般,general,x,2500\n"
        "7203,sell,2024-06-04,一般,general,100,2600\n";
    const std::string message = FailureOf(journal_, csv);
    EXPECT_NE(message.find("何も追加していません"), std::string::npos) << message;
    EXPECT_NE(message.find("3 行目: '2024-02-30' は日付ではありません"), std::string::npos)
        << message;
    EXPECT_NE(message.find("4 行目:"), std::string::npos) << message;
    EXPECT_NE(message.find("5 行目: 列 shares の 'x'"), std::string::npos) << message;
    EXPECT_EQ(message.find("2 行目"), std::string::npos) << message;
    EXPECT_EQ(message.find("7 行目"), std::string::npos) << message;
    EXPECT_TRUE(journal_.Entries().empty());
    EXPECT_TRUE(journal_.Accounts().empty());  // nor the account the good rows would make

    // A broker's row whose delivered amount adds up under no reading is reported, not guessed.
    std::string okasan = kOkasan;
    // The 13 characters of the two amount cells become 542000, which no reading reaches: 50 ×
    // 10,830 = 541,500, plus 632 is 542,132, and plus 63 more is 542,195.
    okasan.replace(okasan.find("542195,542195"), 13, "542000,542000");
    const std::string broker = FailureOf(journal_, Cp932(okasan));
    EXPECT_NE(broker.find("10 行目: 受渡金額 542000"), std::string::npos) << broker;
    // A sale that would sell more than is held is a row error too, but of the ledger: it is
    // found when the figures are derived, not at import.
}

TEST_F(Import, MissingColumnsAreNamed) {
    std::string rakuten = kRakuten;
    // The first match is in the header, so only the header cell is renamed and the rows keep their
    // cells.
    rakuten.replace(rakuten.find("受渡金額［円］"), std::string("受渡金額［円］").size(), "受渡");
    EXPECT_NE(FailureOf(journal_, Cp932(rakuten)).find("列 受渡金額［円］ がありません"),
              std::string::npos);
    EXPECT_NE(FailureOf(journal_, "kind,account,code\nbuy,a,1\n").find("列 'date' がありません"),
              std::string::npos);
    // A header that fits no known format is refused with a message saying it is not Tesuro's CSV
    // either.
    EXPECT_NE(FailureOf(journal_, Cp932("取引日,銘柄\n")).find("Tesuro の CSV でも"),
              std::string::npos);
    // A first line that does not decode must still be reported by its line number.
    EXPECT_NE(FailureOf(journal_, "\x82\xa0\xff\xff\n").find("1 行目"), std::string::npos);
}

TEST_F(Import, AccountOptionTakesEveryRowAndNisaIsKnownByItsName) {
    std::string sbi = kSbi;
    // Every quoted 特定 cell becomes NISA, so both stock rows are marked as held in a NISA account.
    for (std::size_t at; (at = sbi.find("\"特定\"")) != std::string::npos;) {
        sbi.replace(at, std::string("\"特定\"").size(), "\"NISA\"");
    }
    journal_.AddAccount("SBI", AccountKind::kGeneral, "");
    // With an account given, every row goes into that existing account whatever its own cell says,
    // so no second account is created.
    EXPECT_EQ(ImportFile(journal_, Cp932(sbi), std::string("SBI")).outcome.added, 2);
    EXPECT_EQ(journal_.Accounts().size(), 1u);

    TempFolder other;
    Journal fresh(other.path() / "j.db");
    // Without one, the account is created from the file's broker and its 預り cell, and the NISA in
    // the name gives it the NISA kind.
    ImportFile(fresh, Cp932(sbi), std::nullopt);
    ASSERT_TRUE(fresh.AccountNamed("SBI証券 NISA"));
    EXPECT_EQ(fresh.AccountNamed("SBI証券 NISA")->kind, AccountKind::kNisa);
}

TEST_F(Import, AccountKindFollowsTheBrokersAccountColumn) {
    struct Row {
        const char* account;
        const char* taxKind;
        const char* name;
        AccountKind kind;
    };
    const Row rows[] = {
        {"特定", "源徴あり", "楽天証券 特定", AccountKind::kWithholding},
        {"特定", "源徴なし", "楽天証券 特定", AccountKind::kSpecified},
        {"一般", "-", "楽天証券 一般", AccountKind::kGeneral},
        {"NISA成長投資枠", "-", "楽天証券 NISA成長投資枠", AccountKind::kNisa},
    };
    for (const Row& row : rows) {
        std::string rakuten = kRakuten;
        // For each case, both the 口座区分 cells and the 源徴あり tax cells of the rows are rewritten.
        for (const std::string_view from : {"\"特定\"", "\"源徴あり\""}) {
            const std::string to =
                std::string("\"") + (from == "\"特定\"" ? row.account : row.taxKind) + "\"";
            for (std::size_t at = 0; (at = rakuten.find(from, at)) != std::string::npos;
                 at += to.size()) {
                rakuten.replace(at, from.size(), to);
            }
        }
        TempFolder folder;
        Journal journal(folder.path() / "journal.db");
        ImportFile(journal, Cp932(rakuten), std::nullopt);
        const std::optional<Account> account = journal.AccountNamed(row.name);
        ASSERT_TRUE(account) << row.name;
        EXPECT_EQ(account->kind, row.kind) << row.name;
    }
}

TEST_F(Import, ExportReadsBackToTheSameEntries) {
    // A name with a quote and a comma tests the export's CSV quoting. The third argument is the
    // account's fee plan.
    journal_.AddAccount("特定 \"A\", 1", AccountKind::kWithholding, "100000:100;*:500");
    journal_.AddAccount("一般", AccountKind::kGeneral, "");
    EntryDraft buy = Trade("特定 \"A\", 1", EntryKind::kBuy, "2024-06-03", 100, 2500);
    buy.name = "トヨタ, 自動車";
    buy.memo = "line one\nline two";
    journal_.Add(buy);  // the plan's fee: 500 yen and 50 yen of tax
    EntryDraft tenth = Trade("一般", EntryKind::kSell, "2024-06-05", 3, 0, "1306");
    // Raw units are ten-thousandths of a yen: 2,500.5 × 10,000 = 25,005,000.
    tenth.price = Money::FromRaw(25005000);  // 2500.5 yen
    tenth.fee = 10;
    // The buy of 3 is added before the sale, so the 3 shares sold are already held when the sale
    // is added.
    journal_.Add(Trade("一般", EntryKind::kBuy, "2024-06-04", 3, 2400, "1306"));
    journal_.Add(tenth);
    EntryDraft split = Trade("一般", EntryKind::kSplit, "2024-07-01", 0, 0, "1306");
    split.ratioOld = 1;
    split.ratioNew = 3;
    journal_.Add(split);
    EntryDraft dividend = Trade("特定 \"A\", 1", EntryKind::kDividend, "2024-06-28", 0, 0);
    dividend.amount = 1000;
    journal_.Add(dividend);

    // Entries come back in date order: buy 06-03, buy 06-04, sale 06-05, the dividend of 06-28 at
    // index 3, and the split of 07-01 last.
    const std::vector<Entry> before = journal_.Entries();
    EXPECT_EQ(before[0].fee, 500);
    EXPECT_EQ(before[0].feeTax, 50);
    EXPECT_EQ(before.back().kind, EntryKind::kSplit);
    EXPECT_EQ(before[3].national, 153);  // 1,000 x 15.315 %, truncated
    EXPECT_EQ(before[3].local, 50);
    const std::string csv = TesuroCsvOf(before, journal_.Accounts());

    // Re-importing the export into its own journal adds nothing, because every row matches an
    // entry already there.
    EXPECT_EQ(ImportFile(journal_, csv, std::nullopt).outcome.added, 0);
    TempFolder other;
    Journal copy(other.path() / "copy.db");
    EXPECT_EQ(ImportFile(copy, csv, std::nullopt).outcome.added, 5);
    std::vector<Entry> after = copy.Entries();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        Entry expected = before[i];
        // Ids and account references belong to each journal, so they are taken from the copy
        // before the rest is compared.
        expected.id = after[i].id;
        expected.account = after[i].account;
        EXPECT_EQ(after[i], expected) << i;
    }
    EXPECT_EQ(TesuroCsvOf(after, copy.Accounts()).substr(csv.find('\n')),
              csv.substr(csv.find('\n')));
}

// Cells a spreadsheet would run are written inert by the export and the year sheet, numbers
// stay numbers, and the import reads every such cell back as it was.
TEST_F(Import, FormulaCellsAreExportedInertAndImportedBackAsTheyWere) {
    // The account name, code, stock names and memos each start with a character a spreadsheet
    // treats as a formula or control. The last memo is already quoted.
    const std::string account = "=cmd|' /C calc'!A0";
    journal_.AddAccount(account, AccountKind::kGeneral, "");
    EntryDraft buy =
        Trade(account, EntryKind::kBuy, "2024-06-03", 100, 2500, "=HYPERLINK(\"http://x\",\"c\")");
    buy.name = "@SUM(A1)";
    buy.memo = "\tleading tab";
    journal_.Add(buy);
    EntryDraft sale = Trade(account, EntryKind::kSell, "2024-06-04", 100, 2000, buy.code);
    sale.name = "-1+1";
    sale.memo = "'=already quoted";
    journal_.Add(sale);
    const std::vector<Entry> before = journal_.Entries();
    const std::string csv = TesuroCsvOf(before, journal_.Accounts());
    // Cells are checked after CSV parsing, so a quoted cell is judged by its content. A leading
    // minus is allowed only before a digit, so negative numbers stay numbers while -1+1 cannot
    // pass.
    for (const CsvRecord& record : ReadCsv(csv)) {
        for (const std::string& cell : record.cells) {
            EXPECT_TRUE(cell.empty() ||
                        std::string_view("=+@\t\r").find(cell.front()) == std::string::npos)
                << cell;
            EXPECT_FALSE(cell.starts_with('-') && cell.size() > 1 && !std::isdigit(cell[1]))
                << cell;
        }
    }
    // The code holds commas and quotes, so its cell is CSV-quoted and the added apostrophe sits
    // inside the quotes.
    EXPECT_NE(csv.find(",\"'=HYPERLINK("), std::string::npos) << csv;
    // A text that already starts with an apostrophe before = gets one more, so the import can take
    // one off and give it back unchanged.
    EXPECT_NE(csv.find("''=already quoted"), std::string::npos) << csv;

    TempFolder other;
    Journal copy(other.path() / "copy.db");
    EXPECT_EQ(ImportFile(copy, csv, std::nullopt).outcome.added, 2);
    ASSERT_TRUE(copy.AccountNamed(account));
    const std::vector<Entry> after = copy.Entries();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        Entry expected = before[i];
        expected.id = after[i].id;
        expected.account = after[i].account;
        EXPECT_EQ(after[i], expected) << i;
    }
    // Unlike the round trip above, the whole export must match here, header included.
    EXPECT_EQ(TesuroCsvOf(after, copy.Accounts()), csv);

    // The account's cell is made inert in the 2024 year sheet too. The 100 shares bought at 2,500
    // and sold at 2,000 lose 50,000 yen, which is the -50000 in its row.
    const std::string sheet = YearSheetCsv(YearSheet(before, journal_.Accounts(), 2024), 2024);
    EXPECT_NE(sheet.find("\n'=cmd|' /C calc'!A0,general,2024,0,50000,-50000,"), std::string::npos)
        << sheet;
}

// A row of 楽天証券's history; the columns after 受渡金額 are all "-".
std::string RakutenRow(const char* date, const char* code, const char* trade, const char* buySell,
                       const char* margin, const char* shares, const char* price, const char* fee,
                       const char* tax, const char* delivered) {
    // Every cell is quoted and the trade date doubles as the settlement date. The 17 cells up to
    // 受渡金額 plus 11 dashes make the header's 28 columns.
    std::string row = std::string("\"") + date + "\",\"" + date + "\",\"" + code +
                      "\",\"銘柄\",\"東証\",\"特定\",\"" + trade + "\",\"" + buySell + "\",\"" +
                      margin + "\",\"-\",\"" + shares + "\",\"" + price + "\",\"" + fee + "\",\"" +
                      tax + "\",\"0\",\"源徴あり\",\"" + delivered + "\"";
    for (int c = 0; c < 11; ++c) {
        row += ",\"-\"";
    }
    return row + "\r\n";
}

// The preview tells each row of the file apart by its line: to add, in the journal already,
// skipped with its reason, or in error; it writes nothing, and a fault of the ledger puts the
// rows that cause it in error.
TEST_F(Import, PreviewTellsEveryRowByLine) {
    const std::string header = kRakuten.substr(0, kRakuten.find("\r\n") + 2);
    const std::string held =
        RakutenRow("2025/5/16", "7203", "現物", "買付", "-", "100", "2,800", "0", "0", "280,000");
    // The first row is imported beforehand so the preview finds it already there.
    ImportFile(journal_, Cp932(header + held), std::nullopt);
    const std::string file =
        header + held +
        RakutenRow("2025/6/2", "7203", "現物", "売付", "-", "50", "3,000", "0", "0", "150,000") +
        RakutenRow("2025/6/3", "9984", "信用新規", "買建", "制度", "100", "8,000", "0", "0", "0") +
        RakutenRow("2025/6/4", "1306", "現物", "入庫", "-", "10", "0", "0", "0", "0") +
        RakutenRow("2025/6/5", "7203", "現物", "売付", "-", "10", "3,000", "0", "0", "1") +
        RakutenRow("2025/6/9", "7203", "現物", "買付", "-", "x", "3,000", "0", "0", "0");
    const ParsedFile parsed = ParseImportFile(Cp932(file), std::nullopt);
    ASSERT_EQ(parsed.rows.size(), 2u);
    const ImportOutcome outcome = journal_.PreviewImport(parsed.rows);
    ASSERT_EQ(outcome.rows.size(), 2u);
    EXPECT_EQ(parsed.rows[0].line, 2);
    EXPECT_EQ(outcome.rows[0].state, ImportState::kAlreadyThere);
    EXPECT_EQ(parsed.rows[1].line, 3);
    EXPECT_EQ(outcome.rows[1].state, ImportState::kAdd);
    EXPECT_EQ(outcome.added, 1);
    EXPECT_EQ(outcome.alreadyThere, 1);

    const struct {
        int line;
        SkipReason reason;
        const char* trade;
        const char* code;
    } skipped[] = {{4, SkipReason::kMargin, "買建", "9984"},
                   {5, SkipReason::kTransfer, "入庫", "1306"}};
    ASSERT_EQ(parsed.skipped.size(), std::size(skipped));
    for (std::size_t s = 0; s < std::size(skipped); ++s) {
        EXPECT_EQ(parsed.skipped[s].line, skipped[s].line);
        EXPECT_EQ(parsed.skipped[s].reason, skipped[s].reason) << skipped[s].line;
        EXPECT_EQ(parsed.skipped[s].trade, skipped[s].trade);
        EXPECT_EQ(parsed.skipped[s].code, skipped[s].code);
    }
    ASSERT_EQ(parsed.failures.size(), 2u);
    EXPECT_EQ(parsed.failures[0].line, 6);
    // The failure keeps the date as written in the file, not as a parsed date.
    EXPECT_EQ(parsed.failures[0].date, "2025/6/5");
    EXPECT_NE(std::string(RowError(parsed.failures[0]).what()).find("6 行目: 受渡金額 1 が"),
              std::string::npos)
        << RowError(parsed.failures[0]).what();
    EXPECT_EQ(parsed.failures[1].line, 7);
    EXPECT_NE(std::string(parsed.failures[1].error.what()).find("'x'"), std::string::npos);
    EXPECT_EQ(journal_.Entries().size(), 1u);
    const ParsedFile sbi = ParseImportFile(Cp932(kSbi), std::nullopt);
    ASSERT_EQ(sbi.skipped.size(), 1u);
    EXPECT_EQ(sbi.skipped[0].line, 7);
    EXPECT_EQ(sbi.skipped[0].reason, SkipReason::kFund);

    // Selling more than is held: the rows adding to that issue are in error, the others not;
    // the import itself refuses the same rows.
    std::vector<ImportRow> rows = parsed.rows;
    rows.push_back(rows[1]);
    rows.back().line = 9;
    rows.back().draft.shares = 60;
    rows.push_back(rows[0]);
    rows.back().line = 10;
    rows.back().draft.code = "6758";
    rows.push_back(rows[0]);
    rows.back().line = 11;
    rows.back().draft.account = "どこにもない";
    rows.back().draft.accountKind.reset();
    const ImportOutcome faulty = journal_.PreviewImport(rows);
    const ImportState states[] = {ImportState::kAlreadyThere, ImportState::kAdd, ImportState::kAdd,
                                  ImportState::kAdd, ImportState::kError};
    ASSERT_EQ(faulty.rows.size(), std::size(states));
    for (std::size_t r = 0; r < std::size(states); ++r) {
        EXPECT_EQ(faulty.rows[r].state, states[r]) << rows[r].line;
    }
    ASSERT_TRUE(faulty.rows[4].error);
    EXPECT_NE(std::string(faulty.rows[4].error->what()).find("どこにもない"), std::string::npos);
    rows.pop_back();
    const ImportOutcome oversold = journal_.PreviewImport(rows);
    const ImportState oversoldStates[] = {ImportState::kAlreadyThere, ImportState::kError,
                                          ImportState::kError, ImportState::kAdd};
    for (std::size_t r = 0; r < std::size(oversoldStates); ++r) {
        EXPECT_EQ(oversold.rows[r].state, oversoldStates[r]) << rows[r].line;
    }
    EXPECT_EQ(oversold.added, 1);
    ASSERT_TRUE(oversold.rows[2].error);
    EXPECT_NE(std::string(oversold.rows[2].error->what()).find("7203"), std::string::npos);
    // The real import refuses the same rows and leaves the journal with its one entry.
    EXPECT_THROW(journal_.Import(rows), Error);
    EXPECT_EQ(journal_.Entries().size(), 1u);
}

}  // namespace
}  // namespace tesuro::journal_test
