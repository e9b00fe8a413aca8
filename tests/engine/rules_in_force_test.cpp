// The dated rules and a daily plan's share-out.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/day_charge.h"
#include "engine/fee_plan_examples.h"
#include "engine/rules_in_force.h"
#include "engine/tax_year.h"
#include "engine/year_end.h"

namespace tesuro {
namespace {

TEST(RulesInForce, ConsumptionTaxByTradeDate) {
    const struct {
        CivilDate date;
        const char* rate;
    } cases[] = {
        {{2003, 1, 6}, "5"},  {{2014, 3, 31}, "5"},  {{2014, 4, 1}, "8"},
        {{2019, 9, 30}, "8"}, {{2019, 10, 1}, "10"}, {{2026, 12, 17}, "10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConsumptionTaxRateOn(c.date), DecimalRateFromText(c.rate))
            << CivilDateText(c.date);
    }
}

// The 2014 rules' taxable account and the journal's 2014-2047 settlement years take one row.
TEST(RulesInForce, TheRulesSetsNameTheirRows) {
    EXPECT_EQ(kGainsTaxRates2014, GainsTaxRatesOf(2026));
    EXPECT_EQ(kConsumptionTax2003, ConsumptionTaxRateOn({2013, 12, 30}));
    const Money gain = Money::FromRaw(1234567891);  // 123,456.7891 yen
    const GainsTax parts = GainsTaxOn(gain, kGainsTaxRates2014);
    EXPECT_EQ(parts.national, Money::FromYen(18907));  // 18,907.40…
    EXPECT_EQ(parts.local, Money::FromYen(6172));      // 6,172.83…
}

// A tax-included plan's charge is the trade's whole charge at every date, split at its rate:
// 275 yen is 250 + 25 at 10 %, 255 + 20 at 8 % and 262 + 13 at 5 %.
TEST(RulesInForce, ATaxIncludedPlanIsNeverTaxedTwice) {
    const FeeTable plan = *FeeTableFromText(FeePlanTextOf("per-trade-2026"));
    const struct {
        CivilDate date;
        std::int64_t amount, fee, tax;
    } cases[] = {
        {{2026, 12, 17}, 300000, 250, 25},
        {{2026, 12, 17}, 30000, 50, 5},
        {{2019, 9, 30}, 300000, 255, 20},
        {{2014, 3, 31}, 300000, 262, 13},
    };
    for (const auto& c : cases) {
        const TradeCharge charge = PlanChargeOn(plan, c.date, Money::FromYen(c.amount));
        EXPECT_EQ(charge.fee, Money::FromYen(c.fee)) << CivilDateText(c.date) << " " << c.amount;
        EXPECT_EQ(charge.consumptionTax, Money::FromYen(c.tax));
    }
    // A plan without incl bears the tax on top, truncated.
    const FeeTable excluded = *FeeTableFromText("*:275");
    const TradeCharge charge = PlanChargeOn(excluded, {2026, 12, 17}, Money::FromYen(300000));
    EXPECT_EQ(charge.consumptionTax, Money::FromYen(27));
}

// The plain rule: each but the last share truncated from charge x amount / total.
std::vector<std::int64_t> ReferenceShares(std::int64_t charge,
                                          const std::vector<std::int64_t>& amounts) {
    std::int64_t total = 0;  // at most six amounts below 5 x 10^7
    for (const std::int64_t a : amounts) {
        total += a;
    }
    std::vector<std::int64_t> shares;
    std::int64_t left = charge;
    for (std::size_t i = 0; i + 1 < amounts.size(); ++i) {
        // charge x amount stays below 2^63 for these sizes.
        const std::int64_t share = total == 0 ? 0 : charge * amounts[i] / total;
        shares.push_back(share);
        left -= share;
    }
    shares.push_back(left);
    return shares;
}

TEST(DayCharge, SharesAddUpToTheDaysChargeAndFollowTheAmounts) {
    std::mt19937_64 random(32);
    for (int round = 0; round < 20000; ++round) {
        const std::size_t trades = 1 + random() % 6;
        std::vector<std::int64_t> amounts;
        for (std::size_t i = 0; i < trades; ++i) {
            amounts.push_back(
                static_cast<std::int64_t>(random() % (round % 3 == 0 ? 10 : 50000000)));
        }
        const std::int64_t fee = static_cast<std::int64_t>(random() % 110000);
        const std::int64_t tax = fee / 10;
        const std::vector<TradeCharge> shares =
            DayChargeShares({Money::FromYen(fee), Money::FromYen(tax)}, amounts);
        ASSERT_EQ(shares.size(), trades);
        const std::vector<std::int64_t> feeShares = ReferenceShares(fee, amounts);
        const std::vector<std::int64_t> taxShares = ReferenceShares(tax, amounts);
        for (std::size_t i = 0; i < trades; ++i) {
            ASSERT_EQ(shares[i].fee, Money::FromYen(feeShares[i])) << round << " " << i;
            ASSERT_EQ(shares[i].consumptionTax, Money::FromYen(taxShares[i])) << round << " " << i;
            ASSERT_GE(shares[i].fee.raw, 0);
        }
    }
    EXPECT_TRUE(DayChargeShares({Money::FromYen(1100), Money::FromYen(100)}, {}).empty());
}

// Two buys of 300,000 yen on one day under the published daily plan: the day of 600,000 yen
// owes 1,100 yen, 1,000 + 100; each takes half.
TEST(DayCharge, ThePublishedDailyPlan) {
    const FeeTable plan = *FeeTableFromText(FeePlanTextOf("daily-2026"));
    ASSERT_TRUE(plan.daily);
    const TradeCharge day = PlanChargeOn(plan, {2026, 12, 17}, Money::FromYen(600000));
    EXPECT_EQ(day.fee, Money::FromYen(1000));
    EXPECT_EQ(day.consumptionTax, Money::FromYen(100));
    const std::vector<TradeCharge> shares =
        DayChargeShares(day, std::vector<std::int64_t>{300000, 300000});
    EXPECT_EQ(shares[0].fee, Money::FromYen(500));
    EXPECT_EQ(shares[1].fee, Money::FromYen(500));
    EXPECT_EQ(shares[0].consumptionTax, Money::FromYen(50));
    // 1,000 yen over 1 : 2 : 4 yen: 142 and 285, the last 573.
    const std::vector<TradeCharge> odd =
        DayChargeShares({Money::FromYen(1000), Money{}}, std::vector<std::int64_t>{1, 2, 4});
    EXPECT_EQ(odd[0].fee, Money::FromYen(142));
    EXPECT_EQ(odd[1].fee, Money::FromYen(285));
    EXPECT_EQ(odd[2].fee, Money::FromYen(573));
}

}  // namespace
}  // namespace tesuro

namespace tesuro {
namespace {

// 年内受渡最終日: the last trade date settling in the year, on the exchange's calendar (the
// year's last business day 30 December, T+2 from 16 July 2019).
TEST(YearEnd, LastTradeDateSettlingInTheYear) {
    const struct {
        int year;
        CivilDate last;
    } cases[] = {
        {2018, {2018, 12, 25}},  // T+3: settles on 28 December, the last business day
        {2019, {2019, 12, 26}}, {2024, {2024, 12, 26}}, {2025, {2025, 12, 26}},
        {2026, {2026, 12, 28}}, {2027, {2027, 12, 28}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LastTradeDateSettlingIn(c.year), c.last) << c.year;
        EXPECT_EQ(SettlementDate(c.last).year, c.year);
        EXPECT_EQ(SettlementDate(BusinessDayAfter(c.last, 1)).year, c.year + 1);
    }
}

}  // namespace
}  // namespace tesuro
