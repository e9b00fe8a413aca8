#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/error.h"
#include "settings/settings_file.h"
#include "tests/settings/temp_folder.h"

namespace tesuro {
namespace {

namespace fs = std::filesystem;
using test_files::TempFolder;
using test_files::WriteText;

const std::string kMarked = "[RegStatus]\nRegistered=1\n";

struct Loaded {
    OptionPage page;
    ActiveSettings active;
    std::string error;
    std::string english;  // the same failure in English
};

Loaded LoadText(const std::string& text) {
    TempFolder folder;
    const fs::path file = folder.path() / "Tesuro.Ini";
    WriteText(file, text);
    Loaded loaded;
    ClearEdits(loaded.page);
    try {
        LoadSettings(file, loaded.page, loaded.active);
    } catch (const Error& e) {
        loaded.error = e.what();
        loaded.english = e.english();
    }
    return loaded;
}

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// Files no save writes, left by a crash of another program, a bad copy or a curious user:
// each loads to the defaults or to one of the system's errors, as a well-formed file would.
TEST(HostileSettingsFile, GarbageWithoutTheMarkerLeavesTheDefaults) {
    const std::string garbage[] = {
        RandomBytes(FileSystem::kMaxFileBytes, 20261216),
        std::string(FileSystem::kMaxFileBytes, 'x'),
        // NUL bytes: "1" followed by a NUL is no integer, so the marker is not set.
        std::string("[RegStatus]\nRegistered=1\0\n[UNIT]\nMIN=5\n", 40),
        // CR alone ends no line: the whole file is one section line.
        "[RegStatus]\rRegistered=1\r[UNIT]\rMIN=3000\r",
        "\xFF\xFE[RegStatus]\nRegistered=1\n",  // a UTF-16 mark makes the header unreadable
    };
    for (const std::string& text : garbage) {
        SCOPED_TRACE(text.substr(0, 40));
        const Loaded loaded = LoadText(text);
        EXPECT_EQ(loaded.error, "");
        EXPECT_EQ(loaded.active, DefaultActiveSettings());
        EXPECT_EQ(loaded.page.Edit1, "2000");
    }
}

TEST(HostileSettingsFile, OversizedAndInvalidValuesEndInTheConversionError) {
    // A value reads at most 2047 bytes: the largest file read, all digits in one value, comes
    // back as 2047 of them.
    const std::string head = kMarked + "[UNIT]\nMIN=";
    const Loaded line =
        LoadText(head + std::string(FileSystem::kMaxFileBytes - head.size() - 1, '9') + "\n");
    // The message quotes its start and end only, so the error box stays small.
    EXPECT_EQ(line.error, "'" + std::string(100, '9') + "…" + std::string(100, '9') +
                              "' は浮動小数点数ではありません（[UNIT] MIN）");
    EXPECT_EQ(line.page.Edit1, std::string(2047, '9'));
    EXPECT_EQ(line.active, DefaultActiveSettings());

    const Loaded invalid = LoadText(kMarked + "[UNIT]\nMIN=\xC3\x28\xFF\n");
    EXPECT_EQ(invalid.error, "'\xC3\x28\xFF' は浮動小数点数ではありません（[UNIT] MIN）");
    EXPECT_EQ(invalid.page.Edit1, "\xC3\x28\xFF");
}

TEST(HostileSettingsFile, AValueIsCutAfterItsFirst2047Bytes) {
    // 5000 bytes whose tail is not a number: only the blanks after 3000 come back.
    const std::string value = "3000" + std::string(2043, ' ') + std::string(5000 - 2047, 'z');
    const Loaded loaded = LoadText(kMarked + "[UNIT]\nMIN=" + value + "\n");
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.page.Edit1, "3000");
    EXPECT_EQ(loaded.active.UNIT.MinFee, Money::FromYen(3000));
}

TEST(HostileSettingsFile, RepeatedSectionsReadAsOneAndTheFirstKeyWins) {
    const Loaded loaded = LoadText(kMarked +
                                   "[UNIT]\nMIN=3000\nMIN=4000\n[MINI]\nMIN=1\n[unit]\nMIN=5000\n"
                                   "MAX=9000\n[RegStatus]\nRegistered=0\n");
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.page.Edit1, "3000");
    EXPECT_EQ(loaded.page.Edit3, "9000");
    EXPECT_EQ(loaded.page.Edit4, "1");
    EXPECT_EQ(loaded.active.UNIT.MaxFee, Money::FromYen(9000));
}

// Values of the keys of today's rules that once loaded as something else without a word, or
// loaded and then failed every calculation: each reads as meant, or fails the load naming its
// key, and the page keeps the file's own text so that a save cannot erase it.
TEST(HostileSettingsFile, EveryValueOfTodaysKeysReadsAsMeantOrNamesItsKey) {
    const std::string kRules = kMarked + "[RULES]\n";
    struct Case {
        std::string file;
        std::string error;  // empty: loads
        std::string OptionPage::*kept = nullptr;
        std::string keptText;
    };
    const std::string huge(3000, '1');
    // The English of each failure, in the table's order.
    const std::vector<std::string> english = {
        "'2015' is none of 2003 / 2014 ([RULES] TAX)",
        "'TOPIX' is none of 1 / STD / TOPIX500 ([RULES] TICK)",
        "'8,5' is not a number ([RULES] CTAX)",
        "'1E15' is not a number ([RULES] CTAX)",
        "'-1' is not a number ([RULES] CTAX)",
        "'100:5;50:4' is not a fee table (unit shares, row 2)",
        "'1000:1E300%' is not a fee table (mini shares, row 1)",
        "'1000:5;+1:1E14' is not a fee table (unit shares, row 2)",
        "'incl;min:1;*:101%' is not a fee table (unit shares, row 3)",
        "'max:-1;*:100' is not a fee table (unit shares, row 1)",
        "'incl;min:922337203685477;*:1' is not a fee table (mini shares, row 2)",
        "'min:0.00001;*:0' is not a fee table (unit shares, row 1)",
        "'1:1;+0.001:0.001' is not a fee table (unit shares, row 2)",
        "'1000:5.\\0x' is not a fee table (unit shares, row 1)",
        "The value of [UNIT] BANDS is longer than 2047 bytes",
    };
    std::size_t failures = 0;
    const Case cases[] = {
        {kRules + "TAX=2014 \nTICK= topix500\n", "", nullptr, ""},
        {kRules + "TAX=2014\nTICK=std\n", "", nullptr, ""},
        {kRules + "TAX=2015\n", "'2015' は 2003 / 2014 のどれでもありません（[RULES] TAX）",
         &OptionPage::TaxRules, "2015"},
        {kRules + "TICK=TOPIX\n",
         "'TOPIX' は 1 / STD / TOPIX500 のどれでもありません（[RULES] TICK）",
         &OptionPage::TickGrid, "TOPIX"},
        {kRules + "CTAX=8,5\n", "'8,5' は浮動小数点数ではありません（[RULES] CTAX）",
         &OptionPage::ConsumptionTax, "8,5"},
        {kRules + "CTAX=1E15\n", "'1E15' は浮動小数点数ではありません（[RULES] CTAX）",
         &OptionPage::ConsumptionTax, "1E15"},
        {kRules + "CTAX=-1\n", "'-1' は浮動小数点数ではありません（[RULES] CTAX）",
         &OptionPage::ConsumptionTax, "-1"},
        {kRules + "CTAX=100\n", "", nullptr, ""},
        {kMarked + "[UNIT]\nBANDS=100:5;50:4\n",
         "'100:5;50:4' は手数料表ではありません（単位株 2行目）", &OptionPage::UnitBands,
         "100:5;50:4"},
        {kMarked + "[MINI]\nBANDS=1000:1E300%\n",
         "'1000:1E300%' は手数料表ではありません（ミニ株 1行目）", &OptionPage::MiniBands,
         "1000:1E300%"},
        {kMarked + "[UNIT]\nBANDS=1000:5;+1:1E14\n",
         "'1000:5;+1:1E14' は手数料表ではありません（単位株 2行目）", &OptionPage::UnitBands,
         "1000:5;+1:1E14"},
        {kMarked + "[UNIT]\nBANDS=1000:0.5%+-1;*:100%\n", "", nullptr, ""},
        // The row is the item of the text, whatever is wrong with it; a plan item's range,
        // a charge finer than the ten-thousandth of a yen and a step's charge up to the top
        // of the money range are refused at load like a row's.
        {kMarked + "[UNIT]\nBANDS=incl;min:1;*:101%\n",
         "'incl;min:1;*:101%' は手数料表ではありません（単位株 3行目）", &OptionPage::UnitBands,
         "incl;min:1;*:101%"},
        {kMarked + "[UNIT]\nBANDS=max:-1;*:100\n",
         "'max:-1;*:100' は手数料表ではありません（単位株 1行目）", &OptionPage::UnitBands,
         "max:-1;*:100"},
        {kMarked + "[MINI]\nBANDS=incl;min:922337203685477;*:1\n",
         "'incl;min:922337203685477;*:1' は手数料表ではありません（ミニ株 2行目）",
         &OptionPage::MiniBands, "incl;min:922337203685477;*:1"},
        {kMarked + "[UNIT]\nBANDS=min:0.00001;*:0\n",
         "'min:0.00001;*:0' は手数料表ではありません（単位株 1行目）", &OptionPage::UnitBands,
         "min:0.00001;*:0"},
        {kMarked + "[UNIT]\nBANDS=1:1;+0.001:0.001\n",
         "'1:1;+0.001:0.001' は手数料表ではありません（単位株 2行目）", &OptionPage::UnitBands,
         "1:1;+0.001:0.001"},
        // A NUL is shown, not taken for the end of the message.
        {kMarked + std::string("[UNIT]\nBANDS=1000:5.\0x\n", 23),
         "'1000:5.\\0x' は手数料表ではありません（単位株 1行目）", &OptionPage::UnitBands,
         std::string("1000:5.\0x", 9)},
        // Once cut after 2047 bytes it could still read as a different table; now it is refused.
        {kMarked + "[UNIT]\nBANDS=1000:500" + huge + "\n",
         "[UNIT] BANDS の値が2047バイトを超えています", &OptionPage::UnitBands, "1000:500" + huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 80));
        const Loaded loaded = LoadText(c.file + "[STOCK]\nMINI=1\n");
        EXPECT_EQ(loaded.error, c.error);
        if (c.error.empty()) {
            EXPECT_TRUE(loaded.active.UseMini);
            continue;
        }
        ASSERT_LT(failures, english.size());
        EXPECT_EQ(loaded.english, english[failures++]);
        EXPECT_EQ(loaded.page.*c.kept, c.keptText);
        EXPECT_TRUE(loaded.page.CheckBox2);  // a later key: the file's value, not the default
        EXPECT_EQ(loaded.active, DefaultActiveSettings());
    }
}

TEST(HostileSettingsFile, TrimmedChoicesSelectTheirRules) {
    const Loaded loaded = LoadText(kMarked + "[RULES]\nTAX= 2014\t\nTICK=Topix500 \n");
    ASSERT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.active.Rules.tax, TaxRules::Of2014);
    EXPECT_EQ(loaded.active.Rules.tick, TickGrid::Topix500);
    EXPECT_EQ(loaded.page.TickGrid, "TOPIX500");
}

// A save after a failed load writes back every text the load could not convert.
TEST(HostileSettingsFile, ASaveAfterAFailedLoadKeepsWhatTheFileHeld) {
    TempFolder folder;
    const fs::path file = folder.path() / "Tesuro.Ini";
    const std::string text = kMarked +
                             "[UNIT]\nMIN=250\nMAX=-1\nRATE=-1\nBANDS=100000:99;50000:55\n"
                             "[MINI]\nBANDS=*:0\n[RULES]\nTAX=2014\nCTAX=8,5\nTICK=STD\n";
    WriteText(file, text);
    OptionPage page;
    ActiveSettings active;
    ClearEdits(page);
    EXPECT_THROW(LoadSettings(file, page, active), Error);
    EXPECT_THROW(SaveSettings(file, page, active), Error);  // its apply fails as the load did
    const std::string saved = test_files::ReadText(file);
    for (const char* line : {"BANDS=100000:99;50000:55\n", "BANDS=*:0\n", "TAX=2014\n",
                             "CTAX=8,5\n", "TICK=STD\n", "MIN=250\n"}) {
        EXPECT_NE(saved.find(line), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace tesuro
