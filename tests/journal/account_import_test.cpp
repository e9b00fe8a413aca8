// The journal as the user's own books: a file's accounts sent into the user's accounts and
// remembered, an import kept whole and taken out whole, accounts renamed, merged and removed.
#include <gtest/gtest.h>

#include <string>

#include "engine/error.h"
#include "journal/import_file.h"
#include "tests/journal/journal_support.h"

namespace tesuro::journal_test {
namespace {

using test_files::TempFolder;

const std::string kHeader =
    "約定日,受渡日,銘柄コード,銘柄名,口座区分,取引区分,売買区分,信用区分,数量［株］,単価［円］,"
    "手数料［円］,税金等［円］,諸費用［円］,税区分,受渡金額［円］\n";

std::string Row(const std::string& date, const std::string& settle, const std::string& account,
                const std::string& buySell, const std::string& shares, const std::string& price,
                const std::string& delivered) {
    return date + "," + settle + ",7203,トヨタ," + account + ",現物," + buySell + ",-," + shares +
           "," + price + ",0,0,0,源徴あり," + delivered + "\n";
}

std::string Message(const std::function<void()>& change) {
    try {
        change();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

class Books : public ::testing::Test {
  protected:
    TempFolder folder_;
    Journal journal_{folder_.path() / "journal.db"};
};

// One withholding account, not two: the broker's 特定 goes into the user's own 特定, and the
// next file of the broker goes there without being told again.
TEST_F(Books, FileAccountsGoWhereTheUserSaysAndTheChoiceIsRemembered) {
    journal_.AddAccount("特定", AccountKind::kWithholding, "");
    const std::string first =
        Cp932(kHeader + Row("2025/5/16", "2025/5/20", "特定", "買付", "100", "2800", "280000") +
              Row("2025/5/16", "2025/5/20", "NISA成長投資枠", "買付", "100", "2800", "280000"));
    ParsedFile parsed = ParseImportFile(first, std::nullopt);
    const ImportSource source = MapAccounts(
        journal_, parsed, {{"楽天証券 特定", "特定"}, {"楽天証券 NISA成長投資枠", "NISA"}});
    EXPECT_EQ(parsed.rows[0].draft.account, "特定");
    EXPECT_EQ(parsed.rows[0].fileAccount, "楽天証券 特定");
    EXPECT_EQ(parsed.rows[1].draft.account, "NISA");
    EXPECT_EQ(source.accounts.size(), 2u);
    EXPECT_TRUE(journal_.Accounts().size() == 1u);  // mapping alone writes nothing

    EXPECT_NE(Message([&] {
                  ImportFile(journal_, first, std::nullopt, {{"楽天証券 特別", "特定"}});
              }).find("ファイルに口座 '楽天証券 特別' の行はありません"),
              std::string::npos);
    EXPECT_EQ(ImportFile(journal_, first, std::nullopt,
                         {{"楽天証券 特定", "特定"}, {"楽天証券 NISA成長投資枠", "NISA"}})
                  .outcome.added,
              2);
    ASSERT_EQ(journal_.Accounts().size(), 2u);  // 特定, and the new NISA of the row's kind
    EXPECT_EQ(journal_.AccountNamed("NISA")->kind, AccountKind::kNisa);
    EXPECT_FALSE(journal_.AccountNamed("楽天証券 特定"));

    const std::string next =
        Cp932(kHeader + Row("2025/6/2", "2025/6/4", "特定", "売付", "50", "3000", "150000"));
    EXPECT_EQ(ImportFile(journal_, next, std::nullopt).outcome.added, 1);
    EXPECT_EQ(journal_.Accounts().size(), 2u);
    EXPECT_EQ(journal_.Entries().back().account, journal_.AccountNamed("特定")->id);
    // Another format's account of the same words is not sent by the broker's choice.
    EXPECT_FALSE(journal_.RememberedAccount("sbi", "楽天証券 特定"));
    // A renamed account takes its remembered choices with it.
    journal_.RenameAccount("特定", "特定口座");
    EXPECT_EQ(journal_.RememberedAccount("rakuten", "楽天証券 特定"), "特定口座");
}

// An import is one change: taken out whole, unless a later entry relies on what it added.
TEST_F(Books, AnImportIsRemovedWholeUnlessALaterEntryReliesOnIt) {
    const std::string buys =
        Cp932(kHeader + Row("2025/5/16", "2025/5/20", "特定", "買付", "100", "2800", "280000") +
              Row("2025/5/19", "2025/5/21", "特定", "買付", "100", "2900", "290000"));
    const std::string sale =
        Cp932(kHeader + Row("2025/6/2", "2025/6/4", "特定", "売付", "150", "3000", "450000"));
    const std::int64_t first = ImportFile(journal_, buys, std::nullopt).outcome.import;
    const std::int64_t second = ImportFile(journal_, sale, std::nullopt).outcome.import;
    EXPECT_EQ(ImportFile(journal_, sale, std::nullopt).outcome.import, 0);  // nothing added
    const std::vector<ImportedFile> imports = journal_.Imports();
    ASSERT_EQ(imports.size(), 2u);
    EXPECT_EQ(imports[0].id, first);
    EXPECT_EQ(imports[0].entries, 2);
    EXPECT_EQ(imports[0].format, "rakuten");
    EXPECT_EQ(imports[1].id, second);

    const std::string refused = Message([&] { journal_.RemoveImport(first); });
    EXPECT_NE(refused.find("取り込み " + std::to_string(first) + " を取り除くと"),
              std::string::npos)
        << refused;
    EXPECT_NE(refused.find("保有株数 0 株を超えています"), std::string::npos) << refused;
    EXPECT_EQ(journal_.Entries().size(), 3u);
    EXPECT_NE(Message([&] { journal_.RemoveImport(99); }).find("取り込み 99 はありません"),
              std::string::npos);

    // An entry removed by hand leaves the import the rest of it.
    journal_.Remove(journal_.Entries().back().id);
    EXPECT_EQ(journal_.Imports().size(), 1u);
    journal_.RemoveImport(first);
    EXPECT_TRUE(journal_.Entries().empty());
    EXPECT_TRUE(journal_.Imports().empty());
}

TEST_F(Books, AccountsRenamedMergedAndRemoved) {
    journal_.AddAccount("特定", AccountKind::kWithholding, "");
    journal_.AddAccount("楽天証券 特定", AccountKind::kWithholding, "");
    journal_.AddAccount("NISA", AccountKind::kNisa, "");
    // 2 shares consolidated 2:1 in 特定; 楽天's 1 share would leave the merged 3 a fraction.
    journal_.Add(Trade("特定", EntryKind::kBuy, "2024-06-03", 2, 800));
    EntryDraft consolidation = Trade("特定", EntryKind::kSplit, "2024-07-01", 0, 0);
    consolidation.ratioOld = 2;
    consolidation.ratioNew = 1;
    journal_.Add(consolidation);
    journal_.Add(Trade("楽天証券 特定", EntryKind::kBuy, "2024-06-05", 1, 900));

    EXPECT_NE(Message([&] {
                  journal_.RenameAccount("特定", "NISA");
              }).find("口座 'NISA' はすでにあります"),
              std::string::npos);
    EXPECT_NE(
        Message([&] { journal_.RenameAccount("どこ", "x"); }).find("口座 'どこ' はありません"),
        std::string::npos);
    EXPECT_NE(Message([&] { journal_.MergeAccounts("特定", "NISA"); }).find("種類が違い"),
              std::string::npos);
    const std::string merge = Message([&] { journal_.MergeAccounts("楽天証券 特定", "特定"); });
    EXPECT_NE(merge.find("口座 '楽天証券 特定' を '特定' に統合すると記録が合わなくなります"),
              std::string::npos)
        << merge;
    EXPECT_NE(merge.find("2:1 で保有株数 3 株に 1 株未満の端数が出ます"), std::string::npos)
        << merge;
    EXPECT_EQ(journal_.Accounts().size(), 3u);
    EXPECT_NE(Message([&] { journal_.RemoveAccount("特定"); }).find("記録が 2 件ある"),
              std::string::npos);
}

TEST_F(Books, MergedAccountHoldsBothAndSharesItsDailyPlanDaysAgain) {
    // A daily plan of 1,000 yen a day up to 1,000,000: two trades of a day share one charge.
    journal_.AddAccount("特定", AccountKind::kWithholding, "daily;1000000:1000;*:2000");
    journal_.AddAccount("楽天証券 特定", AccountKind::kWithholding, "daily;1000000:1000;*:2000");
    journal_.Add(Trade("特定", EntryKind::kBuy, "2024-06-03", 100, 800));
    journal_.Add(Trade("楽天証券 特定", EntryKind::kBuy, "2024-06-03", 100, 900, "6758"));
    journal_.Add(Trade("楽天証券 特定", EntryKind::kSell, "2024-06-10", 100, 950, "6758"));
    const Account into = journal_.MergeAccounts("楽天証券 特定", "特定");
    EXPECT_EQ(into.name, "特定");
    EXPECT_FALSE(journal_.AccountNamed("楽天証券 特定"));
    const std::vector<Entry> entries = journal_.Entries();
    ASSERT_EQ(entries.size(), 3u);
    std::int64_t dayFees = 0;
    for (const Entry& e : entries) {
        EXPECT_EQ(e.account, into.id);
        if (DateText(e.date) == "2024-06-03") {
            dayFees += e.fee;
        }
    }
    EXPECT_EQ(dayFees, 1000);  // one charge for the day's 170,000 yen, not two
    journal_.AddAccount("空", AccountKind::kGeneral, "");
    journal_.RemoveAccount("空");
    EXPECT_FALSE(journal_.AccountNamed("空"));
}

}  // namespace
}  // namespace tesuro::journal_test
