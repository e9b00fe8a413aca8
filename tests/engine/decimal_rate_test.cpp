// The exact decimal rates of the 2014 rules, against long-hand decimal arithmetic on strings.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/decimal_rate.h"
#include "engine/error.h"
#include "engine/number_text.h"

namespace tesuro {
namespace {

// kMax and kMin are the ends of the raw Money range; the range-end cases and AnyInt64 draw them
// directly.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Both tax rates are held as exact decimal mantissa and exponent pairs, so 15.315 % is 15315 x
// 10^-3, and these asserts check them at compile time.
static_assert(kNationalGainsTaxRate == DecimalRate{15315, -3});
static_assert(kLocalGainsTaxRate == DecimalRate{5, 0});

// Unsigned decimal digit strings, without leading zeros ("0" for zero).
std::string Digits(std::int64_t value) {
    // The negation is done in unsigned arithmetic so kMin's magnitude, 9223372036854775808, does
    // not overflow a signed value.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return std::to_string(magnitude);
}

// Strips leading zeros and turns an all-zero string into "0", which Compare depends on.
std::string Normal(std::string digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// Schoolbook multiplication of unsigned digit strings; a.size() + b.size() digits always hold the
// product. For example, "12" x "34" builds "0408" and returns "408".
std::string Multiply(const std::string& a, const std::string& b) {
    std::string product(a.size() + b.size(), '0');
    for (std::size_t i = a.size(); i-- > 0;) {
        int carry = 0;
        for (std::size_t j = b.size(); j-- > 0;) {
            const int sum = (product[i + j + 1] - '0') + (a[i] - '0') * (b[j] - '0') + carry;
            product[i + j + 1] = static_cast<char>('0' + sum % 10);
            carry = sum / 10;
        }
        // The carry out of row i lands in product[i], which no earlier row has written, because
        // rows run from the last digit down. The carry is at most 9, so the slot stays one digit.
        product[i] = static_cast<char>(product[i] - '0' + carry + '0');
    }
    return Normal(product);
}

// digits x 10^scale, truncated.
std::string Scale(const std::string& digits, std::int64_t scale) {
    if (digits == "0") {
        return digits;
    }
    // A non-negative scale appends zeros; a negative one drops trailing digits, so "12345" at
    // scale -3 gives "12", truncated toward zero.
    if (scale >= 0) {
        return digits + std::string(static_cast<std::size_t>(scale), '0');
    }
    const auto drop = static_cast<std::size_t>(-scale);
    return drop >= digits.size() ? "0" : digits.substr(0, digits.size() - drop);
}

// Valid only for normalized strings: a longer string is larger, and equal lengths compare digit by
// digit as text.
int Compare(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

int Sign(std::int64_t v) {
    return (v > 0) - (v < 0);
}

// trunc(raw x rate / 100) yen as Money, or nullopt when the yen have no Money form.
std::optional<Money> ReferencePercent(Money amount, DecimalRate rate) {
    // Computes |raw| x |mantissa| x 10^(exponent - 6): -2 divides by 100 for the percent and -4
    // turns raw into yen. For 10000 yen (raw 100000000) at 15315E-3 this is 1531.5, truncated to
    // "1531".
    const std::string yen =
        Scale(Multiply(Digits(amount.raw), Digits(rate.mantissa)), std::int64_t{rate.exponent} - 6);
    // 922337203685477 is kMax / 10^4 truncated, and kMin's magnitude gives the same, so any larger
    // yen count has no Money form for either sign.
    if (Compare(yen, "922337203685477") > 0) {
        return std::nullopt;
    }
    const std::int64_t whole = std::stoll(yen);
    // The sign is applied after truncating the magnitude, which makes the truncation toward zero,
    // so -10000 yen gives -1531.
    return Money::FromYen(Sign(amount.raw) * Sign(rate.mantissa) < 0 ? -whole : whole);
}

// Decides whether gain x 100 >= cost x rate exactly.
bool ReferenceReaches(Money gain, Money cost, DecimalRate rate) {
    const int left = Sign(gain.raw);
    const int right = Sign(cost.raw) * Sign(rate.mantissa);
    // When the signs differ, or both sides are zero, the signs alone decide. For example, gain 0
    // against a negative cost x rate gives 0 >= -1, which is true.
    if (left != right || left == 0) {
        return left >= right;
    }
    // Both sides now share a nonzero sign, so only magnitudes are compared. A negative exponent
    // becomes a positive scale on the left side rather than a division on the right, so no digit
    // is lost.
    std::string l = Multiply(Digits(gain.raw), "100");
    std::string r = Multiply(Digits(cost.raw), Digits(rate.mantissa));
    if (rate.exponent >= 0) {
        r = Scale(r, rate.exponent);
    } else {
        l = Scale(l, -std::int64_t{rate.exponent});
    }
    const int order = Compare(l, r);
    // For negative sides the larger magnitude is the smaller value, so the order flips.
    return left > 0 ? order >= 0 : order <= 0;
}

// Turns the thrown Error into nullopt so it can be matched with ReferencePercent's nullopt, and
// checks that the error carries the expected message.
std::optional<Money> Outcome(Money amount, DecimalRate rate) {
    try {
        return TruncatedPercent(amount, rate);
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "不正な浮動小数点数演算命令");
        return std::nullopt;
    }
}

// Values spread over every magnitude: a random bit length, a random sign, now and then an end
// of the range.
std::int64_t AnyInt64(std::mt19937_64& rng) {
    // The result is below 2^bits. The shift is split into two steps so that bits = 0 never shifts
    // by 64, and the top bit is always cleared, so v is non-negative and -v cannot overflow.
    const int bits = static_cast<int>(rng() % 64);
    std::int64_t v = static_cast<std::int64_t>(rng() >> (63 - bits) >> 1);
    // Three draws in sixteen give kMax, kMin or zero; the rest get a random sign.
    switch (rng() % 16) {
        case 0:
            return kMax;
        case 1:
            return kMin;
        case 2:
            return 0;
        default:
            return (rng() & 1) ? -v : v;
    }
}

// A quarter of the rates come from typed text (up to 99999, exponent -20..9), a quarter from
// arbitrary binary64 bits, with non-finite values replaced by 0.3, and half are raw pairs whose
// exponent lies mostly in -20..20, but in -400..400 one time in eight.
DecimalRate AnyRate(std::mt19937_64& rng) {
    switch (rng() % 4) {
        case 0: {  // a typed rate
            const std::string text = std::to_string(rng() % 100000) + "E" +
                                     std::to_string(static_cast<int>(rng() % 30) - 20);
            return DecimalRateOf(RateFromText(text));
        }
        case 1: {  // any binary64 value
            double d = 0;
            const std::uint64_t bits = rng();
            std::memcpy(&d, &bits, sizeof d);
            return std::isfinite(d) ? DecimalRateOf(d) : DecimalRate{3, -1};
        }
        default:
            return DecimalRate{AnyInt64(rng),
                               static_cast<std::int32_t>(rng() % 8 == 0 ? int(rng() % 801) - 400
                                                                        : int(rng() % 41) - 20)};
    }
}

TEST(DecimalRate, OfABinaryRateIsTheDecimalItsTextShows) {
    const std::pair<double, DecimalRate> cases[] = {
        {0.3, {3, -1}},
        {1.21, {121, -2}},
        {10.0, {1, 1}},
        {-1.0, {-1, 0}},
        {0.1 + 0.2, {3, -1}},  // 0.30000000000000004 shows as 0.3
        {1.0 / 3, {333333333333333, -15}},
        {2.0 / 3, {666666666666667, -15}},  // the sixteenth digit rounds away from zero
        {1e300, {1, 300}},
        {-0.0, {0, 0}},
        {0.9999999999999999, {1, 0}},  // the carry makes a sixteenth digit
        {5e-324, {494065645841247, -338}},
    };
    for (const auto& [rate, decimal] : cases) {
        EXPECT_EQ(DecimalRateOf(rate), decimal) << RateToText(rate);
    }
    // NaN and infinities have no decimal form and must throw.
    EXPECT_THROW(DecimalRateOf(std::numeric_limits<double>::quiet_NaN()), Error);
    EXPECT_THROW(DecimalRateOf(-std::numeric_limits<double>::infinity()), Error);
}

// The cut by hand: every digit of the exact expansion printed, the first fifteen kept, the
// sixteenth rounding the fifteenth up.
DecimalRate CutByHand(double d) {
    std::array<char, 1024> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(d),
                                   std::chars_format::scientific, 770)
                         .ptr;
    const std::string printed(buffer.data(), end);
    const std::size_t e = printed.find('e');
    // Removes the decimal point: "d.ddd…e±x" becomes the digits before 'e'.
    std::string digits = printed.substr(0, 1) + printed.substr(2, e - 2);
    // Only the sixteenth digit decides the rounding, rounding half up on the magnitude.
    std::int64_t mantissa = std::stoll(digits.substr(0, 15)) + (digits[15] >= '5' ? 1 : 0);
    // The fifteen kept digits have fourteen after the point. For example, 1/3 prints as 3.33…e-01
    // and gives 333333333333333 with exponent -1 - 14 = -15.
    int exponent = std::stoi(printed.substr(e + 1)) - 14;
    // Trailing zeros move into the exponent. For 0.9999999999999999 the carry yields 10^15, which
    // reduces to {1, 0}. The loop ends only for a nonzero mantissa, so callers skip zero.
    while (mantissa % 10 == 0) {
        mantissa /= 10;
        ++exponent;
    }
    return {d < 0 ? -mantissa : mantissa, exponent};
}

// Every other value a random binary64 bit pattern, the rest short decimals such as a rate
// typed on the page.
double GeneratedRate(std::mt19937_64& rng, int n) {
    double d = 0;
    const std::uint64_t bits = rng();
    std::memcpy(&d, &bits, sizeof d);
    if (n % 2 == 0) {
        // An even n replaces the bits with up to eight digits divided by 10^0..10^11.
        d = static_cast<double>(rng() % 100000000) / std::pow(10.0, double(rng() % 12));
    }
    return d;
}

TEST(DecimalRate, OfIsTheCutByHand) {
    std::mt19937_64 rng(20261217);
    for (int n = 0; n < 20000; ++n) {
        const double d = GeneratedRate(rng, n);
        // Zero is skipped because CutByHand cannot strip zeros from a zero mantissa.
        if (std::isfinite(d) && d != 0) {
            ASSERT_EQ(DecimalRateOf(d), CutByHand(d)) << d;
        }
    }
}

TEST(DecimalRate, OfAgreesWithTheRateTextWhateverTheSeparator) {
    std::mt19937_64 rng(20240601);
    for (const char separator : {'.', ','}) {
        // The separator changes what RateToText writes. The loop below maps it back to '.', since
        // DecimalRateFromText rejects ',' (see "1,5").
        SetDecimalSeparator(separator);
        for (int n = 0; n < 20000; ++n) {
            const double d = GeneratedRate(rng, n);
            if (!std::isfinite(d)) {
                continue;
            }
            std::string text = RateToText(d);
            for (char& c : text) {
                c = c == separator ? '.' : c;
            }
            EXPECT_EQ(DecimalRateOf(d), DecimalRateFromText(text)) << text;
        }
    }
    // Restores '.' so later tests run with the default separator.
    SetDecimalSeparator('.');
}

TEST(DecimalRate, FromTextReadsProgramConstants) {
    const std::pair<const char*, DecimalRate> cases[] = {
        {"15.315", {15315, -3}},
        {"5", {5, 0}},
        {"-0.50", {-5, -1}},
        {"+1E3", {1, 3}},
        {"1.5e-5", {15, -6}},
        {"0", {0, 0}},
        {"000.000", {0, 0}},
        {".25", {25, -2}},
        {"7.", {7, 0}},
        {"123456789012345678", {123456789012345678, 0}},
        {"0.000123456789012345678", {123456789012345678, -21}},
    };
    for (const auto& [text, decimal] : cases) {
        EXPECT_EQ(DecimalRateFromText(text), decimal) << text;
    }
    // Nineteen digits are rejected while eighteen are accepted, as is an exponent of 100001.
    for (const char* bad : {"", ".", "-", "1..2", "1.2.3", "1,5", " 1", "1 ", "1E", "1E+", "E5",
                            "abc", "1234567890123456789", "1E100001"}) {
        EXPECT_THROW(DecimalRateFromText(bad), Error) << bad;
    }
}

TEST(TruncatedPercent, PublishedFiguresAndTheRangeEnds) {
    struct Case {
        Money amount;
        DecimalRate rate;
        std::int64_t yen;
    };
    const Case cases[] = {
        {Money::FromYen(10000), kNationalGainsTaxRate, 1531},  // 1531.5
        {Money::FromYen(10000), kLocalGainsTaxRate, 500},
        {Money::FromYen(-10000), kNationalGainsTaxRate, -1531},  // toward zero
        {Money::FromYen(487), DecimalRateFromText("10"), 48},
        {Money::FromYen(487), DecimalRateFromText("8"), 38},
        {Money::FromRaw(5000), DecimalRateFromText("100"), 0},  // half a yen
        {Money::FromRaw(kMax), DecimalRateFromText("100"), 922337203685477},
        {Money::FromRaw(kMin), DecimalRateFromText("100"), -922337203685477},
        {Money::FromRaw(kMin), DecimalRateFromText("-100"), 922337203685477},
        {Money{}, DecimalRateFromText("1E300"), 0},
        {Money::FromRaw(1), DecimalRateFromText("1E-300"), 0},
        {Money::FromRaw(-1), DecimalRateFromText("1E6"), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncatedPercent(c.amount, c.rate), Money::FromYen(c.yen)) << c.amount.raw;
    }
    // Each of these products overflows the Money range, so TruncatedPercent must throw rather than
    // wrap.
    for (const DecimalRate rate : {DecimalRateFromText("100.0000000001"),
                                   DecimalRateFromText("1E300"), DecimalRate{kMin, 40}}) {
        EXPECT_THROW(TruncatedPercent(Money::FromRaw(kMax), rate), Error);
    }
}

TEST(TruncatedPercent, ExactOnGeneratedInputs) {
    std::mt19937_64 rng(20240602);
    for (int n = 0; n < 100000; ++n) {
        const Money amount = Money::FromRaw(AnyInt64(rng));
        const DecimalRate rate = AnyRate(rng);
        ASSERT_EQ(Outcome(amount, rate), ReferencePercent(amount, rate))
            << amount.raw << " x " << rate.mantissa << "E" << rate.exponent;
    }
}

TEST(ReachesRateTarget, ExactAtTheBoundaryOfEverySign) {
    // cost x R / 100 exactly, then one raw unit either side.
    std::mt19937_64 rng(20240603);
    for (int n = 0; n < 20000; ++n) {
        // R = m x 10^exponent with the exponent in -3..0. The unit is 100 x 10^-exponent, so cost
        // x R / 100 is the whole number cost / unit x m.
        const int exponent = static_cast<int>(rng() % 4) - 3;  // R = m x 10^exponent
        std::int64_t unit = 100;
        for (int e = exponent; e < 0; ++e) {
            unit *= 10;
        }
        const std::int64_t m = static_cast<std::int64_t>(rng() % 20001) - 10000;
        const std::int64_t cost = (static_cast<std::int64_t>(rng() % 2000001) - 1000000) * unit;
        // For example, with exponent -2 the unit is 10000, so cost 20000 with m 150 (R = 1.5)
        // gives exact = 300.
        const std::int64_t exact = cost / unit * m;
        const DecimalRate rate{m, exponent};
        // The exact target and one raw unit above must reach it, and one below must not, for every
        // sign of cost and m, including zero.
        EXPECT_TRUE(ReachesRateTarget(Money::FromRaw(exact), Money::FromRaw(cost), rate));
        EXPECT_TRUE(ReachesRateTarget(Money::FromRaw(exact + 1), Money::FromRaw(cost), rate));
        EXPECT_FALSE(ReachesRateTarget(Money::FromRaw(exact - 1), Money::FromRaw(cost), rate));
    }
}

TEST(ReachesRateTarget, ExactOnGeneratedInputs) {
    std::mt19937_64 rng(20240604);
    for (int n = 0; n < 100000; ++n) {
        const Money gain = Money::FromRaw(AnyInt64(rng));
        const Money cost = Money::FromRaw(AnyInt64(rng));
        const DecimalRate rate = AnyRate(rng);
        ASSERT_EQ(ReachesRateTarget(gain, cost, rate), ReferenceReaches(gain, cost, rate))
            << gain.raw << " " << cost.raw << " " << rate.mantissa << "E" << rate.exponent;
    }
    // The largest magnitudes with exponents far beyond 128 bits.
    const Money top = Money::FromRaw(kMax);
    const Money bottom = Money::FromRaw(kMin);
    // kMax x 100 is far below kMax x 10^100000.
    EXPECT_FALSE(ReachesRateTarget(top, top, DecimalRate{1, 100000}));
    EXPECT_TRUE(ReachesRateTarget(bottom, top, DecimalRate{-1, 100000}));
    EXPECT_TRUE(ReachesRateTarget(Money::FromRaw(1), top, DecimalRate{1, -100000}));
    EXPECT_FALSE(ReachesRateTarget(Money::FromRaw(-1), top, DecimalRate{1, -100000}));
    // Zero reaches kMin x kMax, which is negative, but not kMin x kMin, which is positive.
    EXPECT_TRUE(ReachesRateTarget(Money{}, bottom, DecimalRate{kMax, 0}));
    EXPECT_FALSE(ReachesRateTarget(Money{}, bottom, DecimalRate{kMin, 0}));
}

}  // namespace
}  // namespace tesuro
