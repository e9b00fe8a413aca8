/*
 * Tests the planned-sale search. A request holds the shares, the unit cost, the tick grid, the
 * taxing mode, the year's net gain before the sale, and optional fee table text. PlannedSaleAt
 * gives the figures of a sale at one price. LowestSaleReaching finds the lowest grid price whose
 * net gain reaches a yen threshold, and it must give the same answer as LowestSaleReachingScan.
 * PlanSaleForRate and PlanSaleForAmount return both a break-even sale and a sale at target.
 * RateThreshold turns a cost and a decimal rate into a yen threshold that must agree with
 * ReachesRateTarget. Seeded random runs compare the two searches and the two threshold checks.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/error.h"
#include "engine/planned_sale.h"

namespace tesuro {

// It is declared in tesuro itself, the namespace of PlannedSaleFigures, so that argument-dependent
// lookup lets gtest print failed figures.
void PrintTo(const PlannedSaleFigures& f, std::ostream* out) {
    *out << "price " << f.price.raw << " raw, value " << f.value << ", fee " << f.fee << " + "
         << f.feeTax << ", gain " << f.gain << ", tax " << f.tax.national << " + " << f.tax.local
         << ", net " << f.netGain;
}

namespace {

Money Yen(std::int64_t yen) {
    return Money::FromYen(yen);
}

// The gains tax rates are always those of 2024. The fee table is replaced only when text is given;
// otherwise the request keeps its default.
PlannedSaleRequest Request(std::int64_t shares, std::int64_t unitCost, SaleTaxing taxing,
                           std::int64_t yearNetBefore = 0, TickGrid grid = TickGrid::Standard,
                           const char* fees = nullptr) {
    PlannedSaleRequest request;
    request.shares = shares;
    request.unitCost = unitCost;
    request.grid = grid;
    request.tax = {taxing, GainsTaxRatesOf(2024), yearNetBefore};
    if (fees) {
        request.fees = FeeTableFromText(fees);
    }
    return request;
}

// The 3,000 shares the tax office's example leaves at 846 yen, a 10 % target: 253,800 yen.
TEST(PlannedSale, TheTaxThisSaleCausesDecidesThePrice) {
    // 953 × 3,000 - 2,538,000 gives a gain of 321,000, and 49,161 + 16,050 of tax leaves 255,789.
    // At 931 the gain is 255,000, which the prior loss of 300,000 or NISA leaves untaxed.
    const struct {
        const char* what;
        SaleTaxing taxing;
        std::int64_t yearNetBefore;
        std::int64_t price, netGain, national, local;
    } cases[] = {
        {"estimate", SaleTaxing::Estimate, 0, 953, 255789, 49161, 16050},
        {"withholding, a gain before", SaleTaxing::Withholding, 100000, 953, 255789, 49161, 16050},
        // The year's loss of 300,000 takes the tax: 931 yen gives 255,000 untaxed.
        {"withholding, a loss before", SaleTaxing::Withholding, -300000, 931, 255000, 0, 0},
        {"nisa", SaleTaxing::Nisa, -300000, 931, 255000, 0, 0},
    };
    for (const auto& c : cases) {
        const PlannedSaleRequest request = Request(3000, 846, c.taxing, c.yearNetBefore);
        // 10 % of the cost of 2,538,000 is 253,800, which is why the amount form below must give
        // the same sale.
        const PlannedSale plan = PlanSaleForRate(request, DecimalRateFromText("10"));
        ASSERT_TRUE(plan.atTarget) << c.what;
        EXPECT_EQ(plan.atTarget->price, Yen(c.price)) << c.what;
        EXPECT_EQ(plan.atTarget->netGain, c.netGain) << c.what;
        EXPECT_EQ(plan.atTarget->cost, 2538000) << c.what;
        EXPECT_EQ(plan.atTarget->tax, (TaxParts{c.national, c.local})) << c.what;
        ASSERT_TRUE(plan.breakEven) << c.what;
        EXPECT_EQ(plan.breakEven->price, Yen(846)) << c.what;
        EXPECT_EQ(PlanSaleForAmount(request, 253800).atTarget, plan.atTarget) << c.what;
    }
}

TEST(PlannedSale, AWithholdingSaleAtALossRefundsTheYearsTax) {
    // 100,000 yen gained before; selling 100 at 900 against 1,000 loses 10,000. The tax due
    // falls from 15,315 + 5,000 to 13,783 + 4,500 (on 90,000): 1,532 + 500 come back, one yen
    // more than the tax on 10,000 alone, and the net loss is 7,968.
    const PlannedSaleRequest request = Request(100, 1000, SaleTaxing::Withholding, 100000);
    const PlannedSaleFigures f = PlannedSaleAt(request, Yen(900));
    EXPECT_EQ(f.gain, -10000);
    EXPECT_EQ(f.tax, (TaxParts{-1532, -500}));
    EXPECT_EQ(f.netGain, -7968);
    // The threshold is the net gain in yen, so a negative target finds the loss sale itself.
    const auto lowest = LowestSaleReaching(request, -7968);
    ASSERT_TRUE(lowest);
    EXPECT_EQ(lowest->price, Yen(900));
}

TEST(PlannedSale, FeesAndTheTickGrid) {
    // 500 shares at the unit of 2,577 yen (bought 500 @ 2,576 with 220 yen of fees), a plan
    // charging 921 yen + 92 yen tax above 1,000,000 yen.
    const char* plan = "1000000:487;*:921";
    // The Standard and OneYen grids land on 2,580: 1,290,000 - 1,013 - 1,288,500 is 487, and 389
    // remains after the estimated tax. A value over 1,000,000 takes the "*" row of 921.
    const struct {
        TickGrid grid;
        std::int64_t raw;
        std::int64_t netGain;
    } cases[] = {
        {TickGrid::Standard, 25800000, 389},  // 2,579 yen still loses 13 yen
        {TickGrid::Topix500, 25795000, 190},  // 2,579.5 yen: 1,289,750 - 1,013 - 1,288,500
        {TickGrid::OneYen, 25800000, 389},
    };
    for (const auto& c : cases) {
        const PlannedSale sale =
            PlanSaleForAmount(Request(500, 2577, SaleTaxing::Estimate, 0, c.grid, plan), 0);
        ASSERT_TRUE(sale.breakEven);
        EXPECT_EQ(sale.breakEven->price.raw, c.raw);
        EXPECT_EQ(sale.breakEven->fee, 921);
        EXPECT_EQ(sale.breakEven->feeTax, 92);
        EXPECT_EQ(sale.breakEven->netGain, c.netGain);
        // With a target of 0, the sale at target is the break-even sale.
        EXPECT_EQ(sale.atTarget, sale.breakEven);
    }
}

TEST(PlannedSale, CandidatesStartAboveZeroAndStopAtTheCap) {
    // A cost of 0 breaks even at the first price; a target beyond the cap has no price.
    const PlannedSaleRequest free = Request(10, 0, SaleTaxing::Estimate, 0, TickGrid::Topix500);
    // With a cost of 0, the first Topix500 price above zero, 0.1 yen (1,000 raw), already breaks
    // even.
    EXPECT_EQ(LowestSaleReaching(free, 0)->price, Money::FromRaw(1000));
    EXPECT_EQ(PlanPriceCap(0, 10), Yen(10000));
    EXPECT_EQ(PlanPriceCap(846, 3000), Yen(95446));
    EXPECT_EQ(PlanPriceCap(1000, 100000000000), Yen(1000));  // the trade value limit
    const PlannedSaleRequest request = Request(1, 100, SaleTaxing::Nisa);
    // A unit cost of 100 caps this plan at 20,100 yen, so a net of 20,000 is reached exactly at
    // the cap, and 20,001 yields nullopt from both searches.
    EXPECT_EQ(LowestSaleReaching(request, 20100 - 100)->price, Yen(20100));  // the cap
    EXPECT_FALSE(LowestSaleReaching(request, 20100 - 99));
    EXPECT_FALSE(LowestSaleReachingScan(request, 20100 - 99));
    EXPECT_EQ(LowestSaleReaching(Request(1, 100, SaleTaxing::Nisa, 0, TickGrid::OneYen), 0)->price,
              Yen(100));
}

TEST(PlannedSale, RefusedRequests) {
    // Zero shares, a negative unit cost, a huge cost and a huge prior loss each throw instead of
    // returning a plan.
    EXPECT_THROW(PlannedSaleAt(Request(0, 100, SaleTaxing::Nisa), Yen(100)), Error);
    EXPECT_THROW(PlannedSaleAt(Request(1, -1, SaleTaxing::Nisa), Yen(100)), Error);
    EXPECT_THROW(LowestSaleReaching(Request(1000000, 1000000000, SaleTaxing::Nisa), 0), Error);
    EXPECT_THROW(LowestSaleReaching(Request(1, 1, SaleTaxing::Withholding, -200000000000000), 0),
                 Error);
}

TEST(PlannedSale, AFeeBeyondTheRangeRaisesWhereTheScanDoes) {
    // A fee of a million times the trade value leaves the Money range past 922,337 yen a
    // share; both searches meet it before any price reaches the target.
    for (const char* table : {"*:100000000%", "1000:0;*:100000000%"}) {
        const PlannedSaleRequest request =
            Request(1000, 100000, SaleTaxing::Estimate, 0, TickGrid::Standard, table);
        // Returns the error text a search throws, or an empty string when none is thrown.
        auto message = [&](auto search) -> std::string {
            try {
                search(request, 0);
            } catch (const Error& e) {
                return e.what();
            }
            return "";
        };
        EXPECT_EQ(message(LowestSaleReachingScan), "不正な浮動小数点数演算命令") << table;
        EXPECT_EQ(message(LowestSaleReaching), "不正な浮動小数点数演算命令") << table;
    }
}

TEST(PlannedSale, RateThresholdsAgreeWithTheExactComparison) {
    std::mt19937_64 random(24);
    const char* rates[] = {"10",
                           "0",
                           "-5",
                           "0.1",
                           "33.333",
                           "1E-30",
                           "-1E-30",
                           "1E30",
                           "12.5E3",
                           "0.0001",
                           "999999999999999999",
                           "-7.25"};
    for (int n = 0; n < 20000; ++n) {
        // Rates are picked from the list, and costs alternate between below 100,000,000 yen and up
        // to 900 trillion.
        const DecimalRate rate = DecimalRateFromText(rates[random() % std::size(rates)]);
        const std::int64_t cost =
            static_cast<std::int64_t>(n % 2 ? random() % 100000000 : random() % 900000000000000);
        const Int128 threshold = RateThreshold(cost, rate);
        // The gains tried are the threshold clamped to half the int64 range, a small random gain
        // and a large random gain. Each is checked one yen below, at and above, so every boundary
        // is crossed.
        for (const std::int64_t gain :
             {static_cast<std::int64_t>(threshold > INT64_MAX / 2 ? INT64_MAX / 2
                                        : threshold < -INT64_MAX / 2
                                            ? -INT64_MAX / 2
                                            : static_cast<std::int64_t>(threshold)),
              static_cast<std::int64_t>(random() % 200000000) - 100000000,
              static_cast<std::int64_t>(random() % 2000000000000000) - 1000000000000000}) {
            for (const std::int64_t g : {gain - 1, gain, gain + 1}) {
                // g is taken to raw, clamped into the Money range, and truncated to whole yen, so
                // netGain is a whole yen amount.
                const Money netGain = Money::FromRaw(static_cast<std::int64_t>(
                    std::clamp<Int128>(Int128{g} * 10000, -INT64_MAX, INT64_MAX) / 10000 * 10000));
                ASSERT_EQ(Int128{netGain.raw / 10000} >= threshold,
                          ReachesRateTarget(netGain, Money::FromYen(cost), rate))
                    << cost << " " << g;
            }
        }
    }
}

TEST(PlannedSale, RateThresholdsOfExtremeRates) {
    // A DecimalRate is a percent value written as mantissa × 10^exponent, and thresholds round up.
    // For example, 2,538,000 at 0.001 % is 25.38, giving 26, and -25.38 gives -25.
    const struct {
        std::int64_t cost;
        DecimalRate rate;
        Int128 threshold;
    } cases[] = {
        {2538000, DecimalRateFromText("10"), 253800},
        {2538000, DecimalRateFromText("0.001"), 26},    // 25.38 rounds up
        {2538000, DecimalRateFromText("-0.001"), -25},  // -25.38 rounds up too
        {1, DecimalRateFromText("1E-40"), 1},
        {-1, DecimalRateFromText("1E-40"), 0},
        {INT64_MAX, {INT64_MAX, -100000}, 1},
        {INT64_MAX, {INT64_MAX, -30}, 850706},          // 2^126 / 10^32 = 850,705.9
        {INT64_MAX, {INT64_MAX, 0}, Int128{1} << 100},  // saturated
        {INT64_MAX, {INT64_MIN, 100000}, -(Int128{1} << 100)},
        {0, DecimalRateFromText("1E30"), 0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(RateThreshold(c.cost, c.rate) == c.threshold) << c.cost;
    }
}

// Fee tables of every shape: rising and falling at row edges, negative rates, steps up and
// down, fractions of a yen.
const char* const kTables[] = {
    nullptr,
    "*:0.1%",
    "50000:50;100000:90;200000:105;500000:250;1000000:487;*:0.05%+400",
    "1000:100;2000:50;*:10",
    "5000:0.5%;*:-0.1%+40",
    "1000:10;+500:15",
    "1000:10;+300:-1",
    "3000:99.5;*:1.5%",
    "200:0;400:1000;*:5%",
    "100:5;*:95%",
    "10000:0.3%+1;20000:45;*:0.2%",
};

// Shares are mostly under 300, and sometimes 1 to 5. Unit costs sometimes fall under 10, years
// range from 2010 to 2050, and a null table keeps the default fees.
PlannedSaleRequest RandomRequest(std::mt19937_64& random) {
    auto pick = [&](std::int64_t n) { return static_cast<std::int64_t>(random() % n); };
    const SaleTaxing taxings[] = {SaleTaxing::Withholding, SaleTaxing::Nisa, SaleTaxing::Estimate};
    const TickGrid grids[] = {TickGrid::OneYen, TickGrid::Standard, TickGrid::Topix500};
    const int years[] = {2010, 2013, 2024, 2050};
    PlannedSaleRequest request;
    request.shares = pick(3) == 0 ? 1 + pick(5) : 1 + pick(300);
    request.unitCost = pick(4) == 0 ? pick(10) : pick(400);
    request.grid = grids[pick(3)];
    const std::int64_t nets[] = {0, pick(100), -pick(100), pick(10000000), -pick(10000000)};
    request.tax = {taxings[pick(3)], GainsTaxRatesOf(years[pick(4)]), nets[pick(5)]};
    if (const char* text = kTables[pick(std::size(kTables))]) {
        request.fees = FeeTableFromText(text);
    }
    return request;
}

TEST(PlannedSale, TheFastSearchIsTheScan) {
    std::mt19937_64 random(2024);
    int found = 0;
    for (int n = 0; n < 3000; ++n) {
        const PlannedSaleRequest request = RandomRequest(random);
        const std::int64_t cost = request.unitCost * request.shares;
        // The thresholds are zero, a small value of either sign, 10 % of the cost, a random value
        // from -cost up to 2 × cost + 10, and up to 5,000,000, which is often unreachable.
        const Int128 thresholds[] = {
            0,
            static_cast<Int128>(random() % 2000) - 1000,
            RateThreshold(cost, DecimalRateFromText("10")),
            static_cast<Int128>(random() % (cost * 3 + 10)) - cost,
            static_cast<Int128>(random() % 5000000),
        };
        const Int128 threshold = thresholds[random() % std::size(thresholds)];
        const auto fast = LowestSaleReaching(request, threshold);
        const auto scan = LowestSaleReachingScan(request, threshold);
        ASSERT_EQ(fast.has_value(), scan.has_value()) << n;
        if (scan) {
            ASSERT_EQ(*fast, *scan) << n << " at " << scan->price.raw;
            ++found;
        }
    }
    // At least half of the runs must find a price, so that the two searches are compared on found
    // sales and not only on both finding none.
    EXPECT_GT(found, 1500);
}

}  // namespace
}  // namespace tesuro
