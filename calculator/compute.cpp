/*
 * Computes a request into one outcome, then derives the optional chart and the report from that
 * same outcome. Also estimates what a request will cost before it runs, and turns a display text
 * into the compute key's report.
 */
#include "calculator/compute.h"

#include "calculator/target_inputs.h"
#include "engine/error.h"

namespace tesuro {

Computed Compute(const Request& request, const ActiveSettings& settings, ChartWanted chart,
                 const CancelToken* cancel) {
    // The outcome comes first because both the chart and the report read it; the chart stays
    // nullopt unless it is wanted.
    Computed computed{OutcomeOf(request, settings, cancel), {}, std::nullopt};
    if (chart == ChartWanted::Yes) {
        computed.chart = NetGainChartOf(computed.outcome, settings, cancel);
    }
    computed.report = ReportOf(computed.outcome, settings);
    return computed;
}

ComputeCost CostOf(const Request& request, const ActiveSettings& settings, ChartWanted chart) {
    ComputeCost cost;
    try {
        // TargetInputsOf may raise Error on a text it cannot convert; a nullopt counts no searches
        // and leaves the cost at 0 and fast.
        if (const std::optional<TargetInputs> inputs = TargetInputsOf(request, settings)) {
            for (const std::int64_t candidates : TargetSearchCostsOf(*inputs, settings)) {
                cost.candidates += candidates;
                // One search above kFastSearchCost makes the whole request slow, while candidates
                // adds up every search.
                cost.fast = cost.fast && candidates <= kFastSearchCost;
            }
        }
    } catch (const Error&) {
        return {};  // the request fails at once
    }
    if (chart == ChartWanted::Yes && !ChartIsFast(request, settings)) {
        cost.fast = false;
    }
    return cost;
}

std::optional<Report> Evaluate(std::string_view displayText, const ActiveSettings& settings,
                               const CancelToken* cancel) {
    const std::optional<Request> request = ParseRequest(displayText);
    // Only the case where no calculation is selected gives nullopt; an Error from Compute passes
    // to the caller.
    if (!request) {
        return std::nullopt;
    }
    return Compute(*request, settings, ChartWanted::No, cancel).report;
}

}  // namespace tesuro
