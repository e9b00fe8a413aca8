/*
 * Creates Money values and adds and subtracts them exactly, throwing instead of letting a result
 * wrap: products and sums go through the compiler's overflow builtins, and 128-bit results through
 * a range check. Money results raise InvalidFloatOperation; CheckedInt64, for counts of yen or
 * shares, raises AmountBeyond64Bits.
 */
#include "engine/money.h"

#include <limits>

#include "engine/error.h"

namespace tesuro {

Money Money::FromYen(std::int64_t yen) {
    std::int64_t raw = 0;
    // FromYen(2000) gives raw 20000000; any yen count above INT64_MAX / 10000 overflows here and
    // raises.
    if (__builtin_mul_overflow(yen, kRawPerYen, &raw)) {
        throw InvalidFloatOperation();
    }
    return FromRaw(raw);
}

Money CheckedMoney(Int128 raw) {
    if (raw < std::numeric_limits<std::int64_t>::min() ||
        raw > std::numeric_limits<std::int64_t>::max()) {
        throw InvalidFloatOperation();
    }
    return Money::FromRaw(static_cast<std::int64_t>(raw));
}

std::int64_t CheckedInt64(Int128 value) {
    if (value < std::numeric_limits<std::int64_t>::min() ||
        value > std::numeric_limits<std::int64_t>::max()) {
        throw AmountBeyond64Bits();
    }
    return static_cast<std::int64_t>(value);
}

Money operator+(Money a, Money b) {
    std::int64_t raw = 0;
    if (__builtin_add_overflow(a.raw, b.raw, &raw)) {
        throw InvalidFloatOperation();
    }
    return Money::FromRaw(raw);
}

Money operator-(Money a, Money b) {
    std::int64_t raw = 0;
    if (__builtin_sub_overflow(a.raw, b.raw, &raw)) {
        throw InvalidFloatOperation();
    }
    return Money::FromRaw(raw);
}

}  // namespace tesuro
