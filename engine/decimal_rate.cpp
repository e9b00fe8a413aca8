#include "engine/decimal_rate.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/wide_int.h"

namespace tesuro {
namespace {

// The largest whole-yen value with a Money form: 922337203685477 yen.
constexpr UInt128 kMaxWholeYen = std::numeric_limits<std::int64_t>::max() / Money::kRawPerYen;

UInt128 Magnitude(std::int64_t value) {
    return value < 0 ? UInt128{0} - static_cast<UInt128>(static_cast<Int128>(value))
                     : static_cast<UInt128>(value);
}

// 10^0 … 10^38, the powers of ten a UInt128 holds.
constexpr std::array<UInt128, 39> kPowersOfTen = [] {
    std::array<UInt128, 39> powers{};
    UInt128 p = 1;
    for (UInt128& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// Compares a x 10^scale with b, without overflow for any scale: -1, 0 or 1.
int CompareScaled(UInt128 a, std::int64_t scale, UInt128 b) {
    if (a == 0 || b == 0) {
        return (a > b) - (a < b);
    }
    constexpr UInt128 kTenthOfMax = ~UInt128{0} / 10;
    for (; scale > 0; --scale) {
        if (a > kTenthOfMax) {
            return 1;  // a x 10^scale is beyond every 128-bit b
        }
        a *= 10;
    }
    for (; scale < 0; ++scale) {
        if (b > kTenthOfMax) {
            return -1;
        }
        b *= 10;
    }
    return (a > b) - (a < b);
}

}  // namespace

DecimalRate DecimalRateOf(double rate) {
    if (!std::isfinite(rate)) {
        throw InvalidFloatOperation();
    }
    if (rate == 0.0) {
        return DecimalRate{};
    }
    // The exact decimal expansion of the binary64 value (at most 767 significant digits, so
    // printing all of them makes the cut exact) cut after the fifteenth, the sixteenth
    // rounding away from zero. RateToText prints these digits.
    std::array<char, 1024> buffer{};
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(rate), std::chars_format::scientific, 770);
    const char* e = buffer.data();
    while (*e != 'e') {
        ++e;
    }
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), printed.ptr, exponent);
    std::int64_t mantissa = 0;
    int taken = 0;
    for (const char* c = buffer.data(); c != e && taken < 16; ++c) {
        if (*c < '0' || *c > '9') {
            continue;
        }
        if (taken == 15) {
            mantissa += *c >= '5' ? 1 : 0;
        } else {
            mantissa = mantissa * 10 + (*c - '0');
        }
        ++taken;
    }
    exponent -= 14;  // the mantissa holds fifteen digits, the first at 10^exponent
    while (mantissa % 10 == 0) {
        mantissa /= 10;
        ++exponent;
    }
    return DecimalRate{rate < 0 ? -mantissa : mantissa, exponent};
}

CachedDecimalRate::CachedDecimalRate(double rate) : finite_(std::isfinite(rate)) {
    if (finite_) {
        value_ = DecimalRateOf(rate);
    }
}

Money TruncatedPercent(Money amount, DecimalRate rate) {
    // amount (raw) x mantissa x 10^exponent / 100 / 10000: below 2^126 before the scaling.
    UInt128 yen = Magnitude(amount.raw) * Magnitude(rate.mantissa);
    const std::int64_t scale = std::int64_t{rate.exponent} - 6;
    if (yen != 0 && scale > 0) {
        if (CompareScaled(yen, scale, kMaxWholeYen) > 0) {
            throw InvalidFloatOperation();
        }
        for (std::int64_t i = 0; i < scale; ++i) {
            yen *= 10;
        }
    }
    if (scale < 0) {
        // One truncation by 10^-scale; beyond 10^38 every product (below 2^126) truncates to 0.
        yen = -scale < static_cast<std::int64_t>(kPowersOfTen.size())
                  ? yen / kPowersOfTen[static_cast<std::size_t>(-scale)]
                  : 0;
    }
    if (yen > kMaxWholeYen) {
        throw InvalidFloatOperation();
    }
    const bool negative = (amount.raw < 0) != (rate.mantissa < 0);
    const auto whole = static_cast<std::int64_t>(yen);
    return Money::FromYen(negative ? -whole : whole);
}

bool ReachesRateTarget(Money netGain, Money cost, DecimalRate rate) {
    // The signs settle every case but two of the same sign, which compare by magnitude.
    const int left = (netGain.raw > 0) - (netGain.raw < 0);
    const int right =
        ((cost.raw > 0) - (cost.raw < 0)) * ((rate.mantissa > 0) - (rate.mantissa < 0));
    if (left != right || left == 0) {
        return left >= right;
    }
    const UInt128 gain = Magnitude(netGain.raw) * 100;
    const UInt128 target = Magnitude(cost.raw) * Magnitude(rate.mantissa);
    const int order = CompareScaled(target, rate.exponent, gain);  // |target| vs |gain|
    return left > 0 ? order <= 0 : order >= 0;
}

}  // namespace tesuro
