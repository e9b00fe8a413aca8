/*
 * Tests the number texts. MoneyFromText reads decimal text into raw Money, where a raw unit is a
 * ten-thousandth of a yen, so "500" gives 5,000,000. ExactMoneyFromText additionally refuses any
 * text whose value is finer than that unit, and MoneyToText writes raw Money back as text.
 * RateFromText and RateToText do the same for double rates, and QuantityFromText reads 32-bit
 * counts in decimal or hexadecimal. One process-wide decimal separator, set by
 * SetDecimalSeparator, is shared by reading and writing. Bad text throws Error with a message that
 * quotes the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "engine/error.h"
#include "engine/number_text.h"

namespace tesuro {
namespace {

// raw is the expected Money count of ten-thousandths of a yen.
struct MoneyCase {
    const char* text;
    std::int64_t raw;
};

// A lone point, a signed point and an exponent marker with no digits all parse. Half a raw unit
// rounds to even: 1.5 gives 2, 2.5 gives 2, and 3.5 gives 4. The two extreme texts reach INT64_MAX
// and INT64_MIN exactly.
TEST(MoneyFromText, AcceptedFormsAndRounding) {
    const MoneyCase cases[] = {
        {"500", 5000000},
        {"  500  ", 5000000},
        {"+500", 5000000},
        {"-1", -10000},
        {"2000.5", 20005000},
        {"0.25", 2500},
        {"00", 0},
        {"0500", 5000000},
        {".", 0},
        {"-.", 0},
        {".5", 5000},
        {"5.", 50000},
        {"5E", 50000},
        {"5e2", 5000000},
        {"5E+2", 5000000},
        {"1.5e-1", 1500},
        {"0.00015", 2},  // 1.5 raw: ties to even
        {"0.00025", 2},
        {"0.00035", 4},
        {"922337203685477.5807", INT64_MAX},
        {"-922337203685477.5808", INT64_MIN},
        // Beyond 19 significant digits the next one rounds the integer.
        {"123456789012345.67895", 1234567890123456790LL},
        {"123456789012345.678949", 1234567890123456789LL},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(MoneyFromText(c.text).raw, c.raw) << c.text;
    }
}

// Spaces at the ends are trimmed, but a tab at either end is refused. "922337203685477.5808" is
// one raw unit past INT64_MAX. Full-width digits, grouping, hexadecimal and a doubled sign or
// point are all refused.
TEST(MoneyFromText, RejectedFormsNameTheText) {
    const char* cases[] = {"",
                           " ",
                           "abc",
                           "1 000",
                           "1,000",
                           "\t5",
                           "5\t",
                           "--5",
                           "+-5",
                           "5-",
                           "E5",
                           "e",
                           "１２",
                           "0x10",
                           "$10",
                           "1E5000",
                           "922337203685477.5808",
                           "1E500",
                           "5 E3",
                           "5..0"};
    for (const char* text : cases) {
        try {
            MoneyFromText(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(text) + "' は浮動小数点数ではありません");
        }
    }
}

// A charge's text names its value exactly or is refused: the money texts of random raw counts,
// with zeros or one further digit after the fourth decimal and the point moved by an exponent.
TEST(ExactMoneyFromText, RefusesADigitBeyondTheFourthDecimal) {
    // A text is exact when every digit past the fourth decimal is zero once the exponent has moved
    // the point. "10E-5" is 0.0001 and passes, while "5E-50" fails and "0E-50" passes.
    const std::pair<const char*, bool> cases[] = {
        {"0.00001", false},  {"1E-5", false},      {"0.00010", true},    {"0.0001", true},
        {" 12.3456 ", true}, {"12.34567", false},  {"1234567E-4", true}, {"1234567E-5", false},
        {"10E-5", true},     {"0.000010E1", true}, {".00001E1", true},   {"-0.00005", false},
        {"5E-50", false},    {"0E-50", true},      {"0", true},          {"0.00000", true},
        {"+1.5E-4", false}};
    for (const auto& [text, exact] : cases) {
        if (exact) {
            EXPECT_EQ(ExactMoneyFromText(text), MoneyFromText(text)) << text;
        } else {
            EXPECT_THROW(ExactMoneyFromText(text), Error) << text;
        }
    }
    EXPECT_THROW(ExactMoneyFromText("abc"), Error);
    // The fixed seed makes the 20,000 texts the same on every run.
    std::mt19937_64 rng(4);
    for (int n = 0; n < 20000; ++n) {
        // Shifting right by 12 to 51 bits spreads the magnitudes over many lengths, and the sign
        // is chosen at random.
        const std::int64_t raw =
            static_cast<std::int64_t>(rng() >> (rng() % 40 + 12)) * (rng() % 2 ? 1 : -1);
        std::string text = MoneyToText(Money::FromRaw(raw));
        // MoneyToText drops trailing zeros and a bare point, so a point is added and the text is
        // padded to exactly four decimals.
        if (text.find('.') == std::string::npos) {
            text += '.';
        }
        const std::size_t decimals = text.size() - text.find('.') - 1;
        text.append(4 - decimals, '0');
        const bool further = rng() % 2 == 0;
        // Appending 0 to 2 zeros and then a digit from 1 to 9 puts a nonzero digit at the fifth to
        // seventh decimal, so the text is inexact. Appending "00" keeps the value exact.
        text += further ? std::string(rng() % 3, '0') + char('1' + rng() % 9) : "00";
        // The point moved k places left, the exponent putting it back.
        const std::size_t k = rng() % 4;
        const std::size_t point = text.find('.');
        // The point moves only when more than k characters, plus one for a minus sign, stand
        // before it, so at least one digit stays ahead of it. For example, "-12.345600" with k = 1
        // becomes "-1.2345600E1".
        if (k > 0 && point > k + (raw < 0 ? 1 : 0)) {
            text.erase(point, 1);
            text.insert(point - k, ".");
            text += "E" + std::to_string(k);
        }
        if (further) {
            ASSERT_THROW(ExactMoneyFromText(text), Error) << text;
        } else {
            ASSERT_EQ(ExactMoneyFromText(text), Money::FromRaw(raw)) << text;
        }
    }
}

// "1E-400" underflows quietly to 0 and "-0" keeps its sign bit. "1E500" parses but overflows a
// double and raises its own message, while "1E5000" and a trailing "%" are refused as text.
TEST(RateFromText, BuildsTheValueInExtendedThenBinary64) {
    EXPECT_EQ(RateFromText("0.3"), 0.3);
    EXPECT_EQ(RateFromText("-1"), -1.0);
    EXPECT_EQ(RateFromText("1E15"), 1e15);
    EXPECT_EQ(RateFromText("1E-400"), 0.0);
    EXPECT_TRUE(std::signbit(RateFromText("-0")));
    // 1E500 reads, but binary64 cannot hold it.
    try {
        RateFromText("1E500");
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "浮動小数点数のオーバーフロー");
    }
    EXPECT_THROW(RateFromText("1E5000"), Error);
    EXPECT_THROW(RateFromText("0.3%"), Error);
}

// At most fifteen significant digits are kept, with the sixteenth rounding them: 1234567890123456
// gives 1.23456789012346E15, and 999999999999999.5 carries to 1E15. Negative zero prints as "0",
// and 0.1 + 0.2 prints as "0.3".
TEST(RateToText, FifteenDigitsTheSixteenthDeciding) {
    const std::pair<double, const char*> cases[] = {
        {0.3, "0.3"},
        {0.5, "0.5"},
        {-1.0, "-1"},
        {0.0, "0"},
        {-0.0, "0"},
        {100000.0, "100000"},
        {1e15, "1E15"},
        {1.5e-5, "1.5E-5"},
        {0.0001, "0.0001"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3.0, "0.666666666666667"},
        {999999999999999.5, "1E15"},
        {1.15, "1.15"},
        {-2.5e-300, "-2.5E-300"},
        {0.00012345, "0.00012345"},
    };
    for (auto [value, text] : cases) {
        EXPECT_EQ(RateToText(value), text) << value;
    }
}

// The prefixes "$", "0x", "x" and "X" mark hexadecimal, and "$FFFFFFFF" wraps to -1 as 32 bits.
// "$000000001" passes despite nine digits while "$123456789" fails, because leading zeros do not
// count against the 32 bits. Leading blanks are accepted, but trailing blanks and a sign before a
// hex prefix are refused.
TEST(QuantityFromText, DecimalAndHexadecimal) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"1000", 1000},
        {"  1000", 1000},
        {"-5", -5},
        {"+5", 5},
        {"0001000", 1000},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"0x1", 1},
        {"X10", 16},
        {"x7fffffff", 2147483647},
        {"$000000001", 1},
        {"0", 0},
        {"00", 0},
    };
    for (auto [text, value] : cases) {
        EXPECT_EQ(QuantityFromText(text), value) << text;
    }
    const char* rejected[] = {"",  "-",  "1000 ",      "2147483648", "-2147483649", "1.5", "1E3",
                              "$", "0x", "$123456789", "-$1",        "abc",         "1 0"};
    for (const char* text : rejected) {
        try {
            QuantityFromText(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' は整数ではありません");
        }
    }
}

// For example, 5,021,000,000 raw gives "502100", and the smallest raw unit gives "0.0001".
TEST(MoneyToText, NoGroupingNoTrailingZeros) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {5021000000, "502100"},
        {-10000, "-1"},
        {20005000, "2000.5"},
        {2500, "0.25"},
        {0, "0"},
        {1, "0.0001"},
        {-5000, "-0.5"},
        {INT64_MIN, "-922337203685477.5808"},
        {INT64_MAX, "922337203685477.5807"},
    };
    for (auto [raw, text] : cases) {
        EXPECT_EQ(MoneyToText(Money::FromRaw(raw)), text) << raw;
    }
}

// The separator is global state, so TearDown restores '.' for the tests that follow, even when
// this test fails.
class SeparatorTest : public ::testing::Test {
  protected:
    void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(SeparatorTest, OneCharacterServesReadingAndWriting) {
    // After the switch to ',', a point no longer parses, so money written with the new separator
    // reads back unchanged.
    SetDecimalSeparator(',');
    EXPECT_EQ(MoneyFromText("2000,5").raw, 20005000);
    EXPECT_THROW(MoneyFromText("2000.5"), Error);
    EXPECT_EQ(MoneyToText(Money::FromRaw(20005000)), "2000,5");
    EXPECT_EQ(RateFromText("0,3"), 0.3);
    EXPECT_EQ(RateToText(1.5e-5), "1,5E-5");
}

// Trim strips control characters too, NUL and 0x1F included, but inner blanks stay.
TEST(Trim, RemovesControlCharactersAndBlanksAtBothEnds) {
    EXPECT_EQ(Trim("\r\n 500/1000 \t\r\n"), "500/1000");
    EXPECT_EQ(Trim(std::string_view("\0 a b\x1f", 6)), "a b");
    EXPECT_EQ(Trim("   "), "");
}

}  // namespace
}  // namespace tesuro

namespace tesuro {
namespace {

// The blanks of a settings line and a CSV cell are spaces and tabs, nothing else.
TEST(TrimSpacesAndTabs, RemovesOnlySpacesAndTabsAtBothEnds) {
    EXPECT_EQ(TrimSpacesAndTabs(" \t 500 \t"), "500");
    // Unlike Trim, a carriage return, a line feed or a NUL at the ends is kept.
    EXPECT_EQ(TrimSpacesAndTabs("\r500\n"), "\r500\n");
    EXPECT_EQ(TrimSpacesAndTabs(std::string_view("\0 5", 3)), std::string_view("\0 5", 3));
    EXPECT_EQ(TrimSpacesAndTabs("a \t b"), "a \t b");
    EXPECT_EQ(TrimSpacesAndTabs(" \t "), "");
}

// WholeNumberOf reports bad text as nullopt instead of throwing. It accepts only decimal digits
// with an optional leading minus: no plus sign, blanks, point, exponent or hex prefix.
TEST(WholeNumberOf, DigitsWithAnOptionalMinusWithinSixtyFourBits) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"0", 0},
        {"42", 42},
        {"-42", -42},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"5.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"-", std::nullopt},
        {"1,000", std::nullopt},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(WholeNumberOf(text), value) << text;
    }
}

}  // namespace
}  // namespace tesuro
