#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "engine/error.h"
#include "engine/fee_table.h"
#include "engine/target_search.h"
#include "tests/engine/default_schedules.h"
#include "tests/engine/rules_2003.h"

namespace tesuro {
namespace {

using namespace test_schedules;

std::optional<std::int64_t> FindYen(const FeeSchedule& s, Regime r, std::int64_t buy, Quantity q,
                                    std::int64_t target) {
    const std::optional<Money> found = FindSalePrice(s, r, Yen(buy), q, Yen(target));
    if (!found) {
        return std::nullopt;
    }
    return found->raw / Money::kRawPerYen;
}

struct SearchCase {
    std::int64_t buy;
    Quantity quantity;
    std::int64_t target;
    std::optional<std::int64_t> unitDeclared, unitWithholding, miniDeclared, miniWithholding;
};

TEST(FindSalePrice, KnownAnswers) {
    const std::optional<std::int64_t> none;
    const SearchCase cases[] = {
        {500, 1000, 0, 505, 510, 506, 511},  // break-even
        {1000, 100, 1, 1043, 1054, 1022, 1032},
        {500, 1000, 50210, 573, 561, none, none},  // UNIT rate target 10 %
        {500, 1000, 50262, none, none, 574, 562},  // MINI rate target 10 %
        {500, 1000, 10000, 518, 520, 519, 521},
        {42, 1, 0, 4242, none, none, none},  // the last candidate is tried
        {1, 1, 0, none, none, none, none},
        {10, 1, 0, none, none, none, none},
        {0, 1000, 0, none, none, none, none},  // only the price 0 is tried
        {500, 1000, -100000000, 500, 500, 500, 500},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.buy);
        if (c.unitDeclared || c.unitWithholding) {
            EXPECT_EQ(FindYen(kUnit, Regime::Declared, c.buy, c.quantity, c.target),
                      c.unitDeclared);
            EXPECT_EQ(FindYen(kUnit, Regime::Withholding, c.buy, c.quantity, c.target),
                      c.unitWithholding);
        }
        if (c.miniDeclared || c.miniWithholding || !c.unitDeclared) {
            EXPECT_EQ(FindYen(kMini, Regime::Declared, c.buy, c.quantity, c.target),
                      c.miniDeclared);
            EXPECT_EQ(FindYen(kMini, Regime::Withholding, c.buy, c.quantity, c.target),
                      c.miniWithholding);
        }
    }
}

TEST(FindSalePrice, TargetFromRateUsesTheScheduleOwnCost) {
    EXPECT_EQ(TargetFromRate(kUnit, 1000, Yen(500), 10.0), Yen(50210));
    EXPECT_EQ(TargetFromRate(kMini, 1000, Yen(500), 10.0), Yen(50262));
    EXPECT_EQ(TargetFromRate(kUnit, 1000, Yen(500), 0.0), Yen(0));
}

TEST(FindSalePrice, StepsAreOneHundredTimesTheBuyPriceInSixtyFourBits) {
    EXPECT_EQ(SearchSteps(Yen(500)), 50000);
    EXPECT_EQ(SearchSteps(Yen(0)), 0);
    EXPECT_EQ(SearchSteps(Yen(-1)), -100);
    // No truncation to 32 bits: from 21474837 yen on the whole range is still searched.
    EXPECT_EQ(SearchSteps(Yen(21474837)), 2147483700LL);
    EXPECT_EQ(SearchSteps(Yen(50000000)), 5000000000LL);
    EXPECT_EQ(SearchSteps(Money::FromRaw(5000)), 50);  // 0.5 yen
}

TEST(FindSalePrice, LargeBuyPricesAreSearched) {
    // At 50,000,000 yen the break-even price covers two capped fees and their taxes.
    EXPECT_EQ(FindYen(kUnit, Regime::Declared, 50000000, 1, 0), 50157500);
}

TEST(FindSalePrice, NegativeBuyPriceTriesNothing) {
    EXPECT_EQ(FindYen(kUnit, Regime::Declared, -5, 1000, -1000000000), std::nullopt);
}

TEST(FindSalePrice, OverflowPartWayRaisesUnlessAnEarlierCandidateSucceeds) {
    // Two shares near half the Money range: the amounts at the buy price and one yen above
    // fit, the one two yen above does not. The gain one yen up is 2 yen, 1 after the tax.
    const Money buy = Money::FromRaw((INT64_MAX - 30000) / 2);
    const FeeSchedule free{.MaxFee = kNoBound, .MinFee = kNoBound, .Rate = 0.0};
    EXPECT_EQ(FindSalePrice(free, Regime::Declared, buy, 2, Yen(1)), Candidate(buy, 1));
    EXPECT_THROW(FindSalePrice(free, Regime::Declared, buy, 2, Yen(2)), Error);
}

// Requests the straight-line model declines (a rate above 90 %, a negative share count, a
// bound with decimals binary64 cannot hold) go to the block search at any buy price: below
// 200 yen they used to be scanned candidate by candidate, up to 19,999 evaluations a search.
TEST(FindSalePrice, DeclinedRequestsBelowTwoHundredYenAreNotScanned) {
    const FeeSchedule steep{.MaxFee = kNoBound, .MinFee = kNoBound, .Rate = 97.5};
    const FeeSchedule oddMinimum{
        .MaxFee = Yen(75000), .MinFee = Money::FromRaw(20001000), .Rate = 0.3};
    struct Case {
        const FeeSchedule* schedule;
        Quantity quantity;
        std::int64_t buy, target;
    };
    const Case cases[] = {
        {&steep, 1000, 199, 10000},    {&steep, 1000, 150, 1000000000},
        {&kUnit, -1, 199, 0},          {&kUnit, -1000, 199, 1000000000},
        {&oddMinimum, 1000, 199, 0},   {&oddMinimum, 1000, 100, 10000000},
        {&oddMinimum, 1, 199, 100000},
    };
    for (const Case& c : cases) {
        for (const Regime regime : {Regime::Declared, Regime::Withholding}) {
            SCOPED_TRACE(testing::Message() << c.buy << " " << c.quantity << " " << c.target);
            EXPECT_LT(SearchCost(*c.schedule, regime, Yen(c.buy), c.quantity, Yen(c.target)), 1000);
            EXPECT_EQ(
                FindSalePrice(*c.schedule, regime, Yen(c.buy), c.quantity, Yen(c.target)),
                FindSalePriceLinear(*c.schedule, regime, Yen(c.buy), c.quantity, Yen(c.target)));
        }
    }
}

// Under the 2014 rules a rate R and a consumption tax rate c with R x (1 + c / 100) = 100 %
// leave the net gain level at every price. A target one raw unit above that level used to
// cost an evaluation of every candidate (10^8 at a buy price of a million yen); the net gains
// repeat with a period of a few candidates, which is all that is searched now.
TEST(FindSalePrice, LevelNetGainsUnderTheTwentyFourteenRulesAreSearchedOverOnePeriod) {
    struct Case {
        double consumptionTaxRate, rate;
        const char* bands;  // "" for none
        Quantity quantity;
        std::int64_t buy;  // yen
    };
    const Case cases[] = {
        {0, 100, "", 1, 1000000},
        {100, 50, "", 1, 1000000},
        {900, 10, "", 1, 1000000},
        {100, 50, "", 3, 777777},
        {25, 80, "", 1000, 100000},
        {0, 0.3, "*:100%", 1, 1000000},
        {100, 0.3, "50000:50;*:50%+1000", 1, 1000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.consumptionTaxRate << " " << c.rate << " " << c.buy);
        const TradingRules rules{.tax = TaxRules::Of2014,
                                 .consumptionTaxRate = c.consumptionTaxRate};
        const FeeSchedule s{.MaxFee = kNoBound,
                            .MinFee = kNoBound,
                            .Rate = c.rate,
                            .Bands = FeeTableFromText(c.bands)};
        for (const Regime regime : {Regime::Declared, Regime::Withholding}) {
            // The level, from the first thousand candidates above the buy price.
            std::int64_t level = INT64_MIN;
            for (int i = 0; i < 1000; ++i) {
                level = std::max(
                    level, NetGain(rules, s, regime, c.quantity, Yen(c.buy), Yen(c.buy + i)).raw);
            }
            EXPECT_LT(level, 0);
            // A target below 0 is a stop-loss, whose candidates start at 1 yen: the scan up to
            // the thousandth above the buy price has the answer, or, the gain staying level
            // beyond, none has.
            for (const GainThreshold target : {GainThreshold{level}, GainThreshold{level} + 1}) {
                const SaleCandidates candidates = SearchCandidates(rules, Yen(c.buy), target);
                const std::optional<Money> first =
                    ScanCandidates(rules, s, regime, Yen(c.buy), c.quantity, target, candidates, 0,
                                   candidates.FirstAtOrAbove(Yen(c.buy + 999)));
                EXPECT_EQ(FindSalePrice(rules, s, regime, Yen(c.buy), c.quantity, target), first);
                EXPECT_LT(SearchCost(rules, s, regime, Yen(c.buy), c.quantity, target), 100);
            }
        }
    }
}

// A negative target under today's rules is a stop-loss: the price lies below the buy price,
// found as the scan of the candidates from the grid's first price finds it, and at once. The
// 2003 rules keep answering the buy price.
TEST(FindSalePrice, AStopLossSearchesBelowTheBuyPrice) {
    const FeeSchedule banded{.MaxFee = kNoBound,
                             .MinFee = kNoBound,
                             .Rate = 0.3,
                             .Bands = FeeTableFromText("incl;50000:55;100000:99;200000:115;"
                                                       "500000:275;1000000:535;*:1070")};
    for (const TickGrid grid : {TickGrid::OneYen, TickGrid::Standard, TickGrid::Topix500}) {
        const TradingRules rules{.tax = TaxRules::Of2014, .consumptionTaxRate = 10, .tick = grid};
        for (const std::int64_t buyTenths : {30000, 5005, 10000000}) {
            for (const Regime regime : {Regime::Declared, Regime::Withholding}) {
                const Money buy = Money::FromRaw(buyTenths * 1000);
                SCOPED_TRACE(testing::Message() << static_cast<int>(grid) << " " << buyTenths);
                const GainThreshold target = RateTarget(rules, banded, 100, buy, -5);
                const std::optional<Money> found =
                    FindSalePrice(rules, banded, regime, buy, 100, target);
                ASSERT_TRUE(found);
                EXPECT_LT(*found, buy);
                EXPECT_GT(*found, Money::FromRaw(buy.raw / 100 * 90));
                EXPECT_TRUE(SearchIsFast(rules, banded, regime, buy, 100, target));
                if (buyTenths < 1000000) {
                    EXPECT_EQ(found, FindSalePriceLinear(rules, banded, regime, buy, 100, target));
                }
            }
        }
    }
    EXPECT_EQ(FindSalePrice(kUnit, Regime::Declared, Yen(3000), 100, Yen(-15000)), Yen(3000));
}

}  // namespace
}  // namespace tesuro

namespace tesuro {
namespace {

// The least net gain reaching a rate target is the least g with g x 100 >= cost x rate: it
// reaches and one raw unit less does not, checked against the plain comparison on costs and
// rates of every sign and size; beyond the Money range the threshold is one past its end.
TEST(LeastGainReaching, IsTheLeastGainTheComparisonAccepts) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::mt19937_64 rng(20261217);
    auto cost = [&] {
        const std::int64_t raw = static_cast<std::int64_t>(rng()) >> (rng() % 64);
        return Money::FromRaw(raw);
    };
    auto rate = [&] {
        const std::int64_t digits = static_cast<std::int64_t>(rng() % 1000000000000000) + 1;
        const std::int64_t shifted = digits >> (rng() % 50);
        const std::int32_t exponent = static_cast<std::int32_t>(rng() % 80) - 40;
        return DecimalRate{rng() % 2 ? -shifted : shifted, exponent};
    };
    int inRange = 0;
    for (int n = 0; n < 200000; ++n) {
        const Money c = cost();
        const DecimalRate r = rate();
        const TargetGain gain = LeastGainReaching(c, r);
        const GainThreshold t = ThresholdOf(gain);
        SCOPED_TRACE(testing::Message() << c.raw << " x " << r.mantissa << "E" << r.exponent);
        if (t > kMax) {
            ASSERT_FALSE(ReachesRateTarget(Money::FromRaw(kMax), c, r));
            ASSERT_FALSE(MoneyOf(gain));
            continue;
        }
        const Money least = Money::FromRaw(static_cast<std::int64_t>(t));
        ASSERT_TRUE(ReachesRateTarget(least, c, r));
        if (t == kMin) {
            continue;  // every net gain reaches it
        }
        ASSERT_FALSE(ReachesRateTarget(Money::FromRaw(least.raw - 1), c, r));
        ASSERT_EQ(MoneyOf(gain), least);
        ++inRange;
    }
    EXPECT_GT(inRange, 1000);
}

TEST(LeastGainReaching, KeepsEveryDigitBeyondTheMoneyRange) {
    constexpr Int128 kMax = std::numeric_limits<std::int64_t>::max();
    constexpr Int128 kMin = std::numeric_limits<std::int64_t>::min();
    const Money cost = Yen(500275);
    // 1e12 % of 500,275 yen: 5,002,750,000,000,000 yen, past the range's top.
    EXPECT_EQ(LeastGainReaching(cost, DecimalRate{1, 12}),
              TargetGain(Int128{50027500000} * 1000000000));
    EXPECT_EQ(ThresholdOf(LeastGainReaching(cost, DecimalRate{1, 12})), kMax + 1);
    EXPECT_EQ(ThresholdOf(LeastGainReaching(cost, DecimalRate{-1, 12})), kMin);
    EXPECT_FALSE(MoneyOf(LeastGainReaching(cost, DecimalRate{-1, 12})));
    // The range's own ends are Money figures.
    EXPECT_EQ(MoneyOf(TargetGain(kMin)), Money::FromRaw(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(MoneyOf(TargetGain(kMax + 1)), std::nullopt);
    // A rate past 128 bits keeps its power of ten apart.
    const TargetGain vast = LeastGainReaching(cost, DecimalRate{15, 300});
    EXPECT_GT(vast.zeros(), 0);
    EXPECT_EQ(ThresholdOf(vast), kMax + 1);
    EXPECT_EQ(ThresholdOf(LeastGainReaching(cost, DecimalRate{-15, 300})), kMin);
    // Tiny rates: the ceiling of a fraction of a raw unit.
    EXPECT_EQ(LeastGainReaching(cost, DecimalRate{1, -300}), TargetGain(1));
    EXPECT_EQ(LeastGainReaching(cost, DecimalRate{-1, -300}), TargetGain(0));
    EXPECT_EQ(LeastGainReaching(Money{}, DecimalRate{1, 300}), TargetGain(0));
    EXPECT_EQ(TargetGain::Scaled(0, 40), TargetGain(0));
    EXPECT_EQ(TargetGain::Scaled(7, 3), TargetGain(7000));
}

}  // namespace
}  // namespace tesuro
