/*
 * Converts between number texts and the engine's Money, rate and Quantity values. Money and rate
 * texts share ParseDecimal, which reads a signed decimal with an optional exponent into extended
 * precision. It keeps up to 19 significant digits and rounds on the twentieth. MoneyFromText
 * scales the value by 10^4 into ten-thousandths of a yen before rounding half to even. One atomic
 * character serves as the decimal separator for every reader and writer here, so
 * SetDecimalSeparator changes every later conversion. The writers format raw ten-thousandths of a
 * yen, and rates to fifteen significant digits.
 */
#include "engine/number_text.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/decimal_rate.h"
#include "engine/error.h"

namespace tesuro {
namespace {

// Relaxed ordering is enough because only this one character is shared; no other data is published
// through it.
std::atomic<char> g_separator{'.'};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Powers of ten below 10^32, each the extended value nearest to it.
constexpr std::array<Extended, 32> kPowersOfTen = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L};

Extended PowerOfTen(int power) {
    if (power < static_cast<int>(kPowersOfTen.size())) {
        return kPowersOfTen[power];
    }
    // Larger powers, only reached by texts with big exponents, by repeated squaring.
    Extended result = 1.0L;
    Extended base = 10.0L;
    // Square-and-multiply over the bits of power. For example, 40 is binary 101000, so the result
    // is 10^8 × 10^32.
    for (int p = power; p > 0; p >>= 1) {
        if (p & 1) {
            result *= base;
        }
        base *= base;
    }
    return result;
}

// Reads a decimal number text into extended precision, scaled by 10^extraPower; nullopt
// when the text has not the accepted form.
std::optional<Extended> ParseDecimal(std::string_view text, int extraPower) {
    // Nineteen decimal digits always fit in 64 unsigned bits, even after the round-up adds 1. The
    // exponent loop stops once its value reaches 500, so an accepted exponent is at most 4999.
    constexpr int kMaxDigits = 19;
    constexpr int kExponentLimit = 500;
    const char separator = DecimalSeparator();
    std::size_t pos = 0;
    const std::size_t n = text.size();
    // Past the end, at returns '\0', so the lookahead needs no bounds checks.
    auto at = [&](std::size_t i) { return i < n ? text[i] : '\0'; };

    while (at(pos) == ' ') {
        ++pos;
    }
    bool negative = false;
    if (at(pos) == '+' || at(pos) == '-') {
        negative = at(pos) == '-';
        ++pos;
    }

    // Up to 19 significant digits enter an exact integer; the first one past them rounds it.
    std::uint64_t digits = 0;
    int significant = 0;
    int power = 0;
    bool roundUp = false;
    bool seen = false;
    // Leading zeros leave digits at 0 and are not counted as significant. A fraction digit lowers
    // power as it enters, and a whole digit past the nineteenth raises power because it is
    // dropped. For example, "0.00123" gives digits 123 and power -5.
    auto take = [&](int digit, bool fraction) {
        if (significant < kMaxDigits) {
            digits = digits * 10 + static_cast<std::uint64_t>(digit);
            if (digits != 0) {
                ++significant;
            }
            if (fraction) {
                --power;
            }
            return;
        }
        // Only the twentieth significant digit decides the rounding; later digits are not looked
        // at.
        if (significant == kMaxDigits) {
            roundUp = digit >= 5;
            ++significant;
        }
        if (!fraction) {
            ++power;
        }
    };
    for (; IsDigit(at(pos)); ++pos) {
        take(at(pos) - '0', false);
        seen = true;
    }
    // A lone separator counts as a number, so "." and "5." are accepted ("." reads as 0).
    if (pos < n && text[pos] == separator) {
        seen = true;
        for (++pos; IsDigit(at(pos)); ++pos) {
            take(at(pos) - '0', true);
        }
    }
    if (!seen) {
        return std::nullopt;
    }
    if (roundUp) {
        ++digits;
    }

    // An exponent's digits are taken while its value stays below 500; "E" alone is ignored.
    int exponent = 0;
    if (at(pos) == 'E' || at(pos) == 'e') {
        ++pos;
        bool negativeExponent = false;
        if (at(pos) == '+' || at(pos) == '-') {
            negativeExponent = at(pos) == '-';
            ++pos;
        }
        // A digit left over after the limit fails the end check below. So "1E500" is accepted, but
        // "1E5000" returns nullopt.
        for (; IsDigit(at(pos)) && exponent < kExponentLimit; ++pos) {
            exponent = exponent * 10 + (at(pos) - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    while (at(pos) == ' ') {
        ++pos;
    }
    // Anything after the number other than spaces, tabs included, rejects the text.
    if (pos != n) {
        return std::nullopt;
    }

    Extended value = 0.0L;
    if (digits != 0) {
        value = static_cast<Extended>(digits);
        // Scaling example: "1.5E3" with extraPower 4 has digits 15, power -1 and exponent 3, so
        // scale is 6 and the result is 15,000,000 ten-thousandths, that is 1500 yen.
        const int scale = power + exponent + extraPower;
        if (scale >= 0) {
            value *= PowerOfTen(scale);
        } else {
            // The table holds only non-negative powers, so a negative scale divides instead of
            // multiplying.
            value /= PowerOfTen(-scale);
        }
    }
    return negative ? -value : value;
}

}  // namespace

char DecimalSeparator() {
    return g_separator.load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char separator) {
    g_separator.store(separator, std::memory_order_relaxed);
}

std::string_view Trim(std::string_view text) {
    // The cast to unsigned keeps bytes from 128 up, such as UTF-8, from counting as blank.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view TrimSpacesAndTabs(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<std::int64_t> WholeNumberOf(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading "-" but not "+" or blanks. A value out of range sets an error,
    // and at != end rejects anything trailing.
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

Money MoneyFromText(std::string_view text) {
    const std::optional<Extended> raw = ParseDecimal(text, 4);
    if (!raw || !std::isfinite(*raw)) {
        throw NotAFloat(text);
    }
    try {
        // A value outside Money's range is reported as NotAFloat with the text, the same as a bad
        // grammar.
        return RoundHalfEvenToMoney(*raw);
    } catch (const Error&) {
        throw NotAFloat(text);
    }
}

Money ExactMoneyFromText(std::string_view text) {
    // Once this call succeeds, the text is known to match the grammar, so the scans below can read
    // it by hand.
    const Money money = MoneyFromText(text);  // the grammar and the range
    const std::string_view number = text.substr(0, text.find_first_of("Ee"));
    int exponent = 0;
    if (number.size() < text.size()) {
        // A valid exponent: an optional sign, then digits taken while below 500.
        std::size_t pos = number.size() + 1;
        const bool negative = pos < text.size() && text[pos] == '-';
        pos += pos < text.size() && (text[pos] == '-' || text[pos] == '+') ? 1 : 0;
        for (; pos < text.size() && IsDigit(text[pos]) && exponent < 500; ++pos) {
            exponent = exponent * 10 + (text[pos] - '0');
        }
        exponent = negative ? -exponent : exponent;
    }
    const std::size_t point = number.find(DecimalSeparator());
    const std::string_view decimals =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    // The decimal at 10^-(i + 1) lies at 10^-(i + 1 - exponent) once the exponent applies.
    for (std::size_t i = 0; i < decimals.size() && IsDigit(decimals[i]); ++i) {
        if (decimals[i] != '0' && static_cast<int>(i) + 1 - exponent > 4) {
            throw NotAFloat(text);
        }
    }
    if (exponent < -4) {
        // Whole digits below 10^-4: any one but 0.
        const std::string_view whole = number.substr(0, point);
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // Example: in "10E-5", '1' sits at place 1 - 5 = -4 and passes, and the '0' at -5 is
            // allowed.
            const int place = static_cast<int>(whole.size() - 1 - i) + exponent;
            if (IsDigit(whole[i]) && whole[i] != '0' && place < -4) {
                throw NotAFloat(text);
            }
        }
    }
    return money;
}

double RateFromText(std::string_view text) {
    const std::optional<Extended> value = ParseDecimal(text, 0);
    if (!value || !std::isfinite(*value)) {
        throw NotAFloat(text);
    }
    const double rate = static_cast<double>(*value);
    // A finite extended value too large for a double is reported as FloatOverflow, not NotAFloat.
    if (std::isinf(rate)) {
        throw FloatOverflow();
    }
    return rate;
}

Quantity QuantityFromText(std::string_view text) {
    std::size_t pos = 0;
    const std::size_t n = text.size();
    auto at = [&](std::size_t i) { return i < n ? text[i] : '\0'; };
    while (at(pos) == ' ') {
        ++pos;
    }

    bool hex = false;
    // The hex prefix is checked before any sign, so a hex text cannot carry one. Any character
    // that is not a hex digit, trailing blanks included, raises.
    if (at(pos) == '$' || at(pos) == 'x' || at(pos) == 'X') {
        hex = true;
        pos += 1;
    } else if (at(pos) == '0' && (at(pos + 1) == 'x' || at(pos + 1) == 'X')) {
        hex = true;
        pos += 2;
    }

    if (hex) {
        std::uint32_t pattern = 0;
        int significant = 0;
        const std::size_t first = pos;
        for (; pos < n; ++pos) {
            const char c = text[pos];
            int digit = 0;
            if (IsDigit(c)) {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                throw NotAnInteger(text);
            }
            // Leading zeros are not counted. Allowing at most eight significant digits keeps the
            // shift from dropping set bits.
            if (pattern != 0 || digit != 0) {
                if (++significant > 8) {
                    throw NotAnInteger(text);
                }
            }
            pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
        }
        if (pos == first) {
            throw NotAnInteger(text);
        }
        return static_cast<Quantity>(pattern);  // the 32-bit pattern read as signed
    }

    bool negative = false;
    if (at(pos) == '+' || at(pos) == '-') {
        negative = at(pos) == '-';
        ++pos;
    }
    const std::size_t first = pos;
    std::int64_t magnitude = 0;
    // Checking against 2^31 after each digit keeps magnitude small. Only a negative text may reach
    // 2^31, so "-2147483648" is accepted and "2147483648" raises.
    constexpr std::int64_t kLimit = 2147483648LL;
    for (; pos < n && IsDigit(text[pos]); ++pos) {
        magnitude = magnitude * 10 + (text[pos] - '0');
        if (magnitude > kLimit) {
            throw NotAnInteger(text);
        }
    }
    if (pos == first || pos != n || (!negative && magnitude == kLimit)) {
        throw NotAnInteger(text);
    }
    return static_cast<Quantity>(negative ? -magnitude : magnitude);
}

std::string RawYenText(Int128 raw, char separator) {
    // The magnitude as unsigned, so the most negative value has one too.
    UInt128 magnitude =
        raw < 0 ? UInt128{0} - static_cast<UInt128>(raw) : static_cast<UInt128>(raw);
    const auto fraction = static_cast<unsigned>(magnitude % Money::kRawPerYen);
    magnitude /= Money::kRawPerYen;
    std::string whole;
    // A do-while loop writes "0" for a zero whole part. The digits come out lowest first and are
    // reversed below.
    do {
        whole += static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    std::string text = raw < 0 ? "-" : "";
    text.append(whole.rbegin(), whole.rend());
    if (fraction != 0) {
        std::string digits(4, '0');
        // Filling from the right keeps the leading zeros of the decimals; for example, a fraction
        // of 5 gives "0005" and then ".0005".
        for (unsigned f = fraction, i = 4; i-- > 0; f /= 10) {
            digits[i] = static_cast<char>('0' + f % 10);
        }
        // The fraction is not zero here, so some digit is nonzero and the find never returns npos.
        // For example, a raw value of -12345600 becomes "-1234.56".
        digits.erase(digits.find_last_not_of('0') + 1);
        text += separator;
        text += digits;
    }
    return text;
}

std::string MoneyToText(Money value) {
    return RawYenText(value.raw, DecimalSeparator());
}

std::string RateToText(double value) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0.0) {
        return "0";
    }
    // The fifteen significant digits the rate is computed with, the first at 10^exponent.
    const DecimalRate digits = DecimalRateOf(value);
    std::string kept = std::to_string(digits.mantissa < 0 ? -digits.mantissa : digits.mantissa);
    const int exponent = digits.exponent + static_cast<int>(kept.size()) - 1;

    const char separator = DecimalSeparator();
    std::string text = value < 0 ? "-" : "";
    // Fixed-notation examples: exponent -2 with kept "5" gives "0.05", and exponent 2 with kept
    // "15" gives "150".
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += kept;
        } else {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (kept.size() <= whole) {
                text += kept;
                text.append(whole - kept.size(), '0');
            } else {
                text += kept.substr(0, whole);
                text += separator;
                text += kept.substr(whole);
            }
        }
    } else {
        // Example: exponent 20 with kept "12" gives "1.2E20".
        text += kept.substr(0, 1);
        if (kept.size() > 1) {
            text += separator;
            text += kept.substr(1);
        }
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}

}  // namespace tesuro
