#include "engine/extended.h"

#include <cfenv>
#include <cmath>

#include "engine/error.h"

namespace tesuro {

std::int64_t RoundHalfEven(Extended x) {
    // 2^63 is exact in extended; every value in [-2^63, 2^63) rounds into range.
    constexpr Extended kLimit = 9223372036854775808.0L;
    if (!(x >= -kLimit && x < kLimit)) {
        throw InvalidFloatOperation();
    }
    // rint rounds in the current mode (to nearest, ties to even); unlike nearbyint it does
    // not save and restore the floating-point environment, which the search pays per candidate.
    Extended whole = std::rint(x);
    if (whole >= kLimit) {
        throw InvalidFloatOperation();
    }
    return static_cast<std::int64_t>(whole);
}

bool ExtendedPrecisionActive() {
#if defined(__x86_64__) || defined(__i386__)
    unsigned short control = 0;
    __asm__ volatile("fnstcw %0" : "=m"(control));
    const unsigned precision = (control >> 8) & 3u;  // 3: 64-bit significand
    const unsigned rounding = (control >> 10) & 3u;  // 0: to nearest
    return precision == 3u && rounding == 0u && std::fegetround() == FE_TONEAREST;
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}

}  // namespace tesuro
