// A planned sale: the target price and the break-even price, the fast search against the scan
// where the scan is affordable.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/planned_sale.h"

namespace tesuro {
namespace {

struct Case {
    std::int64_t shares;
    std::int64_t unitCost;
    TickGrid grid;
    SaleTaxing taxing;
    std::int64_t yearNetBefore;
    const char* fees;
    const char* rate;
};

const Case kCases[] = {
    // The tax office's example's remainder, a 10 % target after a year's loss.
    {3000, 846, TickGrid::Standard, SaleTaxing::Withholding, -300000, nullptr, "10"},
    {100, 2577, TickGrid::Topix500, SaleTaxing::Withholding, 120000,
     "50000:50;100000:90;200000:105;500000:250;1000000:487;*:921", "5"},
    {100, 3000000, TickGrid::OneYen, SaleTaxing::Estimate, 0, "1000:10;+500:15", "10"},
    // Unreachable: every candidate up to the cap is ruled out.
    {1, 100, TickGrid::Topix500, SaleTaxing::Withholding, 50000, "*:0.1%", "100000"},
};

PlannedSaleRequest RequestOf(const Case& c) {
    PlannedSaleRequest request;
    request.shares = c.shares;
    request.unitCost = c.unitCost;
    request.grid = c.grid;
    request.tax = {c.taxing, GainsTaxRatesOf(2025), c.yearNetBefore};
    if (c.fees) {
        request.fees = FeeTableFromText(c.fees);
    }
    return request;
}

void BM_PlanSale(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const PlannedSaleRequest request = RequestOf(c);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlanSaleForRate(request, DecimalRateFromText(c.rate)));
    }
}
BENCHMARK(BM_PlanSale)->DenseRange(0, std::size(kCases) - 1)->Unit(benchmark::kMicrosecond);

void BM_PlanSaleScan(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const PlannedSaleRequest request = RequestOf(c);
    const Int128 threshold = RateThreshold(c.unitCost * c.shares, DecimalRateFromText(c.rate));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LowestSaleReachingScan(request, threshold));
        benchmark::DoNotOptimize(LowestSaleReachingScan(request, 0));
    }
}
// The 3,000,000-yen unit has 3 x 10^8 candidates: the scan only for the others.
BENCHMARK(BM_PlanSaleScan)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tesuro
