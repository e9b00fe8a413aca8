#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calculator/gain_threshold_text.h"
#include "engine/number_text.h"

namespace tesuro {
namespace {

// The digits of |value|, written out.
std::string Digits(std::uint64_t value) {
    return std::to_string(value);
}

// Schoolbook product of two digit strings.
std::string Times(const std::string& a, const std::string& b) {
    std::vector<int> sum(a.size() + b.size(), 0);
    for (std::size_t i = a.size(); i-- > 0;) {
        for (std::size_t j = b.size(); j-- > 0;) {
            sum[i + j + 1] += (a[i] - '0') * (b[j] - '0');
        }
    }
    for (std::size_t k = sum.size(); k-- > 1;) {
        sum[k - 1] += sum[k] / 10;
        sum[k] %= 10;
    }
    std::string text;
    for (const int d : sum) {
        if (!text.empty() || d != 0) {
            text += static_cast<char>('0' + d);
        }
    }
    return text.empty() ? "0" : text;
}

std::string PlusOne(std::string digits) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') {
        digits[--i] = '0';
    }
    return i == 0 ? "1" + digits : (++digits[i - 1], digits);
}

// ceil(cost x rate / 100) raw units as a yen text, worked out on digit strings: the plain
// reference of the least net gain a rate target asks for.
std::string ReferenceText(std::int64_t cost, DecimalRate rate) {
    const bool negative = (cost < 0) != (rate.mantissa < 0) && cost != 0 && rate.mantissa != 0;
    const auto magnitude = [](std::int64_t v) {
        return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v)
                     : static_cast<std::uint64_t>(v);
    };
    std::string raw = Times(Digits(magnitude(cost)), Digits(magnitude(rate.mantissa)));
    const std::int64_t scale = std::int64_t{rate.exponent} - 2;
    if (scale >= 0) {
        if (raw != "0") {
            raw.append(static_cast<std::size_t>(scale), '0');
        }
    } else {
        const auto cut = static_cast<std::size_t>(-scale);
        std::string kept = raw.size() > cut ? raw.substr(0, raw.size() - cut) : "0";
        const std::string dropped = raw.size() > cut ? raw.substr(raw.size() - cut) : raw;
        // Up to the ceiling: a positive remainder adds one; a negative value truncates to it.
        if (!negative && dropped.find_first_not_of('0') != std::string::npos) {
            kept = PlusOne(kept);
        }
        raw = kept;
    }
    if (raw == "0") {
        return "0";
    }
    raw.insert(0, std::string(raw.size() < 5 ? 5 - raw.size() : 0, '0'));
    std::string whole = raw.substr(0, raw.size() - 4);
    std::string decimals = raw.substr(raw.size() - 4);
    decimals.erase(decimals.find_last_not_of('0') + 1);
    return (negative ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

// The report's 目標損益 shows the exact least net gain wherever it lies, inside the Money range,
// beyond it and beyond 128 bits, as the digit-string reference works it out.
TEST(GainThresholdText, ShowsTheExactDigitsOfARateTarget) {
    const struct {
        std::int64_t cost;
        DecimalRate rate;
        std::string text;
    } cases[] = {
        {5002750000, {1, 12}, "5002750000000000"},      // 500/1000/1e12
        {300010130000, {-1, 10}, "-3000101300000000"},  // 10000/3000/-1e10
        {3002750000, {5, 0}, "15013.75"},               // 3000/100/5
        {3000000000, {-5, 0}, "-15000"},
        {10000, {1, -300}, "0.0001"},  // up to the next raw unit
        {10000, {-1, -300}, "0"},
        {std::numeric_limits<std::int64_t>::min(), {1, 2}, "-922337203685477.5808"},
        {5002750000, {15, 299}, "7504125" + std::string(297, '0')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GainThresholdText(LeastGainReaching(Money::FromRaw(c.cost), c.rate)), c.text)
            << c.cost << " " << c.rate.mantissa << "E" << c.rate.exponent;
        EXPECT_EQ(ReferenceText(c.cost, c.rate), c.text);
    }
    std::mt19937_64 rng(1217);
    for (int n = 0; n < 50000; ++n) {
        const std::int64_t cost = static_cast<std::int64_t>(rng()) >> (rng() % 64);
        const std::int64_t digits =
            static_cast<std::int64_t>(rng() % 1000000000000000 + 1) >> (rng() % 50);
        const DecimalRate rate{rng() % 2 ? -digits : digits,
                               static_cast<std::int32_t>(rng() % 120) - 50};
        ASSERT_EQ(GainThresholdText(LeastGainReaching(Money::FromRaw(cost), rate)),
                  ReferenceText(cost, rate))
            << cost << " " << rate.mantissa << "E" << rate.exponent;
    }
    SetDecimalSeparator(',');
    // A value kept apart from its power of ten still shows its decimals.
    const Int128 top = std::numeric_limits<Int128>::max();
    EXPECT_EQ(GainThresholdText(TargetGain::Scaled(-top, 2)),
              "-1701411834604692317316873037158841057,27");
    SetDecimalSeparator('.');
}

}  // namespace
}  // namespace tesuro
