#pragma once

#include <string>
#include <string_view>

#include "calculator/active_settings.h"

namespace tesuro {

// The option page without its widgets: the six edit texts, the four check states, and the
// captions of the two indicators on the calculator page. The initial values are the
// window layout's design texts.
struct OptionPage {
    std::string Edit1 = "Edit1";                // UNIT MinFee
    std::string Edit2 = "Edit2";                // UNIT Rate
    std::string Edit3 = "Edit3";                // UNIT MaxFee
    std::string Edit4 = "Edit4";                // MINI MinFee
    std::string Edit5 = "Edit5";                // MINI Rate
    std::string Edit6 = "Edit6";                // MINI MaxFee
    bool CheckBox1 = true;                      // 単位株 -> UseUnit
    bool CheckBox2 = false;                     // ミニ株 -> UseMini
    bool CheckBox3 = true;                      // 申告税 -> UseDeclared
    bool CheckBox4 = false;                     // 源泉分離課税 -> UseWithholding
    std::string StaticText13 = "StaticText13";  // stock-kind indicator
    std::string StaticText14 = "StaticText14";  // tax-mode indicator
    // Today's rules: the rule set ("2003" or "2014"), the consumption-tax rate, the tick grid
    // ("1", "STD" or "TOPIX500") and each schedule's fee table ("" for none).
    std::string TaxRules = "2003";
    std::string ConsumptionTax = "10";
    std::string TickGrid = "1";
    std::string UnitBands;
    std::string MiniBands;
    // "0": under today's rules NISA trades pay no commission; any other text: they pay it.
    std::string NisaFee = "1";
    // 計算後は新しい式: a key after a report starts a new expression.
    bool FreshEntry = false;
    // [VIEW] LANG: "ja", "en", or any other text ("" for none): the desktop's language.
    std::string ViewLanguage;
    // [VIEW] GROW: ウィンドウを大きくできる, the window can grow.
    bool GrowWindow = false;
    // The regime check boxes' captions, which follow the active rule set.
    std::string CheckBox3Caption = "申告税";
    std::string CheckBox4Caption = "源泉分離課税";

    bool operator==(const OptionPage&) const = default;
};

// The apply key: converts the edits into the active settings, each value stored as soon as
// it converts, then the flags and the indicators. A conversion failure raises its Error and
// leaves the later values, the flags and the indicators as they were.
void ApplySettings(OptionPage& page, ActiveSettings& active);

// The captions of the indicators and of the regime check boxes for the active settings, in
// their language (the last step of ApplySettings); an indicator whose flags are both off keeps
// its caption.
void ShowCaptions(OptionPage& page, const ActiveSettings& active);

// The defaults key: the built-in texts and check states; the active settings do not change.
void FillDefaults(OptionPage& page);

// The page of today's rules, as the first start's question gives it: the built-in page with the
// 2014 rules at 10 %, the ordinary tick grid, NISA without commission, the UNIT schedule
// charging `unitPlan` (a fee table text), the MINI schedule not shown, both regimes shown and a
// fresh entry after a report and a window that can grow. The captions are `page`'s.
OptionPage TodaysRulesPage(OptionPage page, std::string_view unitPlan);

// Start-up empties the six edits before the settings are loaded.
void ClearEdits(OptionPage& page);

}  // namespace tesuro
