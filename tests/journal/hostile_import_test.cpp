// Hostile and damaged files through the import: every bad row named by its line, column and
// value, whether it fails to read or the journal refuses it; no row dropped or changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/error.h"
#include "journal/import_file.h"
#include "tests/journal/journal_support.h"

namespace tesuro::journal_test {
namespace {

using test_files::TempFolder;

// The header of 楽天証券's 取引履歴, and a row of it: the columns after 受渡金額 are all "-".
const std::string kRakutenHeader =
    "約定日,受渡日,銘柄コード,銘柄名,市場名称,口座区分,取引区分,売買区分,信用区分,弁済期限,"
    "数量［株］,単価［円］,手数料［円］,税金等［円］,諸費用［円］,税区分,受渡金額［円］,建約定日,"
    "建単価［円］,建手数料［円］,建手数料消費税［円］,金利（支払）〔円〕,金利（受取）〔円〕,"
    "逆日歩／特別空売り料（支払）〔円〕,逆日歩（受取）〔円〕,貸株料,事務管理費〔円〕（税抜）,"
    "名義書換料〔円〕（税抜）\r\n";

// Builds one 28-column row that matches kRakutenHeader: 17 cells up to 受渡金額, then 11 dashes.
// Shares, price and delivered amount are quoted because they may carry thousands commas. The
// defaults agree: 100 × 2,800 = 280,000 with zero fees and tax.
std::string Rakuten(const std::string& product, const std::string& buySell,
                    const std::string& shares = "100", const std::string& price = "2,800",
                    const std::string& delivered = "280,000",
                    const std::string& settle = "2025/5/20") {
    std::string row = "2025/5/16," + settle + ",7203,トヨタ自動車,東証,特定," + product + "," +
                      buySell + ",-,-,\"" + shares + "\",\"" + price + "\",0,0,0,源徴あり,\"" +
                      delivered + "\"";
    for (int c = 0; c < 11; ++c) {
        row += ",-";
    }
    return row + "\r\n";
}

// The tesuro rows below fill these columns by position and leave settle, amount, ratio and memo
// empty where unused.
const std::string kTesuroHeader =
    "kind,account,account_kind,date,settle,code,shares,price,fee,amount,ratio,memo\n";

struct Fault {
    int line;
    // Empty for a fault of the ledger, such as a sale beyond the holding, which belongs to no
    // single cell.
    const char* column;
    // Null when the cell is too long to quote in full; the test then only checks that the value
    // was cut short.
    const char* value;
    // Searched for in the message only after the "N 行目: " marker of the fault's line.
    const char* reason;  // a part of the Japanese message
};

struct HostileFile {
    const char* name;
    std::string bytes;
    std::vector<Fault> faults;
};

// Each case lists its faults in the order the refusal reports them. The 64-bit case multiplies
// 1,000,000,000,000 shares by 100,000,000 yen, giving 10^20, far beyond the signed 64-bit limit of
// about 9.22 × 10^18.
std::vector<HostileFile> HostileFiles() {
    // A valid buy of 100 shares, the holding that the later row of a case acts on.
    const std::string buy = "buy,一般,general,2024-06-03,,7203,100,2500,0,,,\n";
    // The code is written as "72\x01" "03" so the hex escape cannot swallow the digits 03, and the
    // memo's NUL is expected back as the two characters \0. The broker price case has 100 ×
    // 800.12345 = 80,012.345 against a delivered 80,012, but it is refused for the fifth decimal.
    return {
        {"six bad values, each named though some do not read",
         kTesuroHeader + "buy,一般,general,2024-02-30,,7203,100,2500,0,,,\n" +
             "buy,一般,general,2024-06-03,,7203,-5,2500,0,,,\n" +
             "buy,一般,general,2024-06-03,,7203,100,abc,0,,,\n" +
             "buy,一般,general,2024-06-03,,7203,0,2500,0,,,\n" +
             "foo,一般,general,2024-06-03,,7203,100,2500,0,,,\n" +
             "buy,一般,general,2024-06-03,,7203,100,2500,-1,,,\n",
         {{2, "date", "2024-02-30", "は日付ではありません"},
          {3, "shares", "-5", "株数は 1 以上"},
          {4, "price", "abc", "浮動小数点数ではありません"},
          {5, "shares", "0", "株数は 1 以上"},
          {6, "kind", "foo", "buy, sell, split, dividend のどれでもありません"},
          {7, "fee", "-1", "手数料と消費税は 0 以上"}}},
        {"a sale of more than is held names the sale and says to record the buys first",
         kTesuroHeader + buy + "sell,一般,general,2024-06-04,,7203,150,2600,0,,,\n",
         {{3, "", "", "保有株数 100 株を超えています（それより前の買付"}}},
        {"a split that leaves a fraction names the split, without the hint of a sale",
         kTesuroHeader + buy + "split,一般,general,2024-07-01,,7203,,,,,3:1,\n",
         {{3, "", "", "1 株未満の端数が出ます"}}},
        {"a trade beyond 64 bits",
         kTesuroHeader + "buy,一般,general,2024-06-03,,7203,1000000000000,100000000,0,,,\n",
         {{2, "shares", "1000000000000", "64 ビットの範囲を超えています"}}},
        {"a dividend whose tax cannot be worked out",
         kTesuroHeader + "dividend,一般,general,2024-06-03,,7203,,,,9223372036854775807,,\n",
         {{2, "amount", "9223372036854775807", "源泉徴収税額を計算できる範囲を超えています"}}},
        {"a price with a fifth decimal is refused, not cut",
         kTesuroHeader + "buy,一般,general,2024-06-03,,7203,100,800.12345,0,,,\n",
         {{2, "price", "800.12345", "小数は第 4 位まで"}}},
        {"a settlement before the trade",
         kTesuroHeader + "buy,一般,general,2024-06-03,2024-06-01,7203,100,800,0,,,\n",
         {{2, "settle", "2024-06-01", "受渡日 2024-06-01 が約定日 2024-06-03 より前です"}}},
        {"control characters in a memo and a code",
         kTesuroHeader + "buy,一般,general,2024-06-03,,7203,100,800,0,,,a" + std::string(1, '\0') +
             "b\n" +
             "buy,一般,general,2024-06-03,,72\x01"
             "03,100,800,0,,,\n",
         {{2, "memo", "a\\0b", "メモに制御文字は使えません"},
          {3, "code",
           "72\x01"
           "03",
           "銘柄コードに制御文字は使えません"}}},
        {"a shares cell of a million digits is quoted short",
         kTesuroHeader + "buy,一般,general,2024-06-03,,7203," + std::string(1000000, '9') +
             ",800,0,,,\n",
         {{2, "shares", nullptr, "は整数ではありません"}}},
        {"a broker's row of a kind the reader does not know",
         kRakutenHeader + Rakuten("現物", "foo"),
         {{2, "売買区分", "foo", "読める取引"}}},
        {"a broker's 取引区分 the reader does not know",
         kRakutenHeader + Rakuten("先物", "買付"),
         {{2, "取引区分", "先物", "読める取引"}}},
        {"a broker's row cut after three cells",
         kRakutenHeader + "2025/5/16,2025/5/20,7203\r\n",
         {{2, "", "", "行が途中で切れています（3 列、必要なのは 17 列）"}}},
        {"a broker's price with a fifth decimal",
         kRakutenHeader + Rakuten("現物", "買付", "100", "800.12345", "80,012"),
         {{2, "単価［円］", "800.12345", "小数は第 4 位まで"}}},
        {"a broker's settlement before the trade",
         kRakutenHeader + Rakuten("現物", "買付", "100", "2,800", "280,000", "2025/5/14"),
         {{2, "settle", "2025-05-14", "より前です"}}},
    };
}

// Every case must be refused as a whole. The refusal must list one failure per expected fault, in
// the same order, and afterwards the journal must hold no entries and no accounts.
TEST(HostileImport, EveryBadRowIsNamedByLineColumnAndValueAndNothingIsAdded) {
    for (const HostileFile& file : HostileFiles()) {
        SCOPED_TRACE(file.name);
        // Each case imports into a new journal in its own temporary folder, so no case sees
        // another's accounts or entries.
        TempFolder folder;
        Journal journal(folder.path() / "journal.db");
        try {
            // The test bytes are converted to CP932 first. No account is forced, so each row's own
            // account columns are used.
            ImportFile(journal, Cp932(file.bytes), std::nullopt);
            ADD_FAILURE() << "imported";
        } catch (const ImportRefusal& refusal) {
            const std::string message = refusal.what();
            // A bound on the whole message keeps a huge cell, such as the million-digit shares,
            // from being echoed in full.
            EXPECT_LT(message.size(), 2000u) << "a message quotes at most 200 characters";
            ASSERT_EQ(refusal.failures().size(), file.faults.size()) << message;
            for (std::size_t f = 0; f < file.faults.size(); ++f) {
                const Fault& want = file.faults[f];
                const FailedRow& got = refusal.failures()[f];
                EXPECT_EQ(got.line, want.line) << message;
                EXPECT_EQ(got.column, want.column) << message;
                if (want.value) {
                    EXPECT_EQ(got.value, want.value) << message;
                } else {
                    // For a cut value the check is an ellipsis and a length under 400 bytes, not
                    // an exact text.
                    EXPECT_NE(got.value.find("…"), std::string::npos);
                    EXPECT_LT(got.value.size(), 400u);
                }
                const std::string line = std::to_string(want.line) + " 行目: ";
                // The reason must follow its own line's marker, not merely appear somewhere in the
                // message.
                const std::size_t at = message.find(line);
                ASSERT_NE(at, std::string::npos) << message;
                EXPECT_NE(message.find(want.reason, at), std::string::npos) << message;
                // The English rendering of the same refusal must also mark each line.
                EXPECT_NE(EnglishOf(refusal).find("Line " + std::to_string(want.line) + ": "),
                          std::string::npos);
            }
            // In the split case the fraction fault must not carry the hint, given to an oversold
            // sale, to record buys or transfers first.
            if (std::string(file.name).find("fraction") != std::string::npos) {
                EXPECT_EQ(message.find("買付や入庫を先に"), std::string::npos) << message;
            }
        }
        // Nothing is kept even when some rows were valid, and no account is created for them
        // either.
        EXPECT_TRUE(journal.Entries().empty());
        EXPECT_TRUE(journal.Accounts().empty());
    }
}

// Rows of kinds the journal does not hold are skipped with their reason, never booked as cash
// trades; a broker's file saved as UTF-8, with or without a byte order mark, reads as its CP932.
TEST(HostileImport, BrokerRowsSkippedByTheirKindAndUtf8FilesReadAsCp932) {
    const std::string file = kRakutenHeader + Rakuten("現物", "買付") +
                             Rakuten("投資信託", "買付") + Rakuten("信用返済", "売付") +
                             Rakuten("現物", "入庫");
    // The same content is tried as CP932 bytes, as plain UTF-8 and as UTF-8 after a byte order
    // mark, and all three must read alike.
    const struct {
        const char* name;
        std::string bytes;
    } encodings[] = {{"CP932", Cp932(file)},
                     {"UTF-8", file},
                     {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + file}};
    for (const auto& encoding : encodings) {
        SCOPED_TRACE(encoding.name);
        TempFolder folder;
        Journal journal(folder.path() / "journal.db");
        const ImportReport report = ImportFile(journal, encoding.bytes, std::nullopt);
        EXPECT_EQ(report.format, "rakuten");
        EXPECT_EQ(report.outcome.added, 1);
        const SkipReason reasons[] = {SkipReason::kFund, SkipReason::kMargin,
                                      SkipReason::kTransfer};
        // The skipped rows come back in file order with their own lines, 3, 4 and 5, and the
        // reasons fund, margin and transfer.
        ASSERT_EQ(report.skipped.size(), std::size(reasons));
        for (std::size_t s = 0; s < std::size(reasons); ++s) {
            EXPECT_EQ(report.skipped[s].line, int(s) + 3);
            EXPECT_EQ(report.skipped[s].reason, reasons[s]) << s;
        }
        ASSERT_EQ(journal.Entries().size(), 1u);
        // The stored name is the UTF-8 text whichever encoding the file used.
        EXPECT_EQ(journal.Entries()[0].name, "トヨタ自動車");
    }
}

}  // namespace
}  // namespace tesuro::journal_test
