#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calculator/active_settings.h"
#include "calculator/net_gain_curve.h"
#include "calculator/outcome.h"
#include "calculator/reports.h"
#include "calculator/request.h"
#include "engine/cancel.h"

namespace tesuro {

// Whether a computation draws the chart too (the window's chart page, tesuro-calc --curve).
enum class ChartWanted { No, Yes };

// Everything one request gives, from one outcome: every figure, the report's lines and, when
// wanted, the chart (nullopt for a purchase-cost or gross-proceeds request).
struct Computed {
    Outcome outcome;
    Report report;
    std::optional<NetGainChart> chart;
};

// The one way a request is computed, for the window's quick path, its worker, tesuro-calc
// and the tests. Conversion and arithmetic failures raise Error; a cancel token, when given,
// reaches the target and break-even searches (which then may raise Cancelled).
Computed Compute(const Request& request, const ActiveSettings& settings, ChartWanted chart,
                 const CancelToken* cancel = nullptr);

// What a request costs before it runs: whether it answers at once (otherwise it is worth
// running apart from the window, with a cancel token) and the candidates its target searches
// are estimated to evaluate, for showing how far a long one is. Converts the texts and asks
// each search for its estimate once, which may itself run the search up to kFastSearchCost
// evaluations; a request that fails at once is fast and costs 0.
struct ComputeCost {
    bool fast = true;
    std::int64_t candidates = 0;
};
ComputeCost CostOf(const Request& request, const ActiveSettings& settings, ChartWanted chart);

// The compute key on a display text: the report of the calculation it selects, or nullopt
// when it selects none.
std::optional<Report> Evaluate(std::string_view displayText, const ActiveSettings& settings,
                               const CancelToken* cancel = nullptr);

}  // namespace tesuro
