#pragma once

#include <variant>

#include "calculator/active_settings.h"
#include "calculator/request.h"
#include "calculator/target_inputs.h"
#include "engine/cancel.h"
#include "engine/figures.h"

namespace tesuro {

// The figures of a purchase-cost or gross-proceeds request, for both schedules.
struct TradeOutcome {
    TradeFigures unit;
    TradeFigures mini;
};

// The figures of a capital-gain request, for both schedules.
struct RoundTripOutcome {
    RoundTripFigures unit;
    RoundTripFigures mini;
};

// A target request: its converted inputs (each schedule's target) and the four found prices
// in the order of kTargetSearches; under today's rules also the net gain at each found price
// and each search's break-even (its price for a target of 0).
struct TargetOutcome {
    TargetInputs inputs;
    TargetPrices prices;
    TargetPrices netGains;  // the net gain at prices[i], when found
    TargetPrices breakEvens;
};

// Every figure of a request, whatever the settings show: a report and a machine-readable
// outcome format what they choose from the same data, so they cannot disagree.
struct Outcome {
    Request request;
    std::variant<TradeOutcome, RoundTripOutcome, TargetOutcome> figures;
};

// Converts the texts in the report's order and computes both schedules' figures, so it
// fails (Error, or Cancelled from a target search given a token) exactly where the report
// would.
Outcome OutcomeOf(const Request& request, const ActiveSettings& settings,
                  const CancelToken* cancel = nullptr);

// The price the search found for one schedule and regime of a target outcome, the net gain
// there, and the break-even.
const std::optional<Money>& FoundPrice(const TargetOutcome& outcome, bool mini, Regime regime);
const std::optional<Money>& NetGainAtFound(const TargetOutcome& outcome, bool mini, Regime regime);
const std::optional<Money>& BreakEven(const TargetOutcome& outcome, bool mini, Regime regime);

}  // namespace tesuro
