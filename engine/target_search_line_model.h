#pragma once

#include <cstdint>
#include <optional>

#include "engine/target_search.h"

namespace tesuro {

// The candidates right after the first that the straight-line model of the net gain proves
// fail (target_search_line_model.cpp): candidates 1 … last neither raise nor reach the
// target.
struct LineModelSkip {
    std::int64_t last = 0;
    std::int64_t scanned = 0;  // an estimate of the candidates scanned after the skip
};

// The skip for a request the model covers and leaves fewer than kFastSearchCost candidates
// to scan; nullopt for every other request, whatever its size: those go to the block search,
// never to a plain scan. Raises where the purchase cost does, as the
// scan's first candidate does.
std::optional<LineModelSkip> PlanLineModelSkip(const TradingRules& rules,
                                               const FeeSchedule& schedule, Regime regime,
                                               Money buyPrice, Quantity quantity,
                                               GainThreshold target);

}  // namespace tesuro
