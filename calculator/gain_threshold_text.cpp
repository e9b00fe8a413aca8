#include "calculator/gain_threshold_text.h"

#include "engine/number_text.h"

namespace tesuro {

std::string GainThresholdText(const TargetGain& gain) {
    const char separator = DecimalSeparator();
    if (gain.zeros() == 0) {
        return RawYenText(gain.digits(), separator);
    }
    // digits x 10^zeros raw, with digits of 37 figures or more: the yen are every figure but
    // the last four of digits and zeros written out, and those four the decimals.
    UInt128 magnitude = gain.digits() < 0 ? UInt128{0} - static_cast<UInt128>(gain.digits())
                                          : static_cast<UInt128>(gain.digits());
    std::string figures;
    for (; magnitude != 0; magnitude /= 10) {
        figures.insert(figures.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    }
    figures.append(static_cast<std::size_t>(gain.zeros()), '0');
    std::string decimals = figures.substr(figures.size() - 4);
    figures.resize(figures.size() - 4);
    decimals.erase(decimals.find_last_not_of('0') + 1);
    std::string text = gain.digits() < 0 ? "-" + figures : figures;
    if (!decimals.empty()) {
        text += separator;
        text += decimals;
    }
    return text;
}

}  // namespace tesuro
