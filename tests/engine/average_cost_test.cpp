/*
 * Checks AverageCostLedger, which takes buy, sale and split entries and yields per-sale cost and
 * gain figures and the position left over, or throws an Error whose message names the entry. Price
 * turns a price string into Money raw units, Buy and Sell build entries whose yen amount comes
 * from BuyCost and SaleProceeds, and ErrorOf reduces a run to its message. The cases show unit
 * costs rounded up, the kept cost reset to shares times that unit after each sale, same-day
 * ordering, splits that keep the cost, and trade values truncated to whole yen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/average_cost.h"
#include "engine/error.h"

namespace tesuro {
namespace {

// Digits accumulate into raw; decimals stays -1 until the point and then counts the digits after
// it, and the last loop scales to four decimal places. "1234.5" gives 12345 then 12345000; "2576"
// gives 25760000.
Money Price(const char* yen) {
    // Prices here have at most one decimal: "2576", "1234.5".
    std::int64_t raw = 0;
    int decimals = -1;
    for (const char* c = yen; *c; ++c) {
        if (*c == '.') {
            decimals = 0;
            continue;
        }
        raw = raw * 10 + (*c - '0');
        decimals += decimals >= 0 ? 1 : 0;
    }
    for (int i = decimals < 0 ? 0 : decimals; i < 4; ++i) {
        raw *= 10;
    }
    return Money::FromRaw(raw);
}

LedgerEntry Buy(const char* date, std::int64_t shares, const char* price, std::int64_t fee = 0,
                std::int64_t feeTax = 0) {
    return {LedgerEntryKind::Buy, ParseCivilDate(date), shares,
            BuyCost(Price(price), shares, fee, feeTax)};
}

LedgerEntry Sell(const char* date, std::int64_t shares, const char* price, std::int64_t fee = 0,
                 std::int64_t feeTax = 0) {
    return {LedgerEntryKind::Sale, ParseCivilDate(date), shares,
            SaleProceeds(Price(price), shares, fee, feeTax)};
}

// A split has no shares and no amount; from and to are the ratio's two sides.
LedgerEntry Split(const char* date, std::int64_t from, std::int64_t to) {
    return {LedgerEntryKind::Split, ParseCivilDate(date), 0, 0, from, to};
}

// The ledger's result is discarded; an empty string means the entries were accepted.
std::string ErrorOf(const std::vector<LedgerEntry>& entries) {
    try {
        AverageCostLedger(entries);
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

// タックスアンサー No.1466's example.
TEST(AverageCost, TheTaxOfficesExample) {
    const std::vector<LedgerEntry> entries = {
        Buy("2024-04-01", 5000, "800"),  Buy("2024-05-01", 2000, "850"),
        Sell("2024-06-03", 3000, "900"), Buy("2024-07-01", 5000, "870"),
        Sell("2024-08-01", 6000, "950"),
    };
    const LedgerResult result = AverageCostLedger(entries);
    // First sale: 5,700,000 yen over 7,000 shares is 814.28, rounded up to 815, so 3,000 shares
    // cost 2,445,000 against 2,700,000 proceeds. The 4,000 left keep 4,000 × 815 = 3,260,000, the
    // buy adds 4,350,000, and 7,610,000 / 9,000 = 845.55 rounds up to 846.
    ASSERT_EQ(result.sales.size(), 2u);
    const struct {
        std::size_t entry;
        std::int64_t unit, cost, gain;
    } expected[] = {{2, 815, 2445000, 255000}, {4, 846, 5076000, 624000}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(result.sales[i].entry, expected[i].entry);
        EXPECT_EQ(result.sales[i].unitCost, expected[i].unit);
        EXPECT_EQ(result.sales[i].cost, expected[i].cost);
        EXPECT_EQ(result.sales[i].gain, expected[i].gain);
    }
    // After the second sale the position is 3,000 × 846, not the running total less the cost sold.
    EXPECT_EQ(result.position, (AveragePosition{3000, 2538000}));
    EXPECT_EQ(result.position.UnitCost(), 846);
}

TEST(AverageCost, FeesBelongToTheCostAndTheUnitRoundsUp) {
    // 500 @ 2,576 with a fee of 200 and its tax of 20: 1,288,220 yen, 2,576.44 a share.
    const std::vector<LedgerEntry> entries = {Buy("2024-04-01", 500, "2576", 200, 20),
                                              Sell("2024-05-01", 500, "2700", 200, 20)};
    const LedgerResult result = AverageCostLedger(entries);
    ASSERT_EQ(result.sales.size(), 1u);
    // 2,576.44 rounds up to 2,577, so the sale's cost is 500 × 2,577, 280 yen more than was paid,
    // and the position is left empty.
    EXPECT_EQ(result.sales[0].unitCost, 2577);
    EXPECT_EQ(result.sales[0].cost, 1288500);
    EXPECT_EQ(result.sales[0].proceeds, 1350000 - 220);
    EXPECT_EQ(result.sales[0].gain, 1349780 - 1288500);
    EXPECT_EQ(result.position, (AveragePosition{}));
}

TEST(AverageCost, ADaysBuysComeBeforeItsSalesAndSplitsBeforeBoth) {
    // Given in the wrong order: the sale of the day first, the split last.
    const std::vector<LedgerEntry> entries = {
        Sell("2024-04-01", 150, "1100"),
        Buy("2024-04-01", 100, "1000"),
        Buy("2024-03-01", 100, "1200"),
        Split("2024-04-01", 1, 2),
    };
    const LedgerResult result = AverageCostLedger(entries);
    ASSERT_EQ(result.sales.size(), 1u);
    // 200 shares at 120,000 after the split, 100 more at 100,000: 300 shares, 220,000 yen.
    EXPECT_EQ(result.sales[0].entry, 0u);
    // 220,000 / 300 = 733.33 rounds up to 734; 150 shares cost 110,100 and the 150 kept are valued
    // at the same.
    EXPECT_EQ(result.sales[0].unitCost, 734);
    EXPECT_EQ(result.sales[0].cost, 110100);
    EXPECT_EQ(result.position, (AveragePosition{150, 110100}));
}

TEST(AverageCost, APositionSoldOutStartsAfresh) {
    const std::vector<LedgerEntry> entries = {
        Buy("2024-04-01", 3, "1000", 1),  // 3,001 yen: 1,000.33 rounds up to 1,001
        Sell("2024-04-02", 3, "1000"),    // takes 3,003: 2 yen more than was paid
        Buy("2024-04-03", 100, "500"),
        Sell("2024-04-04", 30, "600"),
    };
    const LedgerResult result = AverageCostLedger(entries);
    ASSERT_EQ(result.sales.size(), 2u);
    EXPECT_EQ(result.sales[0].cost, 3003);
    // Proceeds of 3,000 less the 3,003 cost; the later buy of 100 at 500 then averages alone, with
    // no rounding carried over.
    EXPECT_EQ(result.sales[0].gain, -3);
    EXPECT_EQ(result.sales[1].unitCost, 500);
    EXPECT_EQ(result.position, (AveragePosition{70, 35000}));
}

TEST(AverageCost, SplitsAndConsolidationsKeepTheCost) {
    const std::vector<LedgerEntry> base = {Buy("2024-04-01", 5000, "800"),
                                           Buy("2024-05-01", 2000, "850"),
                                           Sell("2024-06-03", 3000, "900")};
    const struct {
        std::int64_t from, to;
        AveragePosition position;
        std::int64_t unit;
    } cases[] = {
        {1, 3, {12000, 3260000}, 272},  // 271.67 rounds up
        {10, 1, {400, 3260000}, 8150},
        {2, 3, {6000, 3260000}, 544},
        {1, 1, {4000, 3260000}, 815},
    };
    // The base leaves 4,000 shares at 3,260,000; a split multiplies the shares by to/from and
    // keeps the cost, so only the rounded-up unit changes, 10:1 giving 400 shares at 8,150.
    for (const auto& c : cases) {
        auto entries = base;
        entries.push_back(Split("2024-07-01", c.from, c.to));
        const LedgerResult result = AverageCostLedger(entries);
        EXPECT_EQ(result.position, c.position) << c.from << ":" << c.to;
        EXPECT_EQ(result.position.UnitCost(), c.unit) << c.from << ":" << c.to;
    }
}

TEST(AverageCost, RefusedEntriesSayWhatAndWhen) {
    EXPECT_EQ(ErrorOf({Buy("2024-04-01", 100, "800"), Sell("2024-04-02", 101, "900")}),
              "2024-04-02 の売却 101 株は保有株数 100 株を超えています");
    // The day's sale comes after its buys, but a later buy does not help.
    EXPECT_EQ(ErrorOf({Sell("2024-04-01", 100, "900"), Buy("2024-04-02", 100, "800")}),
              "2024-04-01 の売却 100 株は保有株数 0 株を超えています");
    // 1,000 × 1 / 3 is not a whole number of shares.
    EXPECT_EQ(ErrorOf({Buy("2024-04-01", 1000, "800"), Split("2024-10-01", 3, 1)}),
              "2024-10-01 の分割・併合 3:1 で保有株数 1000 株に 1 株未満の端数が出ます");
    EXPECT_EQ(ErrorOf({Split("2024-10-01", 0, 1)}),
              "2024-10-01 の分割・併合の比率 0:1 は 1 以上の整数の比ではありません");
    EXPECT_EQ(ErrorOf({Buy("2024-04-01", 0, "800")}),
              "2024-04-01 の買付の株数 0 は 1 以上ではありません");
    // Entries built directly bypass BuyCost, so a negative amount reaches the ledger.
    EXPECT_EQ(ErrorOf({{LedgerEntryKind::Buy, {2024, 4, 1}, 10, -1}}),
              "2024-04-01 の買付の取得価額 -1 円は 0 円以上ではありません");
    // The two amounts sum past INT64_MAX.
    EXPECT_EQ(ErrorOf({{LedgerEntryKind::Buy, {2024, 4, 1}, 1, INT64_MAX},
                       {LedgerEntryKind::Buy, {2024, 4, 2}, 1, 1}}),
              "金額が 64 ビットの範囲を超えています");
}

TEST(AverageCost, TradeValuesOfDecimalPricesTruncateTheFraction) {
    const struct {
        const char* price;
        std::int64_t shares, value;
    } cases[] = {
        {"1234.5", 100, 123450}, {"1234.5", 3, 3703},  // 3,703.5
        {"0.1", 9, 0},           {"0.1", 10, 1},      {"999.9", 1, 999},
        {"2576", 500, 1288000},  {"800", 0, 0},
    };
    for (const auto& c : cases) {
        // Value is price times shares with the fraction of a yen dropped: 0.1 × 9 = 0.9 gives 0.
        EXPECT_EQ(TradeValueYen(Price(c.price), c.shares), c.value) << c.price << " " << c.shares;
    }
    // Fee and its tax, 108 yen, are added to the cost and taken from the proceeds.
    EXPECT_EQ(BuyCost(Price("1234.5"), 3, 99, 9), 3703 + 108);
    EXPECT_EQ(SaleProceeds(Price("1234.5"), 3, 99, 9), 3703 - 108);
    EXPECT_THROW(TradeValueYen(Price("100"), -1), Error);
    EXPECT_THROW(TradeValueYen(Money::FromRaw(-1), 1), Error);
    EXPECT_THROW(TradeValueYen(Money::FromRaw(INT64_MAX), 100000), Error);
    // INT64_MAX raw is INT64_MAX / 10,000 yen, so 10,000 shares reach exactly INT64_MAX yen and
    // 100,000 overflow.
    EXPECT_EQ(TradeValueYen(Money::FromRaw(INT64_MAX), 10000), INT64_MAX);
}

}  // namespace
}  // namespace tesuro
