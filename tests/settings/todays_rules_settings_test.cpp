// The settings of today's rules in the option page and the settings file.
#include <gtest/gtest.h>

#include "engine/error.h"
#include "settings/settings_file.h"
#include "tests/settings/temp_folder.h"

namespace tesuro {
namespace {

using test_files::ReadText;
using test_files::TempFolder;
using test_files::WriteText;

constexpr const char* kOnlineBands =
    "50000:50;100000:90;200000:105;500000:250;1000000:487;1500000:582;30000000:921;*:973";

OptionPage DefaultPage() {
    OptionPage page;
    FillDefaults(page);
    return page;
}

TEST(TodaysRulesSettings, SavedKeysLoadBackToTheSameRules) {
    TempFolder folder;
    const auto file = folder.path() / "Tesuro.Ini";
    OptionPage page = DefaultPage();
    page.TaxRules = "2014";
    page.ConsumptionTax = "8";
    page.TickGrid = "STD";
    page.UnitBands = kOnlineBands;
    page.Edit1 = page.Edit3 = "-1";
    ActiveSettings active;
    SaveSettings(file, page, active);
    const std::string saved = ReadText(file);
    EXPECT_NE(saved.find("[RULES]\nTAX=2014\nCTAX=8\nTICK=STD\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find(std::string("BANDS=") + kOnlineBands), std::string::npos) << saved;
    EXPECT_EQ(saved.find("[MINI]\nMIN=1000\nMAX=-1\nRATE=0.5\nBANDS"), std::string::npos) << saved;

    OptionPage loaded;
    ActiveSettings reloaded;
    ClearEdits(loaded);
    LoadSettings(file, loaded, reloaded);
    EXPECT_EQ(reloaded, active);
    EXPECT_EQ(reloaded.Rules.tax, TaxRules::Of2014);
    EXPECT_EQ(reloaded.Rules.consumptionTaxRate, 8.0);
    EXPECT_EQ(reloaded.Rules.tick, TickGrid::Standard);
    ASSERT_TRUE(reloaded.UNIT.Bands);
    EXPECT_EQ(reloaded.UNIT.Bands->rows.size(), 8u);
    EXPECT_FALSE(reloaded.MINI.Bands);
    EXPECT_EQ(loaded.UnitBands, kOnlineBands);
    EXPECT_EQ(loaded.CheckBox3Caption, "課税口座");
    EXPECT_EQ(loaded.CheckBox4Caption, "NISA");
    EXPECT_EQ(loaded.StaticText14, "課税口座");
}

TEST(TodaysRulesSettings, AFileOfTheDefaultsGainsNoNewKeys) {
    TempFolder folder;
    const auto file = folder.path() / "Tesuro.Ini";
    OptionPage page = DefaultPage();
    ActiveSettings active;
    SaveSettings(file, page, active);
    EXPECT_EQ(ReadText(file),
              "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=2000\nMAX=75000\nRATE=0.3\n[MINI]\nMIN=1000\n"
              "MAX=-1\nRATE=0.5\n[STOCK]\nUNIT=1\nMINI=0\n[TAX]\nSA=1\nSP=0\n");
    EXPECT_EQ(active, DefaultActiveSettings());
    // Keys already in the file are kept up to date, even at their defaults.
    WriteText(file, ReadText(file) + "[RULES]\nTAX=2014\n");
    SaveSettings(file, page, active);
    EXPECT_NE(ReadText(file).find("[RULES]\nTAX=2003\n"), std::string::npos);
}

TEST(TodaysRulesSettings, MissingValuesMeanThe2003RulesAndOneYenSteps) {
    TempFolder folder;
    const auto file = folder.path() / "Tesuro.Ini";
    WriteText(file, "[RegStatus]\nRegistered=1\n[RULES]\n");
    OptionPage page;
    ActiveSettings active;
    LoadSettings(file, page, active);
    EXPECT_EQ(active.Rules, kRules2003);
    EXPECT_EQ(page.TaxRules, "2003");
    EXPECT_EQ(page.ConsumptionTax, "10");
    EXPECT_EQ(page.TickGrid, "1");
    EXPECT_EQ(page.CheckBox3Caption, "申告税");
}

TEST(TodaysRulesSettings, ABadTableStopsTheApplyAfterTheEarlierValues) {
    OptionPage page = DefaultPage();
    page.TaxRules = "2014";
    page.ConsumptionTax = "8";
    page.UnitBands = "100:50;50:40";  // not increasing
    page.CheckBox2 = true;
    ActiveSettings active = DefaultActiveSettings();
    try {
        ApplySettings(page, active);
        ADD_FAILURE() << "applied";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'100:50;50:40' は手数料表ではありません（単位株 2行目）");
    }
    EXPECT_EQ(active.Rules.consumptionTaxRate, 8.0);  // converted before the table
    EXPECT_EQ(active.Rules.tax, TaxRules::Of2003);    // the choices wait for every conversion
    EXPECT_FALSE(active.UseMini);
    EXPECT_EQ(page.CheckBox3Caption, "申告税");

    // At start-up the same table stops the load there.
    TempFolder folder;
    const auto file = folder.path() / "Tesuro.Ini";
    WriteText(file, "[RegStatus]\nRegistered=1\n[UNIT]\nBANDS=abc\n");
    OptionPage started;
    ActiveSettings none;
    EXPECT_THROW(LoadSettings(file, started, none), Error);
    EXPECT_EQ(none, DefaultActiveSettings());
    EXPECT_EQ(started.UnitBands, "abc");
}

}  // namespace
}  // namespace tesuro

namespace tesuro {
namespace {

// NISAFEE: "0" turns NISA's commission off, "1" or a missing key keeps it (blanks aside); any
// other text fails the load naming the key, as TAX and TICK do, and stays on the page as the
// file has it.
TEST(TodaysRulesSettings, NisaFeeIsZeroOrOneOrFailsTheLoad) {
    struct Case {
        const char* stored;  // nullptr: no key
        bool pays;
        const char* error;  // nullptr: loads
    };
    const Case cases[] = {
        {nullptr, true, nullptr},
        {"1", true, nullptr},
        {"0", false, nullptr},
        {" 0 ", false, nullptr},
        {"\t1 ", true, nullptr},
        {"00", true, "'00' は 1 / 0 のどれでもありません（[RULES] NISAFEE）"},
        {"false", true, "'false' は 1 / 0 のどれでもありません（[RULES] NISAFEE）"},
        {"2", true, "'2' は 1 / 0 のどれでもありません（[RULES] NISAFEE）"},
        {"yes", true, "'yes' は 1 / 0 のどれでもありません（[RULES] NISAFEE）"},
        {"", true, "'' は 1 / 0 のどれでもありません（[RULES] NISAFEE）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        TempFolder folder;
        const auto file = folder.path() / "Tesuro.Ini";
        std::string text = "[RegStatus]\nRegistered=1\n[RULES]\nTAX=2014\n";
        if (c.stored != nullptr) {
            text += std::string("NISAFEE=") + c.stored + "\n";
        }
        WriteText(file, text);
        OptionPage page;
        ActiveSettings active;
        if (c.error != nullptr) {
            try {
                LoadSettings(file, page, active);
                ADD_FAILURE() << "loaded";
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
            EXPECT_EQ(page.NisaFee, c.stored);
            EXPECT_EQ(active, DefaultActiveSettings());
            continue;
        }
        ASSERT_NO_THROW(LoadSettings(file, page, active));
        EXPECT_EQ(active.Rules.nisaPaysCommission, c.pays);
        EXPECT_EQ(page.NisaFee, c.pays ? "1" : "0");
    }
}

TEST(TodaysRulesSettings, NisaFeeIsWrittenOnlyWhenOffOrAlreadyHeld) {
    TempFolder folder;
    const auto file = folder.path() / "Tesuro.Ini";
    OptionPage page = DefaultPage();
    ActiveSettings active;
    SaveSettings(file, page, active);
    EXPECT_EQ(ReadText(file).find("NISAFEE"), std::string::npos);
    page.TaxRules = "2014";
    page.NisaFee = "0";
    SaveSettings(file, page, active);
    EXPECT_NE(ReadText(file).find("[RULES]\nTAX=2014\nNISAFEE=0\n"), std::string::npos)
        << ReadText(file);
    EXPECT_FALSE(active.Rules.nisaPaysCommission);
    // Under the 2003 rules the key is kept as it is.
    page.TaxRules = "2003";
    SaveSettings(file, page, active);
    EXPECT_NE(ReadText(file).find("NISAFEE=0\n"), std::string::npos);
    EXPECT_EQ(active.Rules.tax, TaxRules::Of2003);
}

// FRESH: a non-zero number turns the fresh entry on; "0", a missing key or any other text
// leaves it off. A save writes it only when it is on or the file holds it, so a file saved
// before the key existed stays byte for byte.
TEST(TodaysRulesSettings, FreshEntryIsReadAsAFlagAndWrittenOnlyWhenOnOrHeld) {
    struct Case {
        const char* stored;  // nullptr: no key
        bool on;
    };
    const Case cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"", false}, {"yes", false}};
    for (const Case& c : cases) {
        TempFolder folder;
        const auto file = folder.path() / "Tesuro.Ini";
        std::string text = "[RegStatus]\nRegistered=1\n";
        if (c.stored != nullptr) {
            text += std::string("[CALC]\nFRESH=") + c.stored + "\n";
        }
        WriteText(file, text);
        OptionPage page;
        ActiveSettings active;
        ASSERT_NO_THROW(LoadSettings(file, page, active)) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(active.FreshEntry, c.on) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(page.FreshEntry, c.on) << (c.stored ? c.stored : "(none)");
    }

    TempFolder folder;
    const auto file = folder.path() / "Tesuro.Ini";
    const std::string old =
        "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=2000\nMAX=75000\nRATE=0.3\n"
        "[MINI]\nMIN=1000\nMAX=-1\nRATE=0.5\n[STOCK]\nUNIT=1\nMINI=0\n"
        "[TAX]\nSA=1\nSP=0\n";
    WriteText(file, old);
    OptionPage page = DefaultPage();
    ActiveSettings active;
    SaveSettings(file, page, active);
    EXPECT_EQ(ReadText(file), old);
    page.FreshEntry = true;
    SaveSettings(file, page, active);
    EXPECT_EQ(ReadText(file), old + "[CALC]\nFRESH=1\n");
    EXPECT_TRUE(active.FreshEntry);
    page.FreshEntry = false;
    SaveSettings(file, page, active);
    EXPECT_EQ(ReadText(file), old + "[CALC]\nFRESH=0\n");
    EXPECT_FALSE(active.FreshEntry);
}

// LANG: "ja" or "en" (blanks and letter case aside) choose; every other text, a missing key
// included, follows the desktop and fails nothing. The page shows the choice's word ("" for
// the desktop's), and a file without the key stays without it.
TEST(TodaysRulesSettings, LanguageIsAPreferenceThatNeverFails) {
    struct Case {
        const char* stored;  // nullptr: no key
        LanguageChoice choice;
    };
    const Case cases[] = {{nullptr, LanguageChoice::Desktop},  {"ja", LanguageChoice::Japanese},
                          {" EN ", LanguageChoice::English},   {"en", LanguageChoice::English},
                          {"fr", LanguageChoice::Desktop},     {"", LanguageChoice::Desktop},
                          {"english", LanguageChoice::Desktop}};
    for (const Case& c : cases) {
        TempFolder folder;
        const auto file = folder.path() / "Tesuro.Ini";
        std::string text = "[RegStatus]\nRegistered=1\n";
        if (c.stored != nullptr) {
            text += std::string("[VIEW]\nLANG=") + c.stored + "\n";
        }
        WriteText(file, text);
        OptionPage page;
        ActiveSettings active;
        ASSERT_NO_THROW(LoadSettings(file, page, active)) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(active.languageChoice, c.choice) << (c.stored ? c.stored : "(none)");
        const char* const words[] = {"ja", "en", ""};
        EXPECT_EQ(page.ViewLanguage, words[static_cast<int>(c.choice)]);
        SaveSettings(file, page, active);
        EXPECT_EQ(ReadText(file).find("LANG=") != std::string::npos, c.stored != nullptr);
    }
    EXPECT_EQ(DesktopLanguageOf("en-US"), Language::English);
    EXPECT_EQ(DesktopLanguageOf("en_GB.UTF-8"), Language::English);
    EXPECT_EQ(DesktopLanguageOf("ja_JP.UTF-8"), Language::Japanese);
    EXPECT_EQ(DesktopLanguageOf("C"), Language::Japanese);
    EXPECT_EQ(DesktopLanguageOf(""), Language::Japanese);
    EXPECT_EQ(LanguageOf(LanguageChoice::Desktop, Language::English), Language::English);
    EXPECT_EQ(LanguageOf(LanguageChoice::Japanese, Language::English), Language::Japanese);
}

}  // namespace
}  // namespace tesuro
