// Whole target requests, as the compute key runs them, on the requests the proven skip does
// not cover: today's rules with a fee table and tick grids, and the schedules that used to
// leave the scan of every candidate (a bound that is not a multiple of 1/16 yen, a rate above
// 90 %, a negative share count).
#include <benchmark/benchmark.h>

#include <string>

#include "calculator/compute.h"
#include "calculator/net_gain_curve.h"
#include "calculator/request.h"
#include "engine/fee_plan_examples.h"
#include "engine/fee_table.h"

namespace tesuro {
namespace {

constexpr const char* kOnlineBands =
    "50000:50;100000:90;200000:105;500000:250;1000000:487;1500000:582;30000000:921;*:973";

ActiveSettings AllShown() {
    ActiveSettings s = DefaultActiveSettings();
    s.UseUnit = s.UseMini = s.UseDeclared = s.UseWithholding = true;
    return s;
}

ActiveSettings Today(TickGrid tick) {
    ActiveSettings s = AllShown();
    s.Rules = {.tax = TaxRules::Of2014, .consumptionTaxRate = 10.0, .tick = tick};
    s.UNIT = {.MaxFee = kNoBound,
              .MinFee = kNoBound,
              .Rate = 0.3,
              .Bands = FeeTableFromText(kOnlineBands)};
    return s;
}

// A published plan of 2026 (tax-included charges) for UNIT, NISA without commission.
ActiveSettings TodaysPlan(std::size_t plan, TickGrid tick) {
    ActiveSettings s = Today(tick);
    s.Rules.nisaPaysCommission = false;
    s.UNIT.Bands = FeeTableFromText(FeePlanExamples()[plan].text);
    return s;
}

ActiveSettings OddMinimum() {
    ActiveSettings s = AllShown();
    s.UNIT.MinFee = Money::FromRaw(20001000);  // 2000.1 yen
    return s;
}

ActiveSettings SteepRate() {
    ActiveSettings s = AllShown();
    s.UNIT.Rate = 97.5;
    return s;
}

struct Case {
    const char* expression;
    ActiveSettings (*settings)();
};

const Case kCases[] = {
    {"500/1000/10", [] { return Today(TickGrid::OneYen); }},                // the worked example
    {"500/1000/10", [] { return Today(TickGrid::Topix500); }},              // on the TOPIX500 grid
    {"3000/100/0/1000", [] { return Today(TickGrid::Standard); }},          // across 3000 yen
    {"1000000/1/100000", OddMinimum},                                       // 計算できず
    {"21474836/1/100000", OddMinimum},                                      // 計算できず
    {"9999999999/1/100000", OddMinimum},                                    // 計算できず
    {"1000000/1/1000", SteepRate},                                          // 計算できず
    {"500/$FFFFFFFF/10", AllShown},                                         // -1 shares
    {"3000/100/5", [] { return TodaysPlan(1, TickGrid::OneYen); }},         // the banded plan, incl
    {"3000/100/5", [] { return TodaysPlan(3, TickGrid::Standard); }},       // incl with a minimum
    {"3000/100/-5", [] { return TodaysPlan(1, TickGrid::OneYen); }},        // a stop-loss
    {"1000000/100/-10", [] { return TodaysPlan(3, TickGrid::Topix500); }},  // from 0.1 yen
};

void BM_Request(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const ActiveSettings settings = c.settings();
    const Request request = *ParseRequest(c.expression);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Compute(request, settings, ChartWanted::No).report);
    }
    state.SetLabel(c.expression);
}

// The chart of the same request, drawn from the report's figures as the window's chart worker
// draws it once the chart page is in sight: the report's searches are not run again.
void BM_Chart(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const ActiveSettings settings = c.settings();
    const Outcome figures = Compute(*ParseRequest(c.expression), settings, ChartWanted::No).outcome;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NetGainChartOf(figures, settings));
    }
    state.SetLabel(c.expression);
}

BENCHMARK(BM_Request)->Name("Request")->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Chart)->Name("Chart")->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tesuro
