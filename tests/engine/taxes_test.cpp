/*
 * Checks the declared and withholding taxes on a sale and the net gain of a round trip, where the
 * two taxes round in different ways.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/figures.h"
#include "engine/taxes.h"
#include "tests/engine/default_schedules.h"
#include "tests/engine/rules_2003.h"

namespace tesuro {
namespace {

using namespace test_schedules;

TEST(Taxes, TheExtendedConstantNearest105) {
    const long double c = 1.05L;
    unsigned char bytes[sizeof(long double)] = {};
    // Copies the ten bytes of the x87 80-bit extended format, a 64-bit significand followed by a
    // little-endian sign-and-exponent word; the test assumes long double has that layout.
    std::memcpy(bytes, &c, 10);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, 8);
    EXPECT_EQ(significand, 0x8666666666666666ULL);
    EXPECT_EQ(bytes[8] | (bytes[9] << 8), 0x3FFF);
}

TEST(Taxes, DeclaredTaxHalfYenGoesToEvenAndLossesAreNotTaxed) {
    // Gains of 25, 75 and 125 yen taxed at 26 % give 6.5, 19.5 and 32.5, so each half yen goes to
    // the even yen.
    const std::pair<int, int> cases[] = {{25, 6},        {75, 20}, {125, 32},
                                         {95800, 24908}, {0, 0},   {-5000, 0}};
    for (auto [gain, tax] : cases) {
        EXPECT_EQ(DeclaredTax(Yen(1000000), Yen(1000000 + gain)), Yen(tax)) << gain;
    }
}

TEST(Taxes, WithholdingFollowsTheExtendedConstant) {
    // An exact decimal computation would give 32 for 3000.
    const std::pair<int, int> cases[] = {{1000, 10},   {3000, 31},     {5000, 52},  {7000, 74},
                                         {15000, 158}, {600000, 6300}, {90000, 945}};
    for (auto [amount, tax] : cases) {
        EXPECT_EQ(WithholdingTax(1, Yen(amount)), Yen(tax)) << amount;
    }
    // The amount is the quantity times the price, so 1,000 shares at 600 yen match one share at
    // 600,000 yen.
    EXPECT_EQ(WithholdingTax(1000, Yen(600)), Yen(6300));
}

TEST(Taxes, NetGainsOfARoundTrip) {
    EXPECT_EQ(NetGainDeclared(kUnit, 1000, Yen(500), 1000, Yen(600)), Yen(70892));
    EXPECT_EQ(NetGainWithholding(kUnit, 1000, Yen(500), 1000, Yen(600)), Yen(89500));
    // 26 % of 94225 is exactly 24498.5: the tax goes to the even 24498.
    EXPECT_EQ(SaleProceeds(kMini, 1000, Yen(600)), Yen(596850));
    EXPECT_EQ(NetGainDeclared(kMini, 1000, Yen(500), 1000, Yen(600)), Yen(69727));
    EXPECT_EQ(NetGainWithholding(kMini, 1000, Yen(500), 1000, Yen(600)), Yen(87925));
    // A sale below cost: no declared tax, withholding still charged.
    EXPECT_EQ(NetGainDeclared(kUnit, 100, Yen(1000), 100, Yen(900)), Yen(-14200));
    EXPECT_EQ(NetGainWithholding(kUnit, 100, Yen(1000), 100, Yen(900)), Yen(-15145));
}

}  // namespace
}  // namespace tesuro
