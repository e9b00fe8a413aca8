#pragma once

#include <cstdint>
#include <string_view>

#include "engine/error.h"
#include "engine/money.h"

namespace tesuro {

// A percentage as an exact decimal number, mantissa x 10^exponent. Under the 2014 rules a
// rate means the decimal its rate text shows (0.3 is exactly 3/10 %, not the binary64 value
// just below it), so every figure built from it is exact decimal arithmetic.
// Held normalised: the mantissa has no trailing zero digit, and zero is 0 x 10^0.
struct DecimalRate {
    std::int64_t mantissa = 0;
    std::int32_t exponent = 0;

    bool operator==(const DecimalRate&) const = default;
};

// The number RateToText(rate) denotes: fifteen significant digits, the sixteenth rounding away
// from zero. Does not depend on the decimal separator. A NaN or an infinity raises
// InvalidFloatOperation.
DecimalRate DecimalRateOf(double rate);

// DecimalRateOf(rate) worked out once, for a computation that reads the same rate at every
// step: the conversion costs many times the figure the rate enters. A rate that is not
// finite raises InvalidFloatOperation where it is read, as DecimalRateOf raises.
class CachedDecimalRate {
  public:
    CachedDecimalRate() = default;  // 0 %
    explicit CachedDecimalRate(double rate);

    DecimalRate Get() const {
        if (!finite_) {
            throw InvalidFloatOperation();
        }
        return value_;
    }

  private:
    DecimalRate value_{};
    bool finite_ = true;
};

// A decimal constant written in the program: an optional sign, digits with an optional "."
// and an optional "E" exponent, nothing else. Up to eighteen digits after any leading zeros;
// anything else raises NotAFloat. Usable at compile time, where a bad text fails the build.
constexpr DecimalRate DecimalRateFromText(std::string_view text) {
    constexpr std::int64_t kMantissaLimit = 1000000000000000000;  // 10^18
    constexpr std::int32_t kExponentLimit = 100000;
    std::size_t pos = 0;
    const std::size_t n = text.size();
    auto digit = [&](std::size_t i) { return i < n && text[i] >= '0' && text[i] <= '9'; };
    bool negative = false;
    if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::int64_t mantissa = 0;
    std::int64_t exponent = 0;
    bool seen = false;
    bool point = false;
    for (; pos < n; ++pos) {
        if (text[pos] == '.' && !point) {
            point = true;
            continue;
        }
        if (!digit(pos)) {
            break;
        }
        seen = true;
        if (mantissa >= kMantissaLimit / 10) {
            throw NotAFloat(text);
        }
        mantissa = mantissa * 10 + (text[pos] - '0');
        if (point) {
            --exponent;
        }
    }
    if (!seen) {
        throw NotAFloat(text);
    }
    if (pos < n && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < n && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        if (!digit(pos)) {
            throw NotAFloat(text);
        }
        std::int64_t written = 0;
        for (; digit(pos); ++pos) {
            written = written * 10 + (text[pos] - '0');
            if (written > kExponentLimit) {
                throw NotAFloat(text);
            }
        }
        exponent += negativeExponent ? -written : written;
    }
    if (pos != n || exponent > kExponentLimit || exponent < -kExponentLimit) {
        throw NotAFloat(text);
    }
    if (mantissa == 0) {
        return DecimalRate{};
    }
    while (mantissa % 10 == 0) {
        mantissa /= 10;
        ++exponent;
    }
    return DecimalRate{negative ? -mantissa : mantissa, static_cast<std::int32_t>(exponent)};
}

// The two parts of the 20.315 % tax on a listed share's gain since 2014: the national tax
// with the reconstruction surtax, and the local tax.
inline constexpr DecimalRate kNationalGainsTaxRate = DecimalRateFromText("15.315");
inline constexpr DecimalRate kLocalGainsTaxRate = DecimalRateFromText("5");

// trunc(amount x rate / 100) in whole yen, truncated toward zero, exactly. A result whose
// whole yen have no Money form raises InvalidFloatOperation.
Money TruncatedPercent(Money amount, DecimalRate rate);

// Whether a net gain reaches a rate target on a purchase cost: netGain x 100 >= cost x rate,
// exact for every sign and exponent.
bool ReachesRateTarget(Money netGain, Money cost, DecimalRate rate);

}  // namespace tesuro
