/*
 * Tests the expression layer: splitting text at '/', picking a calculation from which fields are
 * filled, the error each field that does not convert raises with its Japanese text, English text
 * and code, and choosing the interface language from environment-style texts.
 */
#include <gtest/gtest.h>

#include "calculator/compute.h"
#include "calculator/error_message.h"
#include "calculator/expression.h"
#include "engine/error.h"

namespace tesuro {
namespace {

TEST(SplitField, FieldsBetweenSeparators) {
    const std::string text = "500//60/1000/";
    // Four separators give five fields; only the first four are checked here, and the fifth is the
    // empty text after the trailing '/'.
    ASSERT_EQ(CountSeparators(text), 4u);
    EXPECT_EQ(SplitField(text, 0), "500");
    EXPECT_EQ(SplitField(text, 1), "");
    EXPECT_EQ(SplitField(text, 2), "60");
    EXPECT_EQ(SplitField(text, 3), "1000");
    // Multibyte text splits only at real separators.
    EXPECT_EQ(SplitField("購入/単価/", 1), "単価");
}

struct DispatchCase {
    const char* expression;
    const char* title;  // nullptr: no calculation
};

TEST(Evaluate, ThePatternOfFilledFieldsPicksTheCalculation) {
    // A field counts as filled unless its text is "0", so an empty text or "00" is filled.
    // Surrounding CR, LF and spaces are trimmed, and a fifth field means no calculation.
    const DispatchCase cases[] = {
        {"500/1000", "【購入費用の計算結果】"},
        {"0/0/600/1000", "【粗売却益の計算結果】"},
        {"500/1000/10", "【売却単価の計算結果】"},
        {"500/1000/0/10000", "【売却単価の計算結果】"},
        {"500/0/600/1000", "【譲渡益の計算結果】"},
        {"500/1000/00", "【売却単価の計算結果】"},  // "00" is filled
        {"\r\n  500/1000 \r\n", "【購入費用の計算結果】"},
        {"500/1000/0/0", "【購入費用の計算結果】"},
        {"", nullptr},
        {"500", nullptr},
        {"0/0/0/0", nullptr},
        {"//600/1000", nullptr},  // empty texts are filled fields
        {"0/1000", nullptr},
        {"500/0/600/0", nullptr},
        {"500/1000/0/10000/", nullptr},  // a fifth field: no calculation
        {"1/2/3/4/5", nullptr},
        {"【購入費用の計算結果】\r\n購入単価:500 購入数:1000\r\n5", nullptr},
    };
    const ActiveSettings settings = DefaultActiveSettings();
    // For example, "500/1000/0/0" fills only the first two fields, the same pattern as "500/1000",
    // so it gives the purchase-cost report; the report's first line is its title.
    for (const DispatchCase& c : cases) {
        const std::optional<Report> report = Evaluate(c.expression, settings);
        if (c.title == nullptr) {
            EXPECT_FALSE(report) << c.expression;
        } else {
            ASSERT_TRUE(report) << c.expression;
            EXPECT_EQ(report->front(), c.title) << c.expression;
        }
    }
}

TEST(Evaluate, AFilledFieldThatIsNotANumberFails) {
    struct Case {
        const char* expression;
        const char* japanese;
        const char* english;
        std::string_view code;
    };
    // The field decides the message: the second field of a purchase and the fourth of a gain must
    // be whole numbers, while the others are read as floating numbers. A report text left before
    // an expression makes its first field fail.
    const Case cases[] = {
        {"500/", "'' は整数ではありません", "'' is not a whole number", "not_an_integer"},
        {"500/1000/", "'' は浮動小数点数ではありません", "'' is not a number", "not_a_number"},
        {"abc/1000", "'abc' は浮動小数点数ではありません", "'abc' is not a number", "not_a_number"},
        {"500/0/600/x", "'x' は整数ではありません", "'x' is not a whole number", "not_an_integer"},
        {"500/1000/1E400", "浮動小数点数のオーバーフロー", "Number too large", "overflow"},
        {"報告\r\n500/1000", "'報告\r\n500' は浮動小数点数ではありません",
         "'報告\r\n500' is not a number", "not_a_number"},
        // A price whose purchase cost passes the money range.
        {"922337203685477/2147483647", "不正な浮動小数点数演算命令", "Result out of range",
         "invalid_operation"},
    };
    for (const Language language : {Language::Japanese, Language::English}) {
        ActiveSettings settings = DefaultActiveSettings();
        settings.language = language;  // the message's language is chosen where it is shown
        for (const Case& c : cases) {
            try {
                Evaluate(c.expression, settings);
                ADD_FAILURE() << c.expression;
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), c.japanese) << c.expression;
                EXPECT_EQ(MessageIn(e, Language::Japanese), c.japanese) << c.expression;
                EXPECT_EQ(MessageIn(e, Language::English), c.english) << c.expression;
                EXPECT_EQ(ErrorCodeOf(e.kind()), c.code) << c.expression;
            }
        }
    }
}

TEST(Language, TheDesktopsFirstUiLanguageChoosesEnglishOnlyWhenItIsEnglish) {
    struct Case {
        const char *language, *lcAll, *lcMessages, *lang;
        Language expected;
    };
    // LANGUAGE, a colon-separated list, is checked before the locale variables, and an empty first
    // entry falls back to them. Among those, LC_ALL wins, then LC_MESSAGES, then LANG, and only an
    // English language gives English.
    const Case cases[] = {
        {"", "", "", "en_US.UTF-8", Language::English},
        {"", "", "", "ja_JP.UTF-8", Language::Japanese},
        {"", "", "", "C", Language::Japanese},
        {"", "", "", "POSIX", Language::Japanese},
        {"", "", "", "", Language::Japanese},
        {"", "", "", "de_DE.UTF-8", Language::Japanese},
        {"en_GB:ja", "", "", "ja_JP.UTF-8", Language::English},  // LANGUAGE comes first
        {"ja:en", "", "", "en_US.UTF-8", Language::Japanese},
        {":en", "", "", "ja_JP.UTF-8", Language::Japanese},  // an empty first entry: the locale
        {"", "ja_JP.UTF-8", "", "en_US.UTF-8", Language::Japanese},  // LC_ALL over LANG
        {"", "", "en_US.UTF-8", "ja_JP.UTF-8", Language::English},   // LC_MESSAGES over LANG
        {"", "C", "en_US.UTF-8", "", Language::Japanese},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopLanguageOf(FirstUiLanguageOf(c.language, c.lcAll, c.lcMessages, c.lang)),
                  c.expected)
            << c.language << "|" << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
    }
    // Names must match exactly: an upper-case or empty name gives no language.
    EXPECT_EQ(LanguageNamed("en"), Language::English);
    EXPECT_EQ(LanguageNamed("ja"), Language::Japanese);
    EXPECT_EQ(LanguageNamed("EN"), std::nullopt);
    EXPECT_EQ(LanguageNamed(""), std::nullopt);
}

}  // namespace
}  // namespace tesuro
