/*
 * Checks the national and local gains tax rates chosen by settlement year and the tax computed
 * from them, each part truncated to whole yen on its own.
 */
#include <gtest/gtest.h>

#include "engine/error.h"
#include "engine/tax_year.h"

namespace tesuro {
namespace {

TEST(TaxYear, RatesBySettlementYear) {
    const struct {
        int year;
        const char* national;
        const char* local;
    } cases[] = {
        {2003, "7", "3"},      {2012, "7", "3"},      {2013, "7.147", "3"}, {2014, "15.315", "5"},
        {2027, "15.315", "5"}, {2047, "15.315", "5"}, {2048, "15.15", "5"}, {2100, "15.15", "5"},
    };
    // Years on both sides of each change are paired: 2012 and 2013, 2013 and 2014, and 2047 and
    // 2048.
    for (const auto& c : cases) {
        EXPECT_EQ(GainsTaxRatesOf(c.year),
                  (GainsTaxRates{DecimalRateFromText(c.national), DecimalRateFromText(c.local)}))
            << c.year;
    }
    EXPECT_THROW(GainsTaxRatesOf(2002), Error);
    // Years before 2003 and the year 10000 both lie outside the table.
    EXPECT_THROW(GainsTaxRatesOf(10000), Error);
}

TEST(TaxYear, EachPartTruncatedToTheYen) {
    const struct {
        int year;
        std::int64_t amount;
        TaxParts tax;
    } cases[] = {
        {2024, 100000, {15315, 5000}},
        {2024, 10000, {1531, 500}},
        {2024, 150000, {22972, 7500}},
        {2024, 1, {0, 0}},
        {2024, 7, {1, 0}},  // 1.07205 and 0.35
        {2024, 0, {0, 0}},
        {2024, -100000, {0, 0}},
        {2013, 100000, {7147, 3000}},
        {2013, 99, {7, 2}},  // 7.07553 and 2.97
        {2010, 12345, {864, 370}},
        {2048, 100001, {15150, 5000}},
        {2024, 922337203685477, {141255942744430, 46116860184273}},  // the largest Money yen
    };
    // For example, 150,000 at 15.315 % is 22,972.5 and gives 22,972, while amounts of zero or
    // below owe nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(GainsTaxOn(c.amount, GainsTaxRatesOf(c.year)), c.tax)
            << c.year << " " << c.amount;
    }
}

}  // namespace
}  // namespace tesuro
