#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "calculator/active_settings.h"
#include "calculator/request.h"
#include "engine/cancel.h"
#include "engine/figures.h"
#include "engine/target_search.h"

namespace tesuro {

// The converted inputs of a target report: its texts converted in the report's order, and
// each schedule's target amount. A rate target is the rate applied to the purchase cost the
// regime pays: the second regime's differs only under today's rules when NISA pays no
// commission.
struct TargetInputs {
    Money buyPrice;
    Quantity quantity = 0;
    TargetGain unitTarget;
    TargetGain miniTarget;
    TargetGain unitSecondTarget;
    TargetGain miniSecondTarget;
};

// buy/qty/rate: each schedule's target is the rate applied to its own purchase cost.
TargetInputs RateTargetInputs(std::string_view buyText, std::string_view quantityText,
                              std::string_view rateText, const ActiveSettings& settings);
// buy/qty/0/amount: one amount for both schedules.
TargetInputs AmountTargetInputs(std::string_view buyText, std::string_view quantityText,
                                std::string_view amountText, const ActiveSettings& settings);

// The converted inputs of a target request (buy/qty/rate or buy/qty/0/amount); nullopt for
// the other calculations.
std::optional<TargetInputs> TargetInputsOf(const Request& request, const ActiveSettings& settings);

// The four target searches in their fixed order: UNIT declared, UNIT withholding, MINI
// declared, MINI withholding.
struct TargetSearch {
    FeeSchedule ActiveSettings::*schedule;
    Regime regime;
    TargetGain TargetInputs::*target;
};
inline constexpr std::array<TargetSearch, 4> kTargetSearches = {{
    {&ActiveSettings::UNIT, Regime::Declared, &TargetInputs::unitTarget},
    {&ActiveSettings::UNIT, Regime::Withholding, &TargetInputs::unitSecondTarget},
    {&ActiveSettings::MINI, Regime::Declared, &TargetInputs::miniTarget},
    {&ActiveSettings::MINI, Regime::Withholding, &TargetInputs::miniSecondTarget},
}};

using TargetPrices = std::array<std::optional<Money>, kTargetSearches.size()>;

// The target of one schedule and regime.
const TargetGain& TargetOf(const TargetInputs& inputs, bool mini, Regime regime);

// Runs all four searches, whatever the report will show, each with the schedule its regime
// pays (RegimeSchedule).
TargetPrices FindTargetPrices(const TargetInputs& inputs, const ActiveSettings& settings,
                              const CancelToken* cancel);
// Whether the report shows the break-evens, and so searches them with the target prices: under
// today's rules.
bool BreakEvensShown(const ActiveSettings& settings);
// The four searches for a target of 0: the break-even prices. Under the 2003 rules no report
// shows them: all none, unsearched.
TargetPrices FindBreakEvens(const TargetInputs& inputs, const ActiveSettings& settings,
                            const CancelToken* cancel);
// The estimated evaluations (SearchCost) of every search a target report runs: the four
// targets in their order, then the break-evens where the report shows them.
using TargetSearchCosts = std::vector<std::int64_t>;
TargetSearchCosts TargetSearchCostsOf(const TargetInputs& inputs, const ActiveSettings& settings);

}  // namespace tesuro
