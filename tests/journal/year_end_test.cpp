// Holdings at their prices and the year-end sales, against hand-worked figures.
#include <gtest/gtest.h>

#include "engine/error.h"
#include "engine/fee_plan_examples.h"
#include "journal/price_csv.h"
#include "journal/year_end_plan.h"
#include "tests/journal/journal_support.h"

namespace tesuro::journal_test {
namespace {

using test_files::TempFolder;

class YearEndPlan : public ::testing::Test {
  protected:
    void SetUp() override {
        journal_.AddAccount("特定", AccountKind::kWithholding, FeePlanTextOf("per-trade-2026"));
        journal_.AddAccount("一般", AccountKind::kGeneral, "");
        journal_.AddAccount("NISA", AccountKind::kNisa, "");
        journal_.AddAccount("日計", AccountKind::kWithholding, FeePlanTextOf("daily-2026"));
        // This year's gain in the withholding account: 100 at 3,000 + 275, sold at 3,600 - 275.
        journal_.Add(Trade("特定", EntryKind::kBuy, "2026-03-02", 100, 3000, "7203"));
        journal_.Add(Trade("特定", EntryKind::kSell, "2026-06-01", 100, 3600, "7203"));
        journal_.Add(Trade("特定", EntryKind::kBuy, "2026-04-01", 200, 2500, "6758"));
        journal_.Add(Trade("一般", EntryKind::kBuy, "2026-04-01", 100, 1000, "8306"));
        journal_.Add(Trade("NISA", EntryKind::kBuy, "2026-05-01", 100, 8000, "9984"));
        journal_.Add(Trade("日計", EntryKind::kBuy, "2026-05-01", 1000, 1200, "4063"));
        for (const auto& [code, yen] :
             {std::pair{"6758", 2000}, {"8306", 1500}, {"9984", 7000}, {"4063", 1000}}) {
            journal_.SetPrice({code, DateFromText("2026-12-16"), Money::FromYen(yen)});
        }
    }
    YearEnd On(const char* date) {
        return YearEndOf(journal_.Entries(), journal_.Accounts(),
                         journal_.PricesOn(DateFromText(date)), 2026, DateFromText(date));
    }
    static const YearEndPosition& Find(const YearEnd& y, const std::string& code) {
        for (const YearEndPosition& p : y.positions) {
            if (p.position.code == code) {
                return p;
            }
        }
        throw Error("no position " + code);
    }

    TempFolder folder_;
    Journal journal_{folder_.path() / "journal.db"};
};

TEST_F(YearEndPlan, ALossSaleGivesBackThisYearsTax) {
    const YearEnd y = On("2026-12-17");
    EXPECT_EQ(y.lastTradeDate, DateFromText("2026-12-28"));
    const YearEndPosition& sony = Find(y, "6758");
    // Cost 500,275 (unit 2,502); at 2,000: 400,000 - 275 - 500,400 = -100,675. The year's
    // gain of 59,425 (359,725 - 300,300) had 9,100 + 2,971 withheld; the loss gives it all back.
    EXPECT_EQ(sony.marketValue, 400000);
    EXPECT_EQ(sony.unrealized, -100275);
    EXPECT_EQ(sony.settle, DateFromText("2026-12-21"));
    EXPECT_EQ(sony.sale->gain, -100675);
    EXPECT_EQ(sony.sale->tax, (TaxParts{-9100, -2971}));
    EXPECT_EQ(sony.sale->netGain, -88604);
    // Bought back the same day the buy averages in first: (500,275 + 400,275) / 400 -> 2,252,
    // and the sale's loss is halved; on the next business day the loss stands, unit 2,002.
    ASSERT_TRUE(sony.buyBack);
    EXPECT_EQ(sony.buyBack->sameDayGain, -50675);
    EXPECT_EQ(sony.buyBack->sameDayUnitCost, 2252);
    EXPECT_EQ(sony.buyBack->nextDay, DateFromText("2026-12-18"));
    EXPECT_EQ(sony.buyBack->nextDayUnitCost, 2002);
    // The loss that gives back the most comes first.
    EXPECT_EQ(y.positions.front().position.code, "6758");

    // A general account's gain: the return's estimate, 15.315 % + 5 % of 50,000.
    const YearEndPosition& mufg = Find(y, "8306");
    EXPECT_EQ(mufg.sale->gain, 50000);
    EXPECT_EQ(mufg.sale->tax, (TaxParts{7657, 2500}));
    EXPECT_FALSE(mufg.buyBack);
    // NISA: no tax on a loss or a gain; the allowance left, 2,400,000 - 800,000.
    EXPECT_EQ(Find(y, "9984").sale->tax, (TaxParts{}));
    EXPECT_EQ(Find(y, "9984").sale->gain, -100000);
    EXPECT_EQ(y.nisaLeft, 1600000);
    // A daily plan charges the sale as the day's only trade: 1,000,000 yen, 1,100 in all.
    const YearEndPosition& daily = Find(y, "4063");
    EXPECT_EQ(daily.sale->fee + daily.sale->feeTax, 1100);
    // The buy of 1,200,000 yen paid 2,200: unit 1,203.
    EXPECT_EQ(daily.sale->gain, 1000000 - 1100 - 1203 * 1000);
}

TEST_F(YearEndPlan, ASaleAfterTheLastTradeDateGivesNothingBackThisYear) {
    const YearEnd y = On("2026-12-29");
    const YearEndPosition& sony = Find(y, "6758");
    EXPECT_EQ(sony.settle, DateFromText("2027-01-04"));
    EXPECT_EQ(sony.sale->gain, -100675);
    EXPECT_EQ(sony.sale->tax, (TaxParts{}));  // 2027 has no gain to take back
}

TEST(PriceCsv, EveryBadRowNamedAndNothingWritten) {
    TempFolder folder;
    Journal journal(folder.path() / "journal.db");
    const char* const bad =
        "\xEF\xBB\xBF"
        "date,code,price\n"
        "2026-12-16,7203,2900.5\n"
        "2026-12-32,6758,2000\n"
        "2026-12-16,,100\n"
        "2026-12-16,9984,-5\n"
        "2026-12-16,8306,abc\n"
        "2026-12-16,4063,1.00001\n";
    try {
        journal.SetPrices(ReadPriceCsv(bad));
        FAIL() << "read";
    } catch (const Error& e) {
        const std::string message = EnglishOf(e);
        for (const char* line : {"Line 3", "Line 4", "Line 5", "Line 6", "Line 7"}) {
            EXPECT_NE(message.find(line), std::string::npos) << line << "\n" << message;
        }
        EXPECT_EQ(message.find("Line 2"), std::string::npos) << message;
    }
    EXPECT_TRUE(journal.Prices().empty());
    EXPECT_THROW(ReadPriceCsv("code,price\n7203,1\n"), Error);  // no date column

    const std::vector<PriceRow> rows = ReadPriceCsv("code,price,date\n7203,2900.5,2026/12/1\n");
    journal.SetPrices(rows);
    journal.SetPrice({"7203", DateFromText("2026-12-16"), Money::FromYen(3000)});
    EXPECT_EQ(PriceCsvOf(journal.Prices()),
              "code,price,date\n7203,2900.5,2026-12-01\n7203,3000,2026-12-16\n");
    EXPECT_EQ(journal.PricesOn(DateFromText("2026-12-10")).at("7203").price,
              Money::FromRaw(29005000));
    EXPECT_TRUE(journal.PricesOn(DateFromText("2026-11-30")).empty());
}

}  // namespace
}  // namespace tesuro::journal_test
