// One target request is four searches: UNIT and MINI, each under both regimes, with the
// default schedules and the targets the reports derive.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "calculator/active_settings.h"
#include "engine/target_search.h"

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

template <bool kFast>
void BM_Request(benchmark::State& state) {
    const Request& r = kRequests[state.range(0)];
    const std::array<Search, 4> searches = Searches(r);
    for (auto _ : state) {
        for (const Search& s : searches) {
            benchmark::DoNotOptimize(
                kFast ? FindSalePrice(s.schedule, s.regime, r.buy, r.quantity, s.target)
                      : FindSalePriceLinear(s.schedule, s.regime, r.buy, r.quantity, s.target));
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
            ScanCandidates(s.schedule, s.regime, r.buy, r.quantity, s.target, 0, kRun - 1));
    }
    const double fullRequest = 4.0 * static_cast<double>(SearchSteps(r.buy) + 1);
    using C = benchmark::Counter;
    state.counters["s_per_candidate"] = C(kRun, C::kIsIterationInvariantRate | C::kInvert);
    state.counters["s_per_request"] =
        C(kRun / fullRequest, C::kIsIterationInvariantRate | C::kInvert);
}

BENCHMARK(BM_Request<true>)->Name("Fast")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Request<false>)->Name("Linear")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearPerCandidate)->Name("Linear/3/per_candidate")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tesuro
