#pragma once

#include <cstdint>
#include <string_view>

#include "settings/active_settings.h"

namespace tesuro {

// An upper estimate of the candidates the four target searches of a display text examine,
// from SearchCost; 0 for an expression that starts no search or fails before one.
std::int64_t EstimatedCandidates(std::string_view displayText, const ActiveSettings& settings);

}  // namespace tesuro
