#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calculator/active_settings.h"
#include "calculator/outcome.h"
#include "calculator/request.h"
#include "engine/cancel.h"
#include "engine/figures.h"

namespace tesuro {

// One sale price and the exact net gain a round trip of the request's quantity leaves there.
struct CurvePoint {
    Money price;
    Money netGain;

    bool operator==(const CurvePoint&) const = default;
};

// The net gain against the sale price for one schedule and regime the report shows.
struct NetGainCurve {
    bool mini = false;
    Regime regime = Regime::Declared;
    std::string schedule;  // the report's section word: "単位株式" or "ミニ株式"
    std::string
        regimeName;  // the report's regime word: "申告税", "源泉分離課税", "課税口座", "NISA"
    std::vector<CurvePoint> points;  // increasing in price
    // The first candidate of the target search whose net gain is not below zero.
    std::optional<CurvePoint> breakEven;
    // The least net gain reaching the target (a target request, when it fits the Money range).
    std::optional<Money> target;
    // The price the report names: a target request's found price, a capital gain's sale price.
    std::optional<CurvePoint> found;

    // "単位株式 申告税"
    std::string Name() const { return schedule + " " + regimeName; }

    bool operator==(const NetGainCurve&) const = default;
};

// The curves of a target-price or capital-gain request, over the same prices for every curve:
// from a little below the buy price to a little above the highest price the report names (a
// target request that finds none: to the search's last candidate).
struct NetGainChart {
    TaxRules rules = TaxRules::Of2003;  // whose words name the curves
    Money buyPrice;
    Quantity quantity = 0;
    std::vector<NetGainCurve> curves;  // in the report's order

    bool operator==(const NetGainChart&) const = default;
};

// Curves holding more candidates than this are sampled: the even sample plus the candidates
// on both sides of every price where a net gain may step, so no step is lost.
inline constexpr std::size_t kCurveSample = 4000;

// The chart of a request's figures; nullopt for a purchase-cost or gross-proceeds request.
// Every point's value is NetGain at its price; a price whose figures leave the Money range
// has no point. The cost is bounded by the sample and the break-even searches (see
// ChartIsFast). A cancel token reaches those searches.
std::optional<NetGainChart> NetGainChartOf(const Outcome& outcome, const ActiveSettings& settings,
                                           const CancelToken* cancel = nullptr,
                                           std::size_t sample = kCurveSample);

// False when the break-even searches of the request's chart may scan long, so the chart is
// worth computing apart from the window like a slow report. Cheap.
bool ChartIsFast(const Request& request, const ActiveSettings& settings);

}  // namespace tesuro
