#pragma once

#include <cstdint>
#include <limits>

namespace tesuro {

// The engine evaluates every formula in x87 80-bit extended precision, one operation at a
// time, each result rounded to nearest with ties to even. On x86-64 long double is that
// format; the figures reported depend on it, so a platform without it does not build.
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double must be the x87 extended format (64-bit significand)");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384,
              "long double must have the x87 extended exponent range");

// Rounds to the nearest integer, ties to even. A value outside the signed 64-bit range
// (or not a number) raises InvalidFloatOperation, as the x87 store would fault.
std::int64_t RoundHalfEven(Extended x);

// True when the x87 unit rounds to nearest with a 64-bit significand (its precision control
// may have been narrowed by foreign code); always true where there is no x87 unit.
bool ExtendedPrecisionActive();

}  // namespace tesuro
