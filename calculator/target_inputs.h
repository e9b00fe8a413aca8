#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "calculator/active_settings.h"
#include "calculator/request.h"
#include "engine/cancel.h"
#include "engine/figures.h"
#include "engine/target_search.h"

namespace tesuro {

// The converted inputs of a target report: its texts converted in the report's order, and
// each schedule's target amount.
struct TargetInputs {
    Money buyPrice;
    Quantity quantity = 0;
    GainThreshold unitTarget = 0;
    GainThreshold miniTarget = 0;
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
    GainThreshold TargetInputs::*target;
};
inline constexpr std::array<TargetSearch, 4> kTargetSearches = {{
    {&ActiveSettings::UNIT, Regime::Declared, &TargetInputs::unitTarget},
    {&ActiveSettings::UNIT, Regime::Withholding, &TargetInputs::unitTarget},
    {&ActiveSettings::MINI, Regime::Declared, &TargetInputs::miniTarget},
    {&ActiveSettings::MINI, Regime::Withholding, &TargetInputs::miniTarget},
}};

using TargetPrices = std::array<std::optional<Money>, kTargetSearches.size()>;

// Runs all four searches, whatever the report will show.
TargetPrices FindTargetPrices(const TargetInputs& inputs, const ActiveSettings& settings,
                              const CancelToken* cancel);
// Each of the four searches' estimated evaluations (SearchCost), in their order.
using TargetSearchCosts = std::array<std::int64_t, kTargetSearches.size()>;
TargetSearchCosts TargetSearchCostsOf(const TargetInputs& inputs, const ActiveSettings& settings);

}  // namespace tesuro
