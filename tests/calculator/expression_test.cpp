#include <gtest/gtest.h>

#include "calculator/compute.h"
#include "calculator/expression.h"
#include "engine/error.h"

namespace tesuro {
namespace {

TEST(SplitField, FieldsBetweenSeparators) {
    const std::string text = "500//60/1000/";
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
    const ActiveSettings settings = DefaultActiveSettings();
    const std::pair<const char*, const char*> cases[] = {
        {"500/", "'' は整数ではありません"},
        {"500/1000/", "'' は浮動小数点数ではありません"},
        {"abc/1000", "'abc' は浮動小数点数ではありません"},
        {"500/0/600/x", "'x' は整数ではありません"},
        {"500/1000/1E400", "浮動小数点数のオーバーフロー"},
        {"報告\r\n500/1000", "'報告\r\n500' は浮動小数点数ではありません"},
    };
    for (auto [expression, message] : cases) {
        try {
            Evaluate(expression, settings);
            ADD_FAILURE() << expression;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), message) << expression;
        }
    }
}

}  // namespace
}  // namespace tesuro
