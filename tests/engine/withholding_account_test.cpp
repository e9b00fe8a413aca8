/*
 * Checks withholding-account tax for one year. Each settled gain adds to a running net for the
 * year. Tax is worked out on the truncated running total, and each settlement day's movement is
 * the change in that tax, negative when it refunds. Dividends are withheld payment by payment and
 * then netted against the year's loss. The year summary reports what was due, what was refunded,
 * and the year's total tax.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/error.h"
#include "engine/withholding_account.h"

namespace tesuro {
namespace {

CivilDate D(const char* text) {
    return ParseCivilDate(text);
}

struct Day {
    const char* settle;
    std::int64_t gain;
    std::int64_t national, local;  // the movement expected
};

// Assumes the days are distinct and already in date order, since one movement is expected per day,
// in the same order.
void ExpectMovements(int year, const std::vector<Day>& days) {
    std::vector<SettledGain> gains;
    for (const Day& day : days) {
        gains.push_back({D(day.settle), day.gain});
    }
    const std::vector<TaxMovement> movements = WithholdingMovements(year, gains);
    ASSERT_EQ(movements.size(), days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        EXPECT_EQ(CivilDateText(movements[i].settle), days[i].settle);
        EXPECT_EQ(movements[i].national, days[i].national) << days[i].settle;
        EXPECT_EQ(movements[i].local, days[i].local) << days[i].settle;
    }
}

TEST(WithholdingAccount, PublishedMovements) {
    // The second day's total of 150,000 yen gives 22,972 national after truncation, which is 7,657
    // more than the 15,315 already withheld.
    ExpectMovements(2024, {{"2024-04-03", 100000, 15315, 5000},  // 20,315
                           {"2024-05-08", 50000, 7657, 2500}});  // 10,157 more
    ExpectMovements(2024, {{"2024-04-03", 10000, 1531, 500}});
}

TEST(WithholdingAccount, LossesRefundWhatWasWithheldAndNoMore) {
    // Tax never goes below zero. After the year turns negative, it stays at zero until the total
    // climbs back above zero. At -10,000 + 10,001 = 1 yen it still truncates to 0; only at 100 yen
    // does it reach 15 and 5.
    ExpectMovements(2024, {
                              {"2024-04-03", 100000, 15315, 5000},
                              {"2024-05-08", -30000, -4595, -1500},  // B 70,000: 10,720 + 3,500
                              {"2024-06-05", -100000, -10720, -3500},
                              {"2024-07-03", 20000, 0, 0},  // the year still at -10,000
                              {"2024-08-07", 10001, 0, 0},  // 1 yen: 0.15 and 0.05
                              {"2024-09-04", 99, 15, 5},
                          });
}

TEST(WithholdingAccount, TheRunningTotalIsTruncatedNotEachChange) {
    // 7, 14 and 21 yen: 1.07, 2.14, 3.21 national and 0.35, 0.70, 1.05 local. Truncating
    // each day's 7 yen on its own would give 1 + 1 + 1 national and no local tax at all.
    ExpectMovements(2024,
                    {{"2024-04-03", 7, 1, 0}, {"2024-04-04", 7, 1, 0}, {"2024-04-05", 7, 1, 1}});
}

TEST(WithholdingAccount, ADaysGainsCountTogetherInDateOrder) {
    // The gains are out of order; two of them fall on the same day and sum to 100,000 in one
    // movement.
    const std::vector<SettledGain> gains = {
        {D("2024-05-08"), 50000}, {D("2024-04-03"), 60000}, {D("2024-04-03"), 40000}};
    const auto movements = WithholdingMovements(2024, gains);
    ASSERT_EQ(movements.size(), 2u);
    EXPECT_EQ(movements[0].settle, D("2024-04-03"));
    EXPECT_EQ(movements[0].national, 15315);
    EXPECT_EQ(movements[1].national, 7657);
    // A gain settled outside the requested year throws.
    EXPECT_THROW(WithholdingMovements(2025, gains), Error);
    // The year's own rates.
    const SettledGain in2013[] = {{D("2013-06-03"), 100000}};
    // The rates follow the year asked for, so 2013 gives different figures on the same 100,000
    // yen.
    EXPECT_EQ(WithholdingMovements(2013, in2013)[0].national, 7147);
    EXPECT_EQ(WithholdingMovements(2013, in2013)[0].local, 3000);
}

TEST(WithholdingAccount, DividendsAreWithheldPerPaymentAndNettedWithTheYearsLoss) {
    // Tax here is the gains tax plus the smaller of the dividend tax withheld and the dividend tax
    // due. Due is worked out on the dividends less the year's loss. Refund is whatever was
    // withheld beyond what is due, and never below zero.
    const struct {
        const char* what;
        std::vector<SettledGain> gains;
        std::vector<DividendPayment> dividends;
        TaxParts withheld, due, refund, tax;
    } cases[] = {
        {"no loss: nothing netted",
         {{D("2024-04-03"), 100000}},
         {{D("2024-06-20"), 100000, std::nullopt}},
         {15315, 5000},
         {15315, 5000},
         {},
         {30630, 10000}},
        {"a loss larger than the dividends refunds all",
         {{D("2024-04-03"), -150000}},
         {{D("2024-06-20"), 100000, std::nullopt}},
         {15315, 5000},
         {},
         {15315, 5000},
         {}},
        {"a partial loss",
         {{D("2024-04-03"), -30000}},
         {{D("2024-06-20"), 100000, std::nullopt}},
         {15315, 5000},
         {10720, 3500},
         {4595, 1500},
         {10720, 3500}},
        // 7 payments of 83 yen: 12 national each, 84 in all, against 88 due on 581 yen; the
        // 4 yen short are not collected (and neither is the local 1 yen).
        {"per-payment truncation",
         {{D("2024-04-03"), -1}},
         std::vector<DividendPayment>(7, {D("2024-06-20"), 83, std::nullopt}),
         {84, 28},
         {88, 29},
         {},
         {84, 28}},
        {"a broker's own figures, refunded no further than withheld",
         {{D("2024-04-03"), -5000}},
         {{D("2024-06-20"), 1000, TaxParts{100, 30}}},
         {100, 30},
         {},
         {100, 30},
         {}},
    };
    for (const auto& c : cases) {
        const WithholdingYear year = WithholdingAccountYear(2024, c.gains, c.dividends);
        EXPECT_EQ(year.dividendWithheld, c.withheld) << c.what;
        EXPECT_EQ(year.dividendDue, c.due) << c.what;
        EXPECT_EQ(year.dividendRefund, c.refund) << c.what;
        EXPECT_EQ(year.tax, c.tax) << c.what;
    }
}

TEST(WithholdingAccount, TheYearAddsUpItsMovements) {
    const std::vector<SettledGain> gains = {
        {D("2024-04-03"), 123457}, {D("2024-05-08"), -23456}, {D("2024-06-05"), 77}};
    const WithholdingYear year = WithholdingAccountYear(2024, gains, {});
    // 123,457 - 23,456 + 77 = 100,078. That gives 15,326 national and 5,003 local after
    // truncation, and the movements must sum to these exactly.
    EXPECT_EQ(year.net, 100078);
    EXPECT_EQ(year.gainsTax, (TaxParts{15326, 5003}));
    TaxParts sum;
    for (const TaxMovement& m : year.movements) {
        sum.national += m.national;
        sum.local += m.local;
    }
    EXPECT_EQ(sum, year.gainsTax);
    EXPECT_EQ(year.tax, year.gainsTax);
}

TEST(WithholdingAccount, RefusedDividends) {
    // A payment outside the year, a negative amount and a negative given tax are each refused.
    const DividendPayment otherYear[] = {{D("2025-01-10"), 1000, std::nullopt}};
    EXPECT_THROW(WithholdingAccountYear(2024, {}, otherYear), Error);
    const DividendPayment negative[] = {{D("2024-01-10"), -1, std::nullopt}};
    EXPECT_THROW(WithholdingAccountYear(2024, {}, negative), Error);
    const DividendPayment negativeTax[] = {{D("2024-01-10"), 100, TaxParts{-1, 0}}};
    EXPECT_THROW(WithholdingAccountYear(2024, {}, negativeTax), Error);
}

}  // namespace
}  // namespace tesuro
