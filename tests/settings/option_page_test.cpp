/*
 * Tests the option page's fill, clear and apply steps. FillDefaults writes default edit texts and
 * checks into the page without touching the indicator captions. ApplySettings converts the six
 * edit texts into ActiveSettings in a fixed order, copies the four checks into use flags, and sets
 * the two captions from the check pairs. ClearEdits empties only the edits. The part-way test
 * shows that a failing apply keeps every field converted before the failing edit, leaves the rest
 * at their previous values, and changes neither the flags nor the captions.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/error.h"
#include "engine/fees.h"
#include "settings/option_page.h"

namespace tesuro {
namespace {

Money Yen(std::int64_t yen) {
    return Money::FromYen(yen);
}

TEST(OptionPage, DefaultsApplyToTheBuiltInSettings) {
    OptionPage page;
    FillDefaults(page);
    EXPECT_EQ(page.Edit1, "2000");
    EXPECT_EQ(page.Edit2, "0.3");
    EXPECT_EQ(page.Edit3, "75000");
    EXPECT_EQ(page.Edit4, "1000");
    EXPECT_EQ(page.Edit5, "0.5");
    EXPECT_EQ(page.Edit6, "-1");
    EXPECT_EQ((std::array{page.CheckBox1, page.CheckBox2, page.CheckBox3, page.CheckBox4}),
              (std::array{true, false, true, false}));
    // Only filled: the indicators wait for the apply.
    EXPECT_EQ(page.StaticText13, "StaticText13");
    EXPECT_EQ(page.StaticText14, "StaticText14");

    ActiveSettings active;
    ApplySettings(page, active);
    EXPECT_EQ(active, DefaultActiveSettings());
    // Edit6's default "-1" converts to kNoBound rather than a fee of minus one yen.
    EXPECT_EQ(active.MINI.MaxFee, kNoBound);
    EXPECT_EQ(page.StaticText13, "単位株");
    EXPECT_EQ(page.StaticText14, "申告税");
}

TEST(OptionPage, ClearEditsLeavesTheChecksAndCaptions) {
    OptionPage page;
    page.CheckBox2 = true;
    // Only the six edits are emptied; the CheckBox2 set beforehand survives, and everything else
    // equals a fresh page.
    ClearEdits(page);
    OptionPage expected;
    expected.Edit1 = expected.Edit2 = expected.Edit3 = "";
    expected.Edit4 = expected.Edit5 = expected.Edit6 = "";
    expected.CheckBox2 = true;
    EXPECT_EQ(page, expected);
}

// The six edits in the order they are converted, with the field each one sets.
struct EditField {
    std::string OptionPage::*edit;
    // Copies just one fee field, so the expected state after a failure can be built from the
    // fields converted before it.
    std::function<void(ActiveSettings&, const ActiveSettings&)> copy;  // the field, from -> to
};
// This order must match ApplySettings' conversion order: for unit shares minimum, rate, then
// maximum, then the same for mini shares.
const std::array<EditField, 6> kApplyOrder = {{
    {&OptionPage::Edit1,
     [](ActiveSettings& to, const ActiveSettings& from) { to.UNIT.MinFee = from.UNIT.MinFee; }},
    {&OptionPage::Edit2,
     [](ActiveSettings& to, const ActiveSettings& from) { to.UNIT.Rate = from.UNIT.Rate; }},
    {&OptionPage::Edit3,
     [](ActiveSettings& to, const ActiveSettings& from) { to.UNIT.MaxFee = from.UNIT.MaxFee; }},
    {&OptionPage::Edit4,
     [](ActiveSettings& to, const ActiveSettings& from) { to.MINI.MinFee = from.MINI.MinFee; }},
    {&OptionPage::Edit5,
     [](ActiveSettings& to, const ActiveSettings& from) { to.MINI.Rate = from.MINI.Rate; }},
    {&OptionPage::Edit6,
     [](ActiveSettings& to, const ActiveSettings& from) { to.MINI.MaxFee = from.MINI.MaxFee; }},
}};

TEST(OptionPage, AFailurePartWayKeepsWhatConvertedBeforeIt) {
    // Previously active: the defaults with both indicators set.
    OptionPage before;
    FillDefaults(before);
    ActiveSettings previous;
    // Applying the defaults gives a previous state that differs from wanted in every fee field and
    // every flag.
    ApplySettings(before, previous);

    // The page to apply: every value and every check different from the previous ones.
    OptionPage next;
    next.Edit1 = "100";
    next.Edit2 = "0.1";
    next.Edit3 = "200";
    next.Edit4 = "300";
    next.Edit5 = "0.7";
    next.Edit6 = "400";
    next.CheckBox1 = false;
    next.CheckBox2 = true;
    next.CheckBox3 = false;
    next.CheckBox4 = true;
    ActiveSettings wanted;
    wanted.UNIT = FeeSchedule{.MaxFee = Yen(200), .MinFee = Yen(100), .Rate = 0.1};
    wanted.MINI = FeeSchedule{.MaxFee = Yen(400), .MinFee = Yen(300), .Rate = 0.7};

    struct Bad {
        std::string text;
        std::string message;
    };
    const std::array<Bad, 3> bads = {{
        {"abc", "'abc' は浮動小数点数ではありません"},
        {"", "'' は浮動小数点数ではありません"},
        {"1E400", ""},  // money: out of range; rate: overflow when stored
    }};
    for (std::size_t failing = 0; failing < kApplyOrder.size(); ++failing) {
        for (const Bad& bad : bads) {
            SCOPED_TRACE("edit " + std::to_string(failing + 1) + " = '" + bad.text + "'");
            OptionPage page = next;
            page.*kApplyOrder[failing].edit = bad.text;
            // The captions start as the previous apply left them, while next's checks would
            // produce different ones. So the later caption checks show that a failed apply leaves
            // the captions alone.
            page.StaticText13 = before.StaticText13;
            page.StaticText14 = before.StaticText14;
            ActiveSettings active = previous;

            std::string message;
            try {
                ApplySettings(page, active);
            } catch (const Error& e) {
                message = e.what();
            }
            const bool isRate = failing == 1 || failing == 4;
            const std::string expected = !bad.message.empty() ? bad.message
                                         : isRate ? "浮動小数点数のオーバーフロー"
                                                  : "'1E400' は浮動小数点数ではありません";
            EXPECT_EQ(message, expected);

            // With failing = 3 (Edit4), the three unit-share fields come from wanted and the
            // mini-share fields stay previous. The flags also stay previous, since copy never
            // touches them.
            ActiveSettings expect = previous;
            for (std::size_t i = 0; i < failing; ++i) {
                kApplyOrder[i].copy(expect, wanted);
            }
            EXPECT_EQ(active, expect);
            EXPECT_EQ(page.StaticText13, "単位株");
            EXPECT_EQ(page.StaticText14, "申告税");
        }
    }
}

TEST(OptionPage, IndicatorCaptionsForEveryCheckCombination) {
    struct Row {
        bool first, second;
        const char* stock;  // StaticText13 after the apply
        const char* tax;    // StaticText14 after the apply
    };
    // Neither box of a group checked: the caption stays as it was.
    const std::array<Row, 4> rows = {{
        {true, true, "単位/ミニ", "申告/分離"},
        {true, false, "単位株", "申告税"},
        {false, true, "ミニ株", "源泉分離課税"},
        {false, false, "was13", "was14"},
    }};
    // All 16 pairings of a stock row with a tax row, so each caption group is shown to depend only
    // on its own two boxes.
    for (const Row& stock : rows) {
        for (const Row& tax : rows) {
            OptionPage page;
            FillDefaults(page);
            page.CheckBox1 = stock.first;
            page.CheckBox2 = stock.second;
            page.CheckBox3 = tax.first;
            page.CheckBox4 = tax.second;
            page.StaticText13 = "was13";
            page.StaticText14 = "was14";
            ActiveSettings active;
            ApplySettings(page, active);
            EXPECT_EQ(page.StaticText13, stock.stock) << stock.first << stock.second;
            EXPECT_EQ(page.StaticText14, tax.tax) << tax.first << tax.second;
            // The use flags copy the checks exactly, even when both boxes of a group are off and
            // the caption is left unchanged.
            EXPECT_EQ((std::array{active.UseUnit, active.UseMini, active.UseDeclared,
                                  active.UseWithholding}),
                      (std::array{stock.first, stock.second, tax.first, tax.second}));
        }
    }
}

}  // namespace
}  // namespace tesuro
