#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// The keys typed since a clear, or since the start, are an expression being typed.
TEST(Display, BackspaceRemovesTheLastCharacterOfAnExpressionBeingTyped) {
    Display display;
    EXPECT_FALSE(display.Backspace());  // nothing to remove at the start
    display.Append("500/");
    display.Append("000");
    ASSERT_TRUE(display.Backspace());
    EXPECT_EQ(display.text(), "500/00");
    EXPECT_EQ(display.caret(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(display.Backspace());
    }
    EXPECT_EQ(display.text(), "");
    EXPECT_FALSE(display.Backspace());

    // A failed or empty compute leaves the expression being typed.
    display.Append("500/");
    EXPECT_THROW(display.Compute(DefaultActiveSettings()), Error);
    EXPECT_TRUE(display.Backspace());
    EXPECT_EQ(display.text(), "500");
    EXPECT_FALSE(display.Compute(DefaultActiveSettings()));
    EXPECT_TRUE(display.typing());

    // Right after a report, and for keys typed below it, Backspace does nothing.
    display.Append("/1000");
    ASSERT_TRUE(display.Compute(DefaultActiveSettings()));
    EXPECT_FALSE(display.typing());
    const std::string report = display.text();
    EXPECT_FALSE(display.Backspace());
    display.Append("7");
    EXPECT_FALSE(display.Backspace());
    EXPECT_EQ(display.text(), report + "7");
    display.Clear();
    display.Append("12");
    EXPECT_TRUE(display.Backspace());
    EXPECT_EQ(display.text(), "1");
}

TEST(Display, BackspaceNeverSplitsACharacter) {
    Display display;
    display.Append("1\xE3\x81\x82");  // "1" and a hiragana
    ASSERT_TRUE(display.Backspace());
    EXPECT_EQ(display.text(), "1");
}

void ComputeTyped(Display& display, const char* expression) {
    display.Clear();
    display.Append(expression);
    ASSERT_TRUE(display.Compute(DefaultActiveSettings())) << expression;
}

TEST(Display, RecallWalksTheComputedExpressionsNewestFirst) {
    Display display;
    EXPECT_FALSE(display.RecallOlder());
    EXPECT_FALSE(display.RecallNewer());
    ComputeTyped(display, "500/1000");
    ComputeTyped(display, "0/0/600/1000");
    ComputeTyped(display, "0/0/600/1000");  // a repeat is kept once
    ComputeTyped(display, "500/0/600/1000");
    display.Append("500/");  // not computed: no entry
    EXPECT_THROW(display.Compute(DefaultActiveSettings()), Error);
    EXPECT_EQ(display.history().entries(),
              (std::vector<std::string>{"500/1000", "0/0/600/1000", "500/0/600/1000"}));

    display.Clear();
    display.Append("12");  // what the walk comes back to
    const char* const older[] = {"500/0/600/1000", "0/0/600/1000", "500/1000"};
    for (const char* expected : older) {
        ASSERT_TRUE(display.RecallOlder());
        EXPECT_EQ(display.text(), expected);
        EXPECT_EQ(display.caret(), display.text().size());
        EXPECT_TRUE(display.typing());
    }
    EXPECT_FALSE(display.RecallOlder());  // the oldest stays
    EXPECT_EQ(display.text(), "500/1000");
    ASSERT_TRUE(display.RecallNewer());
    EXPECT_EQ(display.text(), "0/0/600/1000");
    ASSERT_TRUE(display.RecallNewer());
    ASSERT_TRUE(display.RecallNewer());
    EXPECT_EQ(display.text(), "12");
    EXPECT_FALSE(display.RecallNewer());
    EXPECT_EQ(display.text(), "12");

    // A recalled expression is typed on; any key ends the walk, which starts again newest.
    ASSERT_TRUE(display.RecallOlder());
    EXPECT_TRUE(display.Backspace());
    EXPECT_EQ(display.text(), "500/0/600/100");
    EXPECT_FALSE(display.RecallNewer());
    ASSERT_TRUE(display.RecallOlder());
    EXPECT_EQ(display.text(), "500/0/600/1000");
}

// Walking from a report and back shows the report again, still not being typed.
TEST(Display, RecallReturnsToTheReport) {
    Display display;
    ComputeTyped(display, "500/1000");
    const std::string report = display.text();
    ASSERT_TRUE(display.RecallOlder());
    EXPECT_EQ(display.text(), "500/1000");
    ASSERT_TRUE(display.RecallNewer());
    EXPECT_EQ(display.text(), report);
    EXPECT_FALSE(display.typing());
    EXPECT_FALSE(display.Backspace());
}

// The history file: the newest 100 entries, one a line; a restore puts them before this run's
// and leaves out lines that are empty, carry a CR or are not UTF-8.
TEST(Display, TheHistoryFileKeepsTheNewestHundred) {
    Display display;
    display.RestoreHistory("500/1000\n\n0/0/600/1000\r\n\xff/1\n500/1000/-5");
    ComputeTyped(display, "500/0/600/1000");
    EXPECT_EQ(display.history().entries(),
              (std::vector<std::string>{"500/1000", "500/1000/-5", "500/0/600/1000"}));
    EXPECT_EQ(HistoryFileText(display.history()), "500/1000\n500/1000/-5\n500/0/600/1000\n");
    ASSERT_TRUE(display.RecallOlder());
    EXPECT_EQ(display.text(), "500/0/600/1000");
    ASSERT_TRUE(display.RecallOlder());
    EXPECT_EQ(display.text(), "500/1000/-5");

    // Written and read back over and over: the newest 100 in order, whatever came before.
    ExpressionHistory history;
    std::vector<std::string> all;
    for (int i = 0; i < 250; ++i) {
        all.push_back(std::to_string(i) + "/100");
        history.Add(all.back());
        ExpressionHistory again;
        again.Restore(HistoryFileText(history));
        const std::size_t kept = std::min<std::size_t>(all.size(), ExpressionHistory::kKept);
        ASSERT_EQ(again.entries(), std::vector<std::string>(all.end() - long(kept), all.end()));
    }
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
