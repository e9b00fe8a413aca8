/*
 * Checks TaxReturns, which turns yearly figures of gains and dividends, given in year order, into
 * one return per calendar year, carrying losses forward. ExpectReturns compares every field of
 * each returned year against a table. It also checks that each year's carried-in losses equal the
 * previous year's carried-out ones, so the tables must list every year in order, including years
 * with no figures. For example, a run from 2020 to 2024 with 2022 absent from the input still
 * yields five returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/error.h"
#include "engine/tax_return.h"

namespace tesuro {
namespace {

using Losses = std::vector<std::pair<int, std::int64_t>>;

// Flattens carried losses into (year of origin, amount) pairs so that whole lists compare with one
// EXPECT_EQ.
Losses Of(const std::vector<CarriedLoss>& losses) {
    Losses out;
    for (const CarriedLoss& loss : losses) {
        out.push_back({loss.fromYear, loss.amount});
    }
    return out;
}

struct Expected {
    int year;
    std::int64_t againstGains, againstDividends, taxableGains, taxableDividends, expired;
    Losses carriedOut;
};

void ExpectReturns(const std::vector<ReturnYearFigures>& figures,
                   const std::vector<Expected>& expected) {
    const std::vector<ReturnYear> returns = TaxReturns(figures);
    // A size mismatch stops the test here, before the loop indexes both vectors by the expected
    // count.
    ASSERT_EQ(returns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ReturnYear& r = returns[i];
        const Expected& e = expected[i];
        EXPECT_EQ(r.year, e.year);
        EXPECT_EQ(r.carriedAgainstGains, e.againstGains) << e.year;
        EXPECT_EQ(r.carriedAgainstDividends, e.againstDividends) << e.year;
        EXPECT_EQ(r.taxableGains, e.taxableGains) << e.year;
        EXPECT_EQ(r.taxableDividends, e.taxableDividends) << e.year;
        EXPECT_EQ(r.expired, e.expired) << e.year;
        EXPECT_EQ(Of(r.carriedOut), e.carriedOut) << e.year;
        // The first year has no earlier entry to compare its carried-in losses against.
        if (i > 0) {
            EXPECT_EQ(Of(r.carriedIn), expected[i - 1].carriedOut) << e.year;
        }
    }
}

// R2 -5,000,000, R3 +4,000,000, R4 none, R5 -2,000,000, R6 +3,000,000: what R2 leaves after R3
// can be used through R5 only, so R6 takes R5's loss alone.
TEST(TaxReturn, ALossIsUsableForThreeYears) {
    ExpectReturns(
        {{2020, -5000000, 0}, {2021, 4000000, 0}, {2023, -2000000, 0}, {2024, 3000000, 0}},
        {
            {2020, 0, 0, 0, 0, 0, {{2020, 5000000}}},
            {2021, 4000000, 0, 0, 0, 0, {{2020, 1000000}}},
            {2022, 0, 0, 0, 0, 0, {{2020, 1000000}}},
            {2023, 0, 0, 0, 0, 1000000, {{2023, 2000000}}},
            {2024, 2000000, 0, 1000000, 0, 0, {}},
        });
    const std::vector<ReturnYearFigures> figures = {
        {2020, -5000000, 0}, {2021, 4000000, 0}, {2023, -2000000, 0}, {2024, 3000000, 0}};
    // The 1,000,000 yen still taxable in 2024, at 15.315 % and 5 %.
    EXPECT_EQ(TaxReturns(figures).back().tax, (TaxParts{153150, 50000}));
    // Without R5's loss, R2's would have expired: R6 taxed in full.
    const std::vector<ReturnYearFigures> alone = {{2020, -5000000, 0}, {2024, 3000000, 0}};
    EXPECT_EQ(TaxReturns(alone).back().taxableGains, 3000000);
    // Index 3 is the filled-in 2023 return, where 2020's untouched loss expires a year before
    // 2024's gain.
    EXPECT_EQ(TaxReturns(alone)[3].expired, 5000000);
}

// A guide's table of six years: losses used oldest first, against gains, then dividends,
// partly, and the rest of 2011's loss expiring with 2014.
TEST(TaxReturn, SixYearsOfCarryingForward) {
    ExpectReturns(
        {
            {2011, -1000000, 0},
            {2012, 300000, 0},
            {2013, -200000, 50000},  // its own loss takes the dividends first
            {2014, 400000, 100000},
            {2015, 100000, 0},
            {2016, 500000, 20000},
        },
        {
            {2011, 0, 0, 0, 0, 0, {{2011, 1000000}}},
            {2012, 300000, 0, 0, 0, 0, {{2011, 700000}}},
            {2013, 0, 0, 0, 0, 0, {{2011, 700000}, {2013, 150000}}},
            {2014, 400000, 100000, 0, 0, 200000, {{2013, 150000}}},
            {2015, 100000, 0, 0, 0, 0, {{2013, 50000}}},
            {2016, 50000, 0, 450000, 20000, 0, {}},
        });
    // The 450,000 yen of gains and 20,000 of dividends taxable in 2016, given as one year's figure
    // with nothing to carry.
    const auto returns = TaxReturns(std::vector<ReturnYearFigures>{{2016, 470000, 0}});
    EXPECT_EQ(returns[0].tax, (TaxParts{71980, 23500}));  // 71,980.5 and 23,500
    // Run on its own, the year's loss is set against its own dividends first, which leaves 150,000
    // to carry.
    const auto y2013 = TaxReturns(std::vector<ReturnYearFigures>{{2013, -200000, 50000}});
    EXPECT_EQ(y2013[0].lossAgainstDividends, 50000);
}

TEST(TaxReturn, ALossSmallerThanTheDividendsLeavesNothingToCarry) {
    ExpectReturns({{2024, -30000, 100000}, {2025, 10000, 0}},
                  {{2024, 0, 0, 0, 70000, 0, {}}, {2025, 0, 0, 10000, 0, 0, {}}});
    // Tax on the 70,000 yen of dividends left after the loss: 70,000 at 15.315 % is 10,720.5,
    // truncated to 10,720.
    EXPECT_EQ(TaxReturns(std::vector<ReturnYearFigures>{{2024, -30000, 100000}})[0].tax,
              (TaxParts{10720, 3500}));
}

TEST(TaxReturn, RefusedFigures) {
    EXPECT_TRUE(TaxReturns({}).empty());
    // Each of these is refused with Error: a repeated year, years out of order, negative dividends
    // and a year before 2003.
    EXPECT_THROW(TaxReturns(std::vector<ReturnYearFigures>{{2024, 1, 0}, {2024, 1, 0}}), Error);
    EXPECT_THROW(TaxReturns(std::vector<ReturnYearFigures>{{2025, 1, 0}, {2024, 1, 0}}), Error);
    EXPECT_THROW(TaxReturns(std::vector<ReturnYearFigures>{{2024, 1, -1}}), Error);
    EXPECT_THROW(TaxReturns(std::vector<ReturnYearFigures>{{2002, 1, 0}}), Error);
}

}  // namespace
}  // namespace tesuro
