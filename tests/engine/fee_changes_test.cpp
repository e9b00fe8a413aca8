// Where a schedule's fee changes its formula, for the chart's samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/fee_changes.h"
#include "engine/fee_table.h"

namespace tesuro {
namespace {

std::vector<Int128> SortedYen(std::vector<Int128> amounts) {
    for (Int128& a : amounts) {
        a /= Money::kRawPerYen;
    }
    std::sort(amounts.begin(), amounts.end());
    return amounts;
}

TEST(FeeChangeAmounts, BandEdgesStepEdgesAndClampCrossings) {
    struct Case {
        std::string bands;  // "" for the min / rate / max schedule
        std::int64_t highYen;
        std::vector<Int128> yen;
    };
    const Case cases[] = {
        // 2,000 yen = 0.3 % of 666,666.67 yen, 75,000 yen of 25,000,000.
        {"", 1000000, {666666, 25000000}},
        // The minimum of 2,750 meets 1.21 % at 227,272.7 yen, 0.913 % + 2,970 at -24,096.
        {"incl;min:2750;1000000:1.21%;2000000:0.913%+2970;*:30000",
         1000000,
         {-24096, 227272, 1000000, 2000000}},
        // Step edges up to the highest amount only.
        {"incl;500000:0;1000000:1100;2000000:2200;+1000000:1100;max:110000",
         4500000,
         {500000, 1000000, 2000000, 3000000, 4000000}},
        {"*:0", 1000000, {}},
    };
    for (const Case& c : cases) {
        const FeeSchedule schedule{.MaxFee = Money::FromYen(75000),
                                   .MinFee = Money::FromYen(2000),
                                   .Rate = 0.3,
                                   .Bands = FeeTableFromText(c.bands)};
        EXPECT_EQ(SortedYen(FeeChangeAmounts(schedule, Int128{c.highYen} * Money::kRawPerYen, 100)),
                  c.yen)
            << c.bands;
    }
    const FeeSchedule steps{.MaxFee = kNoBound,
                            .MinFee = kNoBound,
                            .Rate = 0.3,
                            .Bands = FeeTableFromText("1000:0;+1000:1")};
    EXPECT_EQ(FeeChangeAmounts(steps, Int128{1} << 100, 5).size(), 5u);
}

}  // namespace
}  // namespace tesuro
