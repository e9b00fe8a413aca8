// The exchange's tick grids and the candidate prices of a target search.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/error.h"
#include "engine/target_search.h"
#include "engine/tick_grid.h"
#include "tests/engine/rules_2003.h"

namespace tesuro {
namespace {

// A whole multiple of the tick of its level (always under OneYen).
bool IsValidPrice(TickGrid grid, Money price) {
    return grid == TickGrid::OneYen || price.raw % TickSize(grid, price).raw == 0;
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Tenths of a yen, so that the TOPIX500 ticks are whole.
Money Tenths(std::int64_t tenths) {
    return Money::FromRaw(tenths * 1000);
}

struct Level {
    std::int64_t upperYen;
    std::int64_t tickTenths;
};

// The published levels, each with the tick of the level above it (0: none above).
const std::vector<Level> kStandard = {{3000, 10},         {5000, 50},       {30000, 100},
                                      {50000, 500},       {300000, 1000},   {500000, 5000},
                                      {3000000, 10000},   {5000000, 50000}, {30000000, 100000},
                                      {50000000, 500000}, {0, 1000000}};
const std::vector<Level> kTopix500 = {{1000, 1},         {3000, 5},       {10000, 10},
                                      {30000, 50},       {100000, 100},   {300000, 500},
                                      {1000000, 1000},   {3000000, 5000}, {10000000, 10000},
                                      {30000000, 50000}, {0, 100000}};

const std::vector<Level>& LevelsOf(TickGrid grid) {
    return grid == TickGrid::Standard ? kStandard : kTopix500;
}

TEST(TickGrid, TickOfEveryLevelAtItsEdges) {
    for (const TickGrid grid : {TickGrid::Standard, TickGrid::Topix500}) {
        const auto& levels = LevelsOf(grid);
        for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
            const Money bound = Money::FromYen(levels[i].upperYen);
            const Money above = Money::FromRaw(bound.raw + 1);
            EXPECT_EQ(TickSize(grid, bound), Tenths(levels[i].tickTenths)) << bound.raw;
            EXPECT_EQ(TickSize(grid, above), Tenths(levels[i + 1].tickTenths)) << bound.raw;
            EXPECT_TRUE(IsValidPrice(grid, bound));
            EXPECT_FALSE(IsValidPrice(grid, above));
            // The bound's next valid price is one tick of the level above.
            const SaleCandidates next(grid, above, levels[i + 1].tickTenths);
            EXPECT_EQ(next.PriceAt(0),
                      Money::FromRaw(bound.raw + Tenths(levels[i + 1].tickTenths).raw));
        }
        EXPECT_EQ(TickSize(grid, Money::FromRaw(kMin)), Tenths(levels.front().tickTenths));
        EXPECT_EQ(TickSize(grid, Money::FromRaw(kMax)), Tenths(levels.back().tickTenths));
    }
    EXPECT_EQ(TickSize(TickGrid::OneYen, Money::FromYen(123456789)), Money::FromYen(1));
    EXPECT_TRUE(IsValidPrice(TickGrid::OneYen, Money::FromRaw(12345)));
}

TEST(TickGrid, OrdersOfPublishedPrices) {
    struct Case {
        TickGrid grid;
        std::int64_t buyTenths, steps;
        std::vector<std::int64_t> tenths;
    };
    const Case cases[] = {
        {TickGrid::Standard, 29980, 10, {29980, 29990, 30000, 30050}},
        {TickGrid::Standard, 30010, 10, {30050, 30100}},  // 3,001 cannot be ordered
        {TickGrid::Standard, 49900, 30, {49900, 49950, 50000, 50100, 50200}},
        {TickGrid::Topix500, 9998, 1, {9998, 9999, 10000, 10005}},
        {TickGrid::Topix500, 5003, 0, {5003}},
        {TickGrid::Topix500, -10, 1, {-10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0}},
        {TickGrid::Standard, -25, 2, {-20, -10}},
        {TickGrid::Standard, 29981, 0, {}},
        {TickGrid::Standard, 100, -1, {}},
        {TickGrid::OneYen, 5, 2, {5, 15, 25}},
    };
    for (const Case& c : cases) {
        const SaleCandidates candidates(c.grid, Tenths(c.buyTenths), c.steps);
        std::vector<std::int64_t> tenths;
        for (std::int64_t i = 0; i < candidates.Count(); ++i) {
            tenths.push_back(candidates.PriceAt(i).raw / 1000);
        }
        EXPECT_EQ(tenths, c.tenths) << c.buyTenths;
    }
}

// The candidates by brute force: every price on the finest step of 0.1 yen, kept when it is a
// multiple of the tick of its level as the published table gives it.
std::vector<std::int64_t> Reference(TickGrid grid, std::int64_t firstRaw, std::int64_t lastRaw) {
    std::vector<std::int64_t> prices;
    const auto& levels = LevelsOf(grid);
    std::int64_t p = firstRaw >= 0 ? (firstRaw + 999) / 1000 * 1000 : -(-firstRaw / 1000 * 1000);
    for (; p <= lastRaw; p += 1000) {
        std::size_t level = 0;
        while (levels[level].upperYen != 0 && p > levels[level].upperYen * 10000) {
            ++level;
        }
        if (p % (levels[level].tickTenths * 1000) == 0) {
            prices.push_back(p);
        }
    }
    return prices;
}

TEST(SaleCandidates, AgreeWithTheListOfValidPrices) {
    std::mt19937_64 rng(20240608);
    for (int n = 0; n < 400; ++n) {
        const TickGrid grid = n % 2 ? TickGrid::Standard : TickGrid::Topix500;
        const auto& levels = LevelsOf(grid);
        const bool stopLoss = n % 4 >= 2;  // from the first price above 0
        // The reference walks every 0.1 yen from the first: below 50,000 yen for a stop-loss.
        const Level& near = levels[rng() % (stopLoss ? 4 : levels.size() - 1)];
        const std::int64_t buy = near.upperYen * 10000 -
                                 static_cast<std::int64_t>(rng() % 30000000) +
                                 static_cast<std::int64_t>(rng() % 1000000);
        const std::int64_t steps = static_cast<std::int64_t>(rng() % 2500);
        const std::vector<std::int64_t> expected =
            Reference(grid, stopLoss ? std::min<std::int64_t>(1, buy) : buy, buy + steps * 10000);
        const SaleCandidates candidates =
            stopLoss ? SaleCandidates(grid, Money::FromRaw(1), Money::FromRaw(buy), steps)
                     : SaleCandidates(grid, Money::FromRaw(buy), steps);
        ASSERT_EQ(candidates.Count(), static_cast<std::int64_t>(expected.size())) << buy;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(candidates.PriceAt(static_cast<std::int64_t>(i)).raw, expected[i]);
        }
        for (int k = 0; k < 50; ++k) {
            const std::int64_t price =
                buy - 20000 + static_cast<std::int64_t>(rng() % (steps * 10000 + 40001));
            const auto first = std::lower_bound(expected.begin(), expected.end(), price);
            ASSERT_EQ(candidates.FirstAtOrAbove(Money::FromRaw(price)), first - expected.begin())
                << buy << " " << price;
        }
    }
}

// Under one-yen steps the prices below the buy price are whole yen from the first, then the
// buy price and the steps above it, whatever its fraction.
TEST(SaleCandidates, OneYenStepsBelowTheBuyPrice) {
    struct Case {
        std::int64_t fromTenths, buyTenths, steps;
        std::vector<std::int64_t> tenths;
    };
    const Case cases[] = {
        {10, 35, 2, {10, 20, 30, 35, 45, 55}},
        {10, 30, 1, {10, 20, 30, 40}},
        {10, 5, 1, {5, 15}},  // a first price above the buy price adds none
        {10, 11, 0, {10, 11}},
        {10, 30, -1, {}},
    };
    for (const Case& c : cases) {
        const SaleCandidates candidates(TickGrid::OneYen, Tenths(c.fromTenths), Tenths(c.buyTenths),
                                        c.steps);
        std::vector<std::int64_t> tenths;
        for (std::int64_t i = 0; i < candidates.Count(); ++i) {
            tenths.push_back(candidates.PriceAt(i).raw / 1000);
            EXPECT_EQ(candidates.FirstAtOrAbove(candidates.PriceAt(i)), i);
        }
        EXPECT_EQ(tenths, c.tenths) << c.buyTenths;
    }
}

std::optional<Money> Outcome(auto price) {
    try {
        return price();
    } catch (const Error&) {
        return std::nullopt;
    }
}

// The one-yen candidate as the 2003 scan computed it: buy + step yen in extended precision.
Money OneYenAbove(Money buy, std::int64_t step) {
    return RoundHalfEvenToMoney(static_cast<Extended>(step) * 10000 + Raw(buy));
}

TEST(SaleCandidates, OneYenStepsAreTheSearchCandidates) {
    std::mt19937_64 rng(20240609);
    const std::int64_t buys[] = {0, 5000, -1, kMax, kMax - 123456789, kMin, kMin + 7};
    for (int n = 0; n < 20000; ++n) {
        const std::int64_t buy = n < 7 ? buys[n] : static_cast<std::int64_t>(rng());
        const std::int64_t steps = static_cast<std::int64_t>(rng() >> (1 + rng() % 63));
        const SaleCandidates candidates(TickGrid::OneYen, Money::FromRaw(buy), steps);
        ASSERT_EQ(candidates.Count(), steps == kMax ? kMax : steps + 1);
        for (const std::int64_t i : {std::int64_t{0}, steps, steps / 2,
                                     static_cast<std::int64_t>(rng() % (steps / 2 + 1))}) {
            const auto fast = Outcome([&] { return candidates.PriceAt(i); });
            const auto scan = Outcome([&] { return OneYenAbove(Money::FromRaw(buy), i); });
            ASSERT_EQ(fast, scan) << buy << " + " << i;
            ASSERT_EQ(Outcome([&] { return Candidate(Money::FromRaw(buy), i); }), scan);
            if (fast) {
                ASSERT_EQ(candidates.FirstAtOrAbove(*fast), i);
            }
        }
    }
}

TEST(SaleCandidates, PricesPastTheMoneyRangeRaiseWhenReached) {
    const Money top = Money::FromRaw(kMax);
    // Above 50,000,000 yen the tick is 100,000 yen; the last valid price within the range is
    // 922,337,203,600,000 yen.
    const SaleCandidates standard(TickGrid::Standard, Money::FromYen(922337203500000), 1000000);
    EXPECT_EQ(standard.Count(), 11);
    EXPECT_EQ(standard.PriceAt(1), Money::FromYen(922337203600000));
    EXPECT_THROW(standard.PriceAt(2), Error);
    EXPECT_EQ(standard.FirstAtOrAbove(top), 2);
    // A buy price above the last valid one has no first candidate in range.
    const SaleCandidates beyond(TickGrid::Topix500, top, 0);
    EXPECT_EQ(beyond.Count(), 0);
    const SaleCandidates beyondOne(TickGrid::Topix500, top, 5000);
    EXPECT_EQ(beyondOne.Count(), 1);
    EXPECT_THROW(beyondOne.PriceAt(0), Error);
    // From the bottom of the range a whole 64-bit count of steps: the last candidates lie
    // far beyond it.
    const SaleCandidates endless(TickGrid::Topix500, Money::FromRaw(kMin), kMax);
    EXPECT_EQ(endless.PriceAt(1), Money::FromRaw(kMin + 808 + 1000));  // -2^63 up to 0.1 yen
    EXPECT_THROW(endless.PriceAt(endless.Count() - 1), Error);
    EXPECT_THROW(endless.PriceAt(endless.Count()), std::out_of_range);
    EXPECT_THROW(endless.PriceAt(-1), std::out_of_range);
    // 2^63 candidates: the count is capped, which no scan notices.
    const SaleCandidates capped(TickGrid::OneYen, Money::FromRaw(kMin), kMax);
    EXPECT_EQ(capped.Count(), kMax);
    EXPECT_THROW(capped.PriceAt(kMax - 1), Error);
    EXPECT_EQ(capped.FirstAtOrAbove(top), 1844674407370956);  // ceil((2^64 - 1) / 10000)
    EXPECT_EQ(SaleCandidates(TickGrid::Standard, top, -5).FirstAtOrAbove(top), 0);
}

}  // namespace
}  // namespace tesuro
