#include <gtest/gtest.h>

#include "calculator/display.h"
#include "calculator/error_text.h"
#include "engine/error.h"

namespace tesuro {
namespace {

TEST(Display, KeysAppendAndAReportReplacesTheText) {
    Display display;
    for (const char* key : {"5", "00", "/", "1", "000"}) {
        display.Append(key);
    }
    EXPECT_EQ(display.text(), "500/1000");
    ASSERT_TRUE(display.Compute(DefaultActiveSettings()));
    EXPECT_EQ(display.text(),
              "【購入費用の計算結果】\r\n購入単価:500 購入数:1000\r\n《単位株式》\r\n"
              "手数料:2000 消費税:100\r\n購入費用:502100\r\n");
    EXPECT_EQ(display.caret(), 0u);

    // A key after a report lands on the line below it; the whole text is one field then.
    display.Append("7");
    EXPECT_TRUE(display.text().ends_with("502100\r\n7"));
    const std::string before = display.text();
    EXPECT_FALSE(display.Compute(DefaultActiveSettings()));
    EXPECT_EQ(display.text(), before);

    display.Clear();
    EXPECT_EQ(display.text(), "");
}

TEST(Display, AFailedCalculationKeepsTheExpression) {
    Display display;
    display.Append("500/");
    EXPECT_THROW(display.Compute(DefaultActiveSettings()), Error);
    EXPECT_EQ(display.text(), "500/");
}

TEST(ErrorBoxText, FullStopUnlessTheMessageEndsInLowPunctuation) {
    EXPECT_EQ(ErrorBoxText("'' は整数ではありません"), "'' は整数ではありません.");
    EXPECT_EQ(ErrorBoxText("ends."), "ends.");
    EXPECT_EQ(ErrorBoxText("ends-"), "ends-");
    EXPECT_EQ(ErrorBoxText("ends/"), "ends/.");
    EXPECT_EQ(ErrorBoxText("ends a"), "ends a.");
}

}  // namespace
}  // namespace tesuro
