// One target request is four searches: UNIT and MINI, each under both regimes, with the
// default schedules and the targets the reports derive.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "calculator/active_settings.h"
#include "engine/fee_table.h"
#include "engine/target_search.h"
#include "engine/target_search_blocks.h"

namespace tesuro {
namespace {

struct Request {
    Money buy;
    Quantity quantity;
    double rate;  // the target, in percent of each schedule's purchase cost
};

const Request kRequests[] = {
    {Money::FromYen(500), 1000, 10.0},        // 500/1000/10
    {Money::FromYen(1), 1, 10000.0},          // 1/1/10000, unreachable
    {Money::FromYen(1000000), 100, 0.0},      // 1000000/100/0, break-even
    {Money::FromYen(21474836), 1, 100000.0},  // 21474836/1/100000, unreachable
};

struct Search {
    FeeSchedule schedule;
    Regime regime;
    Money target;
};

std::array<Search, 4> Searches(const Request& r) {
    const ActiveSettings s = DefaultActiveSettings();
    const Money unit = TargetFromRate(s.UNIT, r.quantity, r.buy, r.rate);
    const Money mini = TargetFromRate(s.MINI, r.quantity, r.buy, r.rate);
    return {Search{s.UNIT, Regime::Declared, unit}, Search{s.UNIT, Regime::Withholding, unit},
            Search{s.MINI, Regime::Declared, mini}, Search{s.MINI, Regime::Withholding, mini}};
}

enum class Way { Fast, Blocks, Linear };

template <Way kWay>
void BM_Request(benchmark::State& state) {
    const Request& r = kRequests[state.range(0)];
    const std::array<Search, 4> searches = Searches(r);
    for (auto _ : state) {
        for (const Search& s : searches) {
            if constexpr (kWay == Way::Fast) {
                benchmark::DoNotOptimize(FindSalePrice(kRules2003, s.schedule, s.regime, r.buy,
                                                       r.quantity, s.target.raw));
            } else if constexpr (kWay == Way::Blocks) {
                benchmark::DoNotOptimize(FindSalePriceByBlocks(
                    kRules2003, s.schedule, s.regime, r.buy, r.quantity, s.target.raw, nullptr));
            } else {
                benchmark::DoNotOptimize(FindSalePriceLinear(kRules2003, s.schedule, s.regime,
                                                             r.buy, r.quantity, s.target.raw));
            }
        }
    }
}

// The plain scan of 21474836/1/100000 would try 4 x (100 x 21474836 + 1) candidates; this
// times a run of them and reports the cost per candidate and the whole request projected.
void BM_LinearPerCandidate(benchmark::State& state) {
    constexpr std::int64_t kRun = 100000;
    const Request& r = kRequests[3];
    const std::array<Search, 4> searches = Searches(r);
    std::int64_t scanned = 0;
    for (auto _ : state) {
        const Search& s = searches[static_cast<std::size_t>(scanned++ % 4)];
        benchmark::DoNotOptimize(
            ScanCandidates(kRules2003, s.schedule, s.regime, r.buy, r.quantity, s.target.raw,
                           SaleCandidates(TickGrid::OneYen, r.buy, kRun - 1), 0, kRun - 1));
    }
    const double fullRequest = 4.0 * static_cast<double>(SearchSteps(r.buy) + 1);
    using C = benchmark::Counter;
    state.counters["s_per_candidate"] = C(kRun, C::kIsIterationInvariantRate | C::kInvert);
    state.counters["s_per_request"] =
        C(kRun / fullRequest, C::kIsIterationInvariantRate | C::kInvert);
}

// One candidate's net gain under the 2003 rules and under the 2014 rules (10 %), with each
// rate's decimal form converted for every figure or once for the search (TradeCharges).
enum class Evaluation { Rules2003, Rules2014Converted, Rules2014Cached };

template <Evaluation kEvaluation>
void BM_NetGain(benchmark::State& state) {
    const ActiveSettings settings = DefaultActiveSettings();
    const TradingRules rules =
        kEvaluation == Evaluation::Rules2003 ? kRules2003 : TradingRules{.tax = TaxRules::Of2014};
    const TradeCharges charges(rules, settings.UNIT);
    std::int64_t yen = 500;
    for (auto _ : state) {
        const Money sale = Money::FromYen(500 + yen++ % 100);
        if constexpr (kEvaluation == Evaluation::Rules2014Converted) {
            benchmark::DoNotOptimize(
                NetGain(rules, settings.UNIT, Regime::Declared, 1000, Money::FromYen(500), sale));
        } else {
            benchmark::DoNotOptimize(
                NetGain(charges, Regime::Declared, 1000, Money::FromYen(500), sale));
        }
    }
}

// One search each (the declared regime) for the shapes that used to evaluate every candidate:
// a request the straight-line model declines below 200 yen, and under the 2014 rules a rate
// and consumption tax rate that leave the net gain level, with the target one raw unit above
// that level.
struct Shape {
    const char* label;
    TradingRules rules;
    FeeSchedule schedule;
    Money buy;
    Quantity quantity;
};

FeeSchedule Unbounded(double rate, const char* bands = "") {
    return {.MaxFee = kNoBound, .MinFee = kNoBound, .Rate = rate, .Bands = FeeTableFromText(bands)};
}

TradingRules Rules2014(double consumptionTaxRate) {
    return {.tax = TaxRules::Of2014, .consumptionTaxRate = consumptionTaxRate};
}

const Shape kShapes[] = {
    {"199/1000/10 rate 97.5 %", kRules2003, Unbounded(97.5), Money::FromYen(199), 1000},
    {"1000000/1 CTAX=0 RATE=100", Rules2014(0), Unbounded(100), Money::FromYen(1000000), 1},
    {"1000000/1 CTAX=100 RATE=50", Rules2014(100), Unbounded(50), Money::FromYen(1000000), 1},
    {"1000000/1 CTAX=900 RATE=10", Rules2014(900), Unbounded(10), Money::FromYen(1000000), 1},
    {"100000/1000 CTAX=25 *:80%+250", Rules2014(25), Unbounded(0.3, "*:80%+250"),
     Money::FromYen(100000), 1000},
    // A step row whose fee with its tax is about its step, and the 2003 rules' level shapes,
    // at a buy price whose scan is affordable.
    {"10000/1 CTAX=10 1000:0;+1000:909.0909", Rules2014(10),
     Unbounded(0.3, "1000:0;+1000:909.0909"), Money::FromYen(10000), 1},
    {"10000/1 2003 rate 100/1.05 %", kRules2003, Unbounded(100 / 1.05), Money::FromYen(10000), 1},
    {"10000/1 2003 1:0;+1.05:1", kRules2003, Unbounded(0.3, "1:0;+1.05:1"), Money::FromYen(10000),
     1},
    {"10000/1 2003 *:95.23809523809524%+-1000000", kRules2003,
     Unbounded(0.3, "*:95.23809523809524%+-1000000"), Money::FromYen(10000), 1},
};

constexpr std::int64_t kShapeCount = sizeof kShapes / sizeof kShapes[0];

template <Way kWay>
void BM_Shape(benchmark::State& state) {
    const Shape& s = kShapes[state.range(0)];
    GainThreshold target = 0;
    if (state.range(0) == 0) {
        target = TargetFromRate(s.schedule, s.quantity, s.buy, 10.0).raw;
    } else {
        std::int64_t level = std::numeric_limits<std::int64_t>::min();
        for (std::int64_t i = 0; i < 1000; ++i) {
            const Money price = Money::FromRaw(s.buy.raw + i * Money::kRawPerYen);
            level = std::max(
                level,
                NetGain(s.rules, s.schedule, Regime::Declared, s.quantity, s.buy, price).raw);
        }
        target = GainThreshold{level} + 1;
    }
    for (auto _ : state) {
        if constexpr (kWay == Way::Linear) {
            benchmark::DoNotOptimize(FindSalePriceLinear(s.rules, s.schedule, Regime::Declared,
                                                         s.buy, s.quantity, target));
        } else {
            benchmark::DoNotOptimize(
                FindSalePrice(s.rules, s.schedule, Regime::Declared, s.buy, s.quantity, target));
        }
    }
    state.SetLabel(s.label);
}

// The level shapes of both rule sets, one search each (the declared regime, one share, the
// target one raw unit above the level the first candidates reach, so that no candidate reaches
// it) at buys of 10^4, 10^6 and 10^8 yen: the exact ones are searched over one period. The last
// two have no exact period (a rate level only to a quarter yen over the range, a step whose
// tax makes the period 10^8 candidates long): the block search evaluates them, and is measured
// beside the scan.
const Shape kLevelShapes[] = {
    {"2003 rate 100/1.05 %", kRules2003, Unbounded(100 / 1.05), {}, 1},
    {"2003 1:0;+1.05:1", kRules2003, Unbounded(0.3, "1:0;+1.05:1"), {}, 1},
    {"2003 *:95.23809523809524%+-1000000",
     kRules2003,
     Unbounded(0.3, "*:95.23809523809524%+-1000000"),
     {},
     1},
    {"CTAX=10 RATE=90.9090909090909", Rules2014(10), Unbounded(90.9090909090909), {}, 1},
    {"CTAX=8 RATE=92.5925925925926", Rules2014(8), Unbounded(92.5925925925926), {}, 1},
    {"CTAX=10 *:90.9090909090909%", Rules2014(10), Unbounded(0.3, "*:90.9090909090909%"), {}, 1},
    {"CTAX=10 1:0;+1.1:1", Rules2014(10), Unbounded(0.3, "1:0;+1.1:1"), {}, 1},
    {"CTAX=8 1:0;+1.08:1", Rules2014(8), Unbounded(0.3, "1:0;+1.08:1"), {}, 1},
    {"2003 *:95.238095%+-1000000", kRules2003, Unbounded(0.3, "*:95.238095%+-1000000"), {}, 1},
    {"CTAX=10 0:0;+1000:909.0909", Rules2014(10), Unbounded(0.3, "0:0;+1000:909.0909"), {}, 1},
};
constexpr std::int64_t kLevelShapeCount = sizeof kLevelShapes / sizeof kLevelShapes[0];
constexpr std::int64_t kExactLevelShapes = 8;  // the first ones, searched over one period

template <Way kWay>
void BM_Level(benchmark::State& state) {
    const Shape& s = kLevelShapes[state.range(0)];
    const Money buy = Money::FromYen(state.range(1));
    std::int64_t level = std::numeric_limits<std::int64_t>::min();
    for (std::int64_t i = 0; i < 1000; ++i) {
        const Money price = Money::FromRaw(buy.raw + i * Money::kRawPerYen);
        level = std::max(
            level, NetGain(s.rules, s.schedule, Regime::Declared, s.quantity, buy, price).raw);
    }
    const GainThreshold target = GainThreshold{level} + 1;
    for (auto _ : state) {
        if constexpr (kWay == Way::Linear) {
            benchmark::DoNotOptimize(FindSalePriceLinear(s.rules, s.schedule, Regime::Declared, buy,
                                                         s.quantity, target));
        } else if constexpr (kWay == Way::Blocks) {
            benchmark::DoNotOptimize(FindSalePriceByBlocks(s.rules, s.schedule, Regime::Declared,
                                                           buy, s.quantity, target, nullptr));
        } else {
            benchmark::DoNotOptimize(
                FindSalePrice(s.rules, s.schedule, Regime::Declared, buy, s.quantity, target));
        }
    }
    state.SetLabel(s.label);
}

void LevelRows(benchmark::internal::Benchmark* b) {
    for (std::int64_t shape = 0; shape < kLevelShapeCount; ++shape) {
        for (const std::int64_t buy : {10000, 1000000, 100000000}) {
            if (shape < kExactLevelShapes || buy == 10000) {
                b->Args({shape, buy});
            }
        }
    }
}

void LevelScanRows(benchmark::internal::Benchmark* b) {
    for (std::int64_t shape = 0; shape < kLevelShapeCount; ++shape) {
        b->Args({shape, 10000});
    }
}

// The stop-loss on the saw-tooth step row: 10000000/1/0/-19999990, from 1 yen up.
void BM_SawToothStopLoss(benchmark::State& state) {
    const Shape& s = kLevelShapes[kLevelShapeCount - 1];
    const Money buy = Money::FromYen(10000000);
    const GainThreshold target = Money::FromYen(-19999990).raw;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FindSalePrice(s.rules, s.schedule, Regime::Declared, buy, s.quantity, target));
    }
}

BENCHMARK(BM_Request<Way::Fast>)->Name("Fast")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
// The block search alone, without the straight-line model in front of it.
BENCHMARK(BM_Request<Way::Blocks>)->Name("Blocks")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Request<Way::Linear>)->Name("Linear")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shape<Way::Fast>)
    ->Name("Shape")
    ->DenseRange(0, kShapeCount - 1)
    ->Unit(benchmark::kMicrosecond);
// The scan of the 2003 shapes, which the search must not be slower than.
BENCHMARK(BM_Shape<Way::Linear>)
    ->Name("Shape/scan")
    ->DenseRange(5, kShapeCount - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level<Way::Fast>)->Name("Level")->Apply(LevelRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level<Way::Blocks>)
    ->Name("Level/blocks")
    ->Apply(LevelScanRows)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level<Way::Linear>)
    ->Name("Level/scan")
    ->Apply(LevelScanRows)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SawToothStopLoss)->Name("Level/saw_tooth_stop_loss")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetGain<Evaluation::Rules2003>)->Name("NetGain/2003");
BENCHMARK(BM_NetGain<Evaluation::Rules2014Converted>)->Name("NetGain/2014/converted");
BENCHMARK(BM_NetGain<Evaluation::Rules2014Cached>)->Name("NetGain/2014/cached");
BENCHMARK(BM_LinearPerCandidate)->Name("Linear/3/per_candidate")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tesuro
