// One round trip under the 2014 rules, composed from the building blocks by hand.
#include <gtest/gtest.h>

#include "engine/decimal_rate.h"
#include "engine/fee_table.h"
#include "engine/fees.h"
#include "engine/number_text.h"
#include "tests/engine/default_schedules.h"

namespace tesuro {
namespace {

using namespace test_schedules;

// 1,000 shares bought at 500 and sold at 600 under an online broker's band table (no MIN or
// MAX), consumption tax 10 %.
TEST(TodaysRules, WorkedRoundTrip) {
    const FeeTable table = FeeTableFromText(
                               "50000:50;100000:90;200000:105;500000:250;1000000:487;"
                               "1500000:582;30000000:921;*:973")
                               .value();
    const DecimalRate consumptionTax = DecimalRateOf(RateFromText("10"));

    const Money bought = TradeAmount(1000, Yen(500));
    const Money buyFee = TableFee2014(table, bought);
    const Money buyTax = TruncatedPercent(buyFee, consumptionTax);
    EXPECT_EQ(buyFee, Yen(250));
    EXPECT_EQ(buyTax, Yen(25));
    const Money cost = bought + buyFee + buyTax;
    EXPECT_EQ(cost, Yen(500275));

    const Money sold = TradeAmount(1000, Yen(600));
    const Money sellFee = TableFee2014(table, sold);
    const Money sellTax = TruncatedPercent(sellFee, consumptionTax);
    EXPECT_EQ(sellFee, Yen(487));
    EXPECT_EQ(sellTax, Yen(48));
    const Money proceeds = sold - sellFee - sellTax;
    EXPECT_EQ(proceeds, Yen(599465));

    const Money gain = proceeds - cost;
    EXPECT_EQ(gain, Yen(99190));
    const Money national = TruncatedPercent(gain, kNationalGainsTaxRate);  // 15190.9485
    const Money local = TruncatedPercent(gain, kLocalGainsTaxRate);        // 4959.5
    EXPECT_EQ(national, Yen(15190));
    EXPECT_EQ(local, Yen(4959));
    const Money netGain = gain - (national + local);
    EXPECT_EQ(netGain, Yen(79041));  // a taxable account; under NISA the gain, 99190

    // 15.7995 % of the cost is 79040.95 yen, 15.7996 % is 79041.45: no rounding of the target.
    EXPECT_TRUE(ReachesRateTarget(netGain, cost, DecimalRateOf(RateFromText("15.7995"))));
    EXPECT_FALSE(ReachesRateTarget(netGain, cost, DecimalRateOf(RateFromText("15.7996"))));
}

TEST(TodaysRules, GainsTaxOfTenThousandYen) {
    const Money gain = Yen(10000);
    EXPECT_EQ(
        TruncatedPercent(gain, kNationalGainsTaxRate) + TruncatedPercent(gain, kLocalGainsTaxRate),
        Yen(2031));  // 1531 + 500
}

}  // namespace
}  // namespace tesuro
