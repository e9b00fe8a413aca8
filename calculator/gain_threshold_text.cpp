#include "calculator/gain_threshold_text.h"

#include <algorithm>
#include <limits>

#include "engine/number_text.h"

namespace tesuro {

std::string GainThresholdText(GainThreshold raw) {
    if (raw >= std::numeric_limits<std::int64_t>::min() &&
        raw <= std::numeric_limits<std::int64_t>::max()) {
        return MoneyToText(Money::FromRaw(static_cast<std::int64_t>(raw)));
    }
    const bool negative = raw < 0;
    UInt128 magnitude =
        negative ? UInt128{0} - static_cast<UInt128>(raw) : static_cast<UInt128>(raw);
    std::string fraction;
    for (int i = 0; i < 4; ++i) {
        fraction += static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    }
    std::reverse(fraction.begin(), fraction.end());
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string yen;
    do {
        yen += static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    std::reverse(yen.begin(), yen.end());
    return (negative ? "-" : "") + yen + (fraction.empty() ? "" : "." + fraction);
}

}  // namespace tesuro
