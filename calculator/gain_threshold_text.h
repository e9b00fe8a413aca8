#pragma once

#include <string>

#include "engine/target_search.h"

namespace tesuro {

// A target's least net gain as the money text shows money: MoneyToText inside the Money range,
// and beyond it (a rate target of a cost near the top of the range, or of a vast rate) the
// same digits, exactly.
std::string GainThresholdText(const TargetGain& gain);

}  // namespace tesuro
