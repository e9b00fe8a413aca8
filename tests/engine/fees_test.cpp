#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/error.h"
#include "engine/figures.h"
#include "tests/engine/default_schedules.h"
#include "tests/engine/rules_2003.h"

namespace tesuro {
namespace {

using namespace test_schedules;

FeeSchedule Unbounded(double rate) {
    return FeeSchedule{.MaxFee = kNoBound, .MinFee = kNoBound, .Rate = rate};
}

struct FeeCase {
    const char* what;
    FeeSchedule schedule;
    std::int64_t amountYen;
    std::int64_t feeYen;
};

void PrintTo(const FeeCase& c, std::ostream* os) {
    *os << c.what;
}

class ScheduledFee : public ::testing::TestWithParam<FeeCase> {};

TEST_P(ScheduledFee, ChargesTheScheduledCommission) {
    const FeeCase& c = GetParam();
    EXPECT_EQ(Fee(c.schedule, Yen(c.amountYen)), Yen(c.feeYen)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, ScheduledFee,
    ::testing::Values(
        FeeCase{"unit raised to minimum", kUnit, 500000, 2000},
        FeeCase{"mini without maximum", kMini, 500000, 2500},
        FeeCase{"unit capped at maximum", kUnit, 30000000, 75000},
        FeeCase{"unit plain rate", kUnit, 1000000, 3000},
        FeeCase{"mini plain rate", kMini, 1000000, 5000},
        FeeCase{"flat equal bounds",
                FeeSchedule{.MaxFee = Yen(1500), .MinFee = Yen(1500), .Rate = -1.0}, 123456789,
                1500},
        FeeCase{"flat unequal bounds",
                FeeSchedule{.MaxFee = Yen(2000), .MinFee = Yen(1500), .Rate = -1.0}, 1000000, 0},
        FeeCase{"flat unset bounds",
                FeeSchedule{.MaxFee = kNoBound, .MinFee = kNoBound, .Rate = -1.0}, 1000000, -1},
        FeeCase{"min above max small",
                FeeSchedule{.MaxFee = Yen(2500), .MinFee = Yen(3000), .Rate = 0.3}, 100000, 2500},
        FeeCase{"min above max large",
                FeeSchedule{.MaxFee = Yen(2500), .MinFee = Yen(3000), .Rate = 0.3}, 10000000, 2500},
        // 0.3 lies just below 3/10: decimal half-yen fees round down.
        FeeCase{"0.3 tie 500", Unbounded(0.3), 500, 1},
        FeeCase{"0.3 tie 1500", Unbounded(0.3), 1500, 4},
        FeeCase{"0.3 tie 2500", Unbounded(0.3), 2500, 7},
        FeeCase{"unit 0.3 tie 668500", kUnit, 668500, 2005},
        FeeCase{"unit 0.3 tie 667500", kUnit, 667500, 2002},
        // 0.5 is exact: ties go to the even yen.
        FeeCase{"mini tie 200100", kMini, 200100, 1000},
        FeeCase{"mini tie 200300", kMini, 200300, 1002},
        // 0.1 lies above 1/10, 0.7 below 7/10.
        FeeCase{"0.1 tie", Unbounded(0.1), 2500, 3}, FeeCase{"0.7 tie", Unbounded(0.7), 500, 3},
        FeeCase{"0.3 without minimum on 100", Unbounded(0.3), 100, 0}));

TEST(Fee, BoundsWithDecimalsPassThroughUnchanged) {
    const FeeSchedule s{
        .MaxFee = Money::FromRaw(20005000), .MinFee = Money::FromRaw(10002500), .Rate = 0.3};
    EXPECT_EQ(Fee(s, Yen(100)), Money::FromRaw(10002500));
    EXPECT_EQ(Fee(s, Yen(100000000)), Money::FromRaw(20005000));
}

TEST(Fee, FeeBeyondTheMoneyRangeFails) {
    const FeeSchedule s = Unbounded(1000.0);
    EXPECT_THROW(Fee(s, Money::FromRaw(INT64_MAX / 2)), Error);
}

TEST(ConsumptionTax, HalfYenGoesToEven) {
    const std::pair<int, int> cases[] = {{10, 0},     {30, 2},          {50, 2},
                                         {2010, 100}, {2030, 102},      {75010, 3750},
                                         {2000, 100}, {3750 * 20, 3750}};
    for (auto [fee, tax] : cases) {
        EXPECT_EQ(ConsumptionTax(Yen(fee)), Yen(tax)) << fee;
    }
}

TEST(Trade, PurchaseCostAndSaleProceeds) {
    EXPECT_EQ(PurchaseCost(kUnit, 1000, Yen(500)), Yen(502100));
    EXPECT_EQ(SaleProceeds(kUnit, 1000, Yen(600)), Yen(597900));
    EXPECT_EQ(PurchaseCost(kMini, 1000, Yen(500)), Yen(502625));
    EXPECT_EQ(PurchaseCost(kUnit, 1000, Yen(1000)), Yen(1003150));
    EXPECT_EQ(SaleProceeds(kUnit, 1000, Yen(1000)), Yen(996850));
    EXPECT_EQ(PurchaseCost(kMini, 1000, Yen(1000)), Yen(1005250));
    EXPECT_EQ(SaleProceeds(kMini, 1000, Yen(1000)), Yen(994750));
    // The minimum fee outweighs a small sale.
    EXPECT_EQ(SaleProceeds(kUnit, 10, Yen(100)), Yen(-1100));
    EXPECT_EQ(PurchaseCost(kUnit, 10, Yen(100)), Yen(3100));
    // A fee of -1 yen in flat mode with unset bounds.
    const FeeSchedule flat{.MaxFee = kNoBound, .MinFee = kNoBound, .Rate = -1.0};
    EXPECT_EQ(PurchaseCost(flat, 1000, Yen(1000)), Yen(999999));
    EXPECT_EQ(SaleProceeds(flat, 1000, Yen(1000)), Yen(1000001));
}

TEST(Trade, AmountOutsideTheMoneyRangeFails) {
    EXPECT_THROW(PurchaseCost(kUnit, 2147483647, Money::FromRaw(INT64_MAX / 1000)), Error);
    try {
        SaleProceeds(kUnit, -2147483647 - 1, Money::FromRaw(INT64_MAX));
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "不正な浮動小数点数演算命令");
    }
}

// The purchase cost and the sale proceeds are checked against the Money range as a whole:
// amount + fee may leave it while amount + fee + tax lies inside (a consumption tax of the
// other sign, which only a negative consumption tax rate gives; the settings refuse one, the
// engine computes it exactly).
TEST(Trade, TheTotalIsCheckedNotItsPartialSums) {
    const FeeSchedule tenYen{.MaxFee = Yen(10), .MinFee = Yen(10), .Rate = kFlatRate};
    constexpr std::int64_t kTop = INT64_MAX, kBottom = INT64_MIN;
    struct Case {
        double consumptionTaxRate;
        bool purchase;
        std::int64_t price;                 // raw, one share
        std::optional<std::int64_t> total;  // raw; none: InvalidFloatOperation
    };
    const std::optional<std::int64_t> fails;
    const Case cases[] = {
        // amount + 10 yen leaves the range, the tax of -6 yen brings it back.
        {-60.0, true, kTop - 50000, kTop - 10000},
        {-100.0, true, kTop - 50000, kTop - 50000},
        {-60.0, false, kBottom + 50000, kBottom + 10000},
        // The same amounts with the tax on the same side as the fee.
        {10.0, true, kTop - 50000, fails},
        {10.0, false, kBottom + 50000, fails},
        // amount + fee fits, the total does not.
        {10.0, true, kTop - 105000, fails},
        {10.0, true, kTop - 110000, kTop},
        {-60.0, true, kTop - 30000, fails},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.consumptionTaxRate << " " << c.purchase << " " << c.price);
        const TradingRules rules{.tax = TaxRules::Of2014,
                                 .consumptionTaxRate = c.consumptionTaxRate};
        const Money price = Money::FromRaw(c.price);
        std::optional<std::int64_t> total;
        try {
            total = (c.purchase ? PurchaseCost(rules, tenYen, 1, price)
                                : SaleProceeds(rules, tenYen, 1, price))
                        .raw;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "不正な浮動小数点数演算命令");
        }
        EXPECT_EQ(total, c.total);
    }
}

}  // namespace
}  // namespace tesuro
