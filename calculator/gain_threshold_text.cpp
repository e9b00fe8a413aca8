#include "calculator/gain_threshold_text.h"

#include "engine/number_text.h"

namespace tesuro {

std::string GainThresholdText(GainThreshold raw) {
    return RawYenText(raw, DecimalSeparator());
}

}  // namespace tesuro
