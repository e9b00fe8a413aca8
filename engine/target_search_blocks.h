#pragma once

#include <cstdint>
#include <exception>
#include <optional>

#include "engine/target_search.h"

namespace tesuro {

// FindSalePrice for every request, by leaving out blocks of candidates proven to fail
// (target_search_blocks.cpp).
std::optional<Money> FindSalePriceByBlocks(const TradingRules& rules, const FeeSchedule& schedule,
                                           Regime regime, Money buyPrice, Quantity quantity,
                                           GainThreshold target, const CancelToken* cancel);

// The evaluations and bounds the block search works through for this request, counted up to
// budget + 1 (the search stops there).
std::int64_t BlockSearchCost(const TradingRules& rules, const FeeSchedule& schedule, Regime regime,
                             Money buyPrice, Quantity quantity, GainThreshold target,
                             std::int64_t budget);

// Raised inside the block search when its budget is spent.
class SearchBudgetExceeded : public std::exception {
  public:
    const char* what() const noexcept override { return "search budget exceeded"; }
};

}  // namespace tesuro
