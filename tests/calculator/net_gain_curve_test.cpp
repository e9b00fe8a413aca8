#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calculator/net_gain_curve.h"
#include "calculator/outcome.h"
#include "calculator/request.h"
#include "engine/fee_table.h"
#include "engine/number_text.h"
#include "engine/target_search.h"
#include "tests/engine/default_schedules.h"

namespace tesuro {
namespace {

using test_schedules::Yen;

ActiveSettings EveryFlag(ActiveSettings settings = DefaultActiveSettings()) {
    settings.UseUnit = settings.UseMini = settings.UseDeclared = settings.UseWithholding = true;
    return settings;
}

// An online broker's band table under today's rules, no minimum or maximum.
ActiveSettings BandTable() {
    ActiveSettings settings = EveryFlag();
    settings.Rules.tax = TaxRules::Of2014;
    settings.UNIT = FeeSchedule{
        .MaxFee = kNoBound,
        .MinFee = kNoBound,
        .Rate = 0.3,
        .Bands = FeeTableFromText("50000:50;100000:90;200000:105;500000:250;1000000:487;"
                                  "1500000:582;30000000:921;*:973")};
    return settings;
}

NetGainChart ChartOf(const char* text, const ActiveSettings& settings,
                     std::size_t sample = kCurveSample) {
    const std::optional<Request> request = ParseRequest(text);
    EXPECT_TRUE(request) << text;
    std::optional<NetGainChart> chart =
        NetGainChartOf(OutcomeOf(*request, settings), settings, nullptr, sample);
    EXPECT_TRUE(chart) << text;
    return chart.value_or(NetGainChart{});
}

const CurvePoint* PointAtPrice(const NetGainCurve& curve, Money price) {
    const auto at = std::find_if(curve.points.begin(), curve.points.end(),
                                 [&](const CurvePoint& p) { return p.price == price; });
    return at == curve.points.end() ? nullptr : &*at;
}

const FeeSchedule& ScheduleOf(const ActiveSettings& settings, const NetGainCurve& curve) {
    return curve.mini ? settings.MINI : settings.UNIT;
}

TEST(NetGainChart, RateTargetExampleHasFourCurvesThroughTheFoundPrices) {
    const ActiveSettings settings = EveryFlag();
    const NetGainChart chart = ChartOf("500/1000/10", settings);
    ASSERT_EQ(chart.curves.size(), 4u);
    const struct {
        const char* name;
        std::int64_t found;
        std::int64_t target;
    } wanted[] = {
        {"単位株式 申告税", 573, 50210},
        {"単位株式 源泉分離課税", 561, 50210},
        {"ミニ株式 申告税", 574, 50262},
        {"ミニ株式 源泉分離課税", 562, 50262},
    };
    for (std::size_t i = 0; i < chart.curves.size(); ++i) {
        const NetGainCurve& curve = chart.curves[i];
        SCOPED_TRACE(wanted[i].name);
        EXPECT_EQ(curve.Name(), wanted[i].name);
        EXPECT_EQ(curve.target, Yen(wanted[i].target));
        const Money found = Yen(wanted[i].found);
        const Money gain = NetGain(settings.Rules, ScheduleOf(settings, curve), curve.regime, 1000,
                                   Yen(500), found);
        ASSERT_TRUE(curve.found);
        EXPECT_EQ(*curve.found, (CurvePoint{found, gain}));
        const CurvePoint* point = PointAtPrice(curve, found);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->netGain, gain);
        // A little below the buy price to a little above the highest found price, every yen.
        EXPECT_LT(curve.points.front().price, Yen(500));
        EXPECT_GT(curve.points.back().price, Yen(574));
        EXPECT_EQ(curve.points.size(), static_cast<std::size_t>((curve.points.back().price.raw -
                                                                 curve.points.front().price.raw) /
                                                                    Money::kRawPerYen +
                                                                1));
        // The break-even is the first candidate not below zero.
        ASSERT_TRUE(curve.breakEven);
        EXPECT_GE(curve.breakEven->netGain, Money{});
        const CurvePoint* before = PointAtPrice(curve, curve.breakEven->price - Yen(1));
        ASSERT_NE(before, nullptr);
        EXPECT_LT(before->netGain, Money{});
    }
}

TEST(NetGainChart, ShowsOnlyTheReportsCombinationsInItsWords) {
    ActiveSettings settings = BandTable();
    settings.UseMini = false;
    const NetGainChart chart = ChartOf("500/0/600/1000", settings);
    ASSERT_EQ(chart.curves.size(), 2u);
    EXPECT_EQ(chart.curves[0].Name(), "単位株式 課税口座");
    EXPECT_EQ(chart.curves[1].Name(), "単位株式 NISA");
    // A capital gain marks its sale price with the report's net gain, and has no target.
    EXPECT_EQ(chart.curves[0].found, (CurvePoint{Yen(600), Yen(79041)}));
    EXPECT_EQ(chart.curves[1].found, (CurvePoint{Yen(600), Yen(99190)}));
    EXPECT_FALSE(chart.curves[0].target);
    // A purchase cost has no sale price to chart.
    EXPECT_FALSE(NetGainChartOf(OutcomeOf(*ParseRequest("500/1000"), settings), settings));
}

// The chart marks the break-evens the report searched (today's rules; a target of 0 under the
// 2003 rules) without searching them again, each curve its own search's, and searches the rest
// itself: the same prices as a search of its own.
TEST(NetGainChart, TakesTheBreakEvensTheReportSearched) {
    const ActiveSettings today = BandTable();
    const ActiveSettings of2003 = EveryFlag();
    const struct {
        const char* text;
        const ActiveSettings* settings;
        bool reported;
    } cases[] = {
        {"500/1000/10", &today, true},     {"3000/100/0/1000", &today, true},
        {"500/1000/00", &of2003, true},    {"500/1000/10", &of2003, false},
        {"500/0/600/1000", &today, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ActiveSettings& settings = *c.settings;
        Outcome outcome = OutcomeOf(*ParseRequest(c.text), settings);
        const std::optional<NetGainChart> chart = NetGainChartOf(outcome, settings);
        ASSERT_TRUE(chart);
        for (const NetGainCurve& curve : chart->curves) {
            const std::optional<Money> searched =
                FindSalePrice(settings.Rules, ScheduleOf(settings, curve), curve.regime,
                              chart->buyPrice, chart->quantity, 0);
            ASSERT_EQ(curve.breakEven.has_value(), searched.has_value()) << curve.Name();
            if (searched) {
                EXPECT_EQ(curve.breakEven->price, *searched) << curve.Name();
            }
        }
        // A break-even the report names, moved one yen: the chart marks that one.
        if (auto* target = std::get_if<TargetOutcome>(&outcome.figures); target && c.reported) {
            for (std::optional<Money>& price : target->breakEvens) {
                price = price ? std::optional(*price + Yen(1)) : std::nullopt;
            }
            for (std::optional<Money>& price : target->prices) {
                price = price ? std::optional(*price + Yen(1)) : std::nullopt;
            }
            const std::optional<NetGainChart> moved = NetGainChartOf(outcome, settings);
            ASSERT_TRUE(moved);
            for (std::size_t i = 0; i < moved->curves.size(); ++i) {
                const NetGainCurve& curve = moved->curves[i];
                ASSERT_TRUE(curve.breakEven && chart->curves[i].breakEven) << curve.Name();
                EXPECT_EQ(curve.breakEven->price, chart->curves[i].breakEven->price + Yen(1))
                    << curve.Name();
            }
        }
    }
}

// The drops of the curve of every candidate: where the next candidate's net gain is lower.
std::vector<std::pair<CurvePoint, CurvePoint>> Drops(const NetGainCurve& curve) {
    std::vector<std::pair<CurvePoint, CurvePoint>> drops;
    for (std::size_t i = 0; i + 1 < curve.points.size(); ++i) {
        if (curve.points[i + 1].netGain < curve.points[i].netGain) {
            drops.emplace_back(curve.points[i], curve.points[i + 1]);
        }
    }
    return drops;
}

TEST(NetGainChart, ASampleKeepsEveryStepOfTheFullCurve) {
    const ActiveSettings settings = BandTable();
    // 10 shares from 40000: the sale amount crosses the band edge at 500000 yen (price 50000),
    // where the fee rises by more than one yen of price adds.
    const char* request = "40000/10/30";
    const NetGainChart full = ChartOf(request, settings, 1'000'000);
    const NetGainChart sampled = ChartOf(request, settings);
    const NetGainChart sparse = ChartOf(request, settings, 16);
    ASSERT_EQ(full.curves.size(), 4u);
    ASSERT_EQ(sampled.curves.size(), 4u);
    const auto drops = Drops(full.curves[0]);
    ASSERT_FALSE(drops.empty());
    EXPECT_EQ(drops.front().first.price, Yen(50000));
    EXPECT_EQ(drops.front().second.price, Yen(50001));
    for (const NetGainChart* chart : {&sampled, &sparse}) {
        for (std::size_t c = 0; c < full.curves.size(); ++c) {
            const NetGainCurve& curve = chart->curves[c];
            EXPECT_LT(curve.points.size(), full.curves[c].points.size());
            EXPECT_EQ(curve.points.front(), full.curves[c].points.front());
            EXPECT_EQ(curve.found, full.curves[c].found);
            for (const auto& [at, above] : Drops(full.curves[c])) {
                const CurvePoint* a = PointAtPrice(curve, at.price);
                const CurvePoint* b = PointAtPrice(curve, above.price);
                ASSERT_TRUE(a && b) << MoneyToText(at.price);
                EXPECT_EQ(*a, at);
                EXPECT_EQ(*b, above);
            }
            for (const CurvePoint& p : curve.points) {
                EXPECT_EQ(p.netGain, NetGain(settings.Rules, ScheduleOf(settings, curve),
                                             curve.regime, 10, Yen(40000), p.price));
            }
        }
    }
}

TEST(NetGainChart, NothingFoundRunsToTheSearchsLastCandidate) {
    ActiveSettings settings = EveryFlag();
    settings.UseMini = false;
    // A target beyond every candidate: 1 share from 10 yen can gain at most about 1000 yen.
    const NetGainChart chart = ChartOf("10/1/0/100000", settings);
    ASSERT_EQ(chart.curves.size(), 2u);
    for (const NetGainCurve& curve : chart.curves) {
        EXPECT_FALSE(curve.found);
        EXPECT_FALSE(curve.breakEven);  // the 2000 yen minimum fee is never earned back
        EXPECT_EQ(curve.points.back().price, Yen(10) + Yen(SearchSteps(Yen(10))));
        EXPECT_EQ(curve.points.front().price, Yen(0));
    }
}

// A stop-loss price lies below the buy price: the chart reaches down to it and marks it.
TEST(NetGainChart, AStopLossPriceIsInsideTheRange) {
    ActiveSettings settings = EveryFlag();
    settings.UseMini = false;
    settings.Rules.tax = TaxRules::Of2014;
    const NetGainChart chart = ChartOf("3000/100/-5", settings);
    ASSERT_EQ(chart.curves.size(), 2u);
    for (const NetGainCurve& curve : chart.curves) {
        ASSERT_TRUE(curve.found);
        EXPECT_LT(curve.found->price, Yen(3000));
        EXPECT_LT(curve.points.front().price, curve.found->price);
        EXPECT_GE(curve.points.back().price, Yen(3000));
        EXPECT_TRUE(std::any_of(curve.points.begin(), curve.points.end(),
                                [&](const auto& p) { return p.price == curve.found->price; }));
    }
}

// A fixed part far below zero under a maximum near the top of the Money range: the amount where
// the rate part meets the maximum lies beyond 64 bits, and the difference of the two once
// overflowed (the sanitizer build aborted). Such a fee change lies beyond every price shown.
TEST(NetGainChart, FeeChangesBeyondTheMoneyRangeAddNoPrice) {
    ActiveSettings settings = EveryFlag();
    settings.UseMini = false;
    settings.Rules.tax = TaxRules::Of2014;
    // The negative part set after the conversion, whatever the table text may hold.
    FeeTable table = FeeTableFromText("*:1%+0").value();
    table.rows.back().fixed = Yen(-400000000000000);
    settings.UNIT = FeeSchedule{
        .MaxFee = Yen(922337203685477), .MinFee = kNoBound, .Rate = 0.3, .Bands = table};
    for (const char* request : {"500/1000/10", "500/0/600/1000"}) {
        const NetGainChart chart = ChartOf(request, settings);
        ASSERT_EQ(chart.curves.size(), 2u) << request;
        for (const NetGainCurve& curve : chart.curves) {
            ASSERT_FALSE(curve.points.empty()) << request;
            EXPECT_LT(curve.points.back().price, Yen(1000)) << request;
        }
    }
}

}  // namespace
}  // namespace tesuro
