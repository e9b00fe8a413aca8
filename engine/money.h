#pragma once

#include <compare>
#include <cstdint>

#include "engine/extended.h"
#include "engine/wide_int.h"

namespace tesuro {

// A yen amount held as a signed 64-bit count of ten-thousandths of a yen ("raw"):
// 2000 yen is 20000000, -1 yen is -10000.
struct Money {
    std::int64_t raw = 0;

    static constexpr std::int64_t kRawPerYen = 10000;

    static constexpr Money FromRaw(std::int64_t raw) { return Money{raw}; }
    // Whole yen; raises InvalidFloatOperation when the yen value has no Money form.
    static Money FromYen(std::int64_t yen);

    constexpr auto operator<=>(const Money&) const = default;
};

// The "not set" value of a fee bound: -1 yen.
inline constexpr Money kNoBound = Money::FromRaw(-10000);

// Sums and differences are exact; a result outside the Money range raises
// InvalidFloatOperation instead of wrapping.
Money operator+(Money a, Money b);
Money operator-(Money a, Money b);

// An exact 128-bit result in raw units as Money; outside the Money range it raises
// InvalidFloatOperation.
Money CheckedMoney(Int128 raw);

// An exact 128-bit count of whole yen or shares (the journal's figures) as a 64-bit integer;
// outside the 64-bit range it raises AmountBeyond64Bits.
std::int64_t CheckedInt64(Int128 value);

// The raw count entering an extended evaluation (exact: 64-bit significand).
inline Extended Raw(Money m) {
    return static_cast<Extended>(m.raw);
}

// Rounds an extended result of a formula in raw units to Money, ties to even.
inline Money RoundHalfEvenToMoney(Extended raw) {
    return Money::FromRaw(RoundHalfEven(raw));
}

// rate % of the amount in extended precision, one operation at a time, rounded to the yen
// half to even: how the 2003 rules take a percentage (a fee's rate part, the consumption tax,
// a rate target).
inline Money PercentToYen2003(Money amount, double rate) {
    return Money::FromYen(RoundHalfEven(Raw(amount) * rate / 100 / 10000));
}

}  // namespace tesuro
