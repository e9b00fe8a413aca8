#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/active_settings.h"
#include "engine/error.h"
#include "settings/option_page.h"

namespace tesuro {

// How a field's text converts into its setting.
enum class FieldKind {
    Money,       // a money text
    Rate,        // a rate text
    Percent,     // a rate text from 0 to 100
    Table,       // a fee table text; empty for none
    Choice,      // one of a few words, blanks and letter case aside
    Preference,  // a choice whose other texts, a missing key included, mean its last word
    Flag,        // a check box: "1" or "0" in the file
    Switch,      // "0" turns a rule off, "1" leaves it on (blanks aside); any other text fails
};

// One setting of the option pages, everywhere it lives: the page model and its widget, the
// settings file, the built-in default and the ActiveSettings member. Apply, defaults, clear,
// load, show, store, the window and the fuzz key list all walk the one table below.
struct OptionField {
    std::string_view control;  // the widget's object name, the same as the page member's
    FieldKind kind;
    std::string_view section;  // where the settings file keeps it
    std::string_view key;
    std::string_view defaultText;  // the defaults key's text; "1" / "0" for a check box
    // The text a load reads for a missing key; a missing flag keeps the built-in state.
    std::string_view missingText;
    int applyOrder;  // the page's order: ApplySettings converts in it
    int fileOrder;   // the file's order: the load reads and the save writes in it
    // A field the 2003 program did not have: the save writes it only when it
    // differs from its default or the file already holds it, so such a file stays as it was.
    // Its stored value is never cut: one longer than IniFile::kMaxValueBytes is refused.
    bool optional;
    std::string OptionPage::*text;
    bool OptionPage::*checked;
    // Where the value is active: one of these, by kind.
    Money& (*money)(ActiveSettings&);
    double& (*rate)(ActiveSettings&);
    std::optional<FeeTable>& (*table)(ActiveSettings&);
    bool& (*flag)(ActiveSettings&);
    // A choice: its words in the order of the enum, and the enum member read and set as the
    // index of its word.
    std::array<std::string_view, 3> words;
    int (*chosen)(const ActiveSettings&);
    void (*choose)(ActiveSettings&, int);
    // A table: the schedule's name its messages give.
    std::string_view schedule;
};

namespace option_fields {

using P = OptionPage;
using A = ActiveSettings;

constexpr OptionField Field(std::string_view control, FieldKind kind, std::string_view section,
                            std::string_view key, std::string_view defaultText,
                            std::string_view missingText, int applyOrder, int fileOrder,
                            bool optional) {
    return {control,   kind,     section, key,     defaultText, missingText, applyOrder,
            fileOrder, optional, nullptr, nullptr, nullptr,     nullptr,     nullptr,
            nullptr,   {},       nullptr, nullptr, {}};
}

}  // namespace option_fields

// In the page's order. Adding a field is one row.
inline constexpr std::array kOptionFields = [] {
    using namespace option_fields;
    using K = FieldKind;
    auto money = [](OptionField f, std::string P::*text, Money& (*at)(A&)) {
        f.text = text, f.money = at;
        return f;
    };
    auto rate = [](OptionField f, std::string P::*text, double& (*at)(A&)) {
        f.text = text, f.rate = at;
        return f;
    };
    auto table = [](OptionField f, std::string P::*text, std::optional<FeeTable>& (*at)(A&),
                    std::string_view schedule) {
        f.text = text, f.table = at, f.schedule = schedule;
        return f;
    };
    auto choice = [](OptionField f, std::string P::*text, std::array<std::string_view, 3> words,
                     int (*chosen)(const A&), void (*choose)(A&, int)) {
        f.text = text, f.words = words, f.chosen = chosen, f.choose = choose;
        return f;
    };
    auto onUnlessZero = [](OptionField f, std::string P::*text, bool& (*at)(A&)) {
        f.text = text, f.flag = at;
        f.words = {"1", "0", ""};  // on, off: the words a message names
        return f;
    };
    auto flag = [](OptionField f, bool P::*checked, bool& (*at)(A&)) {
        f.checked = checked, f.flag = at;
        return f;
    };
    // clang-format off
    return std::array{
        //              control, kind, section, key, default, missing, apply, file order, optional
        money(Field("Edit1", K::Money, "UNIT", "MIN", "2000", "-1", 0, 0, false),
              &P::Edit1, [](A& a) -> Money& { return a.UNIT.MinFee; }),
        rate(Field("Edit2", K::Rate, "UNIT", "RATE", "0.3", "-1", 1, 2, false),
             &P::Edit2, [](A& a) -> double& { return a.UNIT.Rate; }),
        money(Field("Edit3", K::Money, "UNIT", "MAX", "75000", "-1", 2, 1, false),
              &P::Edit3, [](A& a) -> Money& { return a.UNIT.MaxFee; }),
        money(Field("Edit4", K::Money, "MINI", "MIN", "1000", "-1", 3, 3, false),
              &P::Edit4, [](A& a) -> Money& { return a.MINI.MinFee; }),
        rate(Field("Edit5", K::Rate, "MINI", "RATE", "0.5", "-1", 4, 5, false),
             &P::Edit5, [](A& a) -> double& { return a.MINI.Rate; }),
        money(Field("Edit6", K::Money, "MINI", "MAX", "-1", "-1", 5, 4, false),
              &P::Edit6, [](A& a) -> Money& { return a.MINI.MaxFee; }),
        rate(Field("ConsumptionTax", K::Percent, "RULES", "CTAX", "10", "10", 6, 11, true),
             &P::ConsumptionTax, [](A& a) -> double& { return a.Rules.consumptionTaxRate; }),
        table(Field("UnitBands", K::Table, "UNIT", "BANDS", "", "", 7, 13, true),
              &P::UnitBands, [](A& a) -> std::optional<FeeTable>& { return a.UNIT.Bands; },
              "単位株"),
        table(Field("MiniBands", K::Table, "MINI", "BANDS", "", "", 8, 14, true),
              &P::MiniBands, [](A& a) -> std::optional<FeeTable>& { return a.MINI.Bands; },
              "ミニ株"),
        flag(Field("CheckBox1", K::Flag, "STOCK", "UNIT", "1", "", 9, 6, false),
             &P::CheckBox1, [](A& a) -> bool& { return a.UseUnit; }),
        flag(Field("CheckBox2", K::Flag, "STOCK", "MINI", "0", "", 10, 7, false),
             &P::CheckBox2, [](A& a) -> bool& { return a.UseMini; }),
        flag(Field("CheckBox3", K::Flag, "TAX", "SA", "1", "", 11, 8, false),
             &P::CheckBox3, [](A& a) -> bool& { return a.UseDeclared; }),
        flag(Field("CheckBox4", K::Flag, "TAX", "SP", "0", "", 12, 9, false),
             &P::CheckBox4, [](A& a) -> bool& { return a.UseWithholding; }),
        choice(Field("TaxRules", K::Choice, "RULES", "TAX", "2003", "2003", 13, 10, true),
               &P::TaxRules, {"2003", "2014", ""},
               [](const A& a) { return static_cast<int>(a.Rules.tax); },
               [](A& a, int i) { a.Rules.tax = static_cast<TaxRules>(i); }),
        choice(Field("TickGrid", K::Choice, "RULES", "TICK", "1", "1", 14, 12, true),
               &P::TickGrid, {"1", "STD", "TOPIX500"},
               [](const A& a) { return static_cast<int>(a.Rules.tick); },
               [](A& a, int i) { a.Rules.tick = static_cast<TickGrid>(i); }),
        onUnlessZero(Field("NisaFee", K::Switch, "RULES", "NISAFEE", "1", "1", 15, 15, true),
                     &P::NisaFee, [](A& a) -> bool& { return a.Rules.nisaPaysCommission; }),
        flag(Field("FreshEntry", K::Flag, "CALC", "FRESH", "0", "", 16, 16, true),
             &P::FreshEntry, [](A& a) -> bool& { return a.FreshEntry; }),
        choice(Field("ViewLanguage", K::Preference, "VIEW", "LANG", "", "", 17, 17, true),
               &P::ViewLanguage, {"ja", "en", ""},
               [](const A& a) { return static_cast<int>(a.languageChoice); },
               [](A& a, int i) { a.languageChoice = static_cast<LanguageChoice>(i); }),
        flag(Field("GrowWindow", K::Flag, "VIEW", "GROW", "0", "", 18, 18, true),
             &P::GrowWindow, [](A& a) -> bool& { return a.GrowWindow; }),
    };
    // clang-format on
}();

// The saved-settings marker: the stored values are read only when it reads true.
inline constexpr std::string_view kMarkerSection = "RegStatus";
inline constexpr std::string_view kMarkerKey = "Registered";

using OptionFieldOrder = std::array<const OptionField*, kOptionFields.size()>;
// The table sorted by each of its two orders.
const OptionFieldOrder& FieldsInApplyOrder();
const OptionFieldOrder& FieldsInFileOrder();

// Whether applying a field can fail: a text that converts (money, rate, table, choice,
// switch). The check boxes and the preferences are stored after every conversion has
// succeeded.
inline bool Converts(const OptionField& field) {
    return field.kind != FieldKind::Flag && field.kind != FieldKind::Preference;
}

// The index of a choice's word, blanks around the text and ASCII letter case aside; -1 for
// any other text.
int ChoiceIndex(const OptionField& field, std::string_view text);

// "'TEXT' は WORD / WORD のどれでもありません".
Error NotAChoice(const OptionField& field, std::string_view text);

// Converts a field's text and stores it in its ActiveSettings member; a failure raises the
// conversion Error and stores nothing: a table's names the schedule and the row, a choice's
// the key and its words, a percent's range is the money and rate message's. A flag field
// takes its check state instead.
void StoreSetting(const OptionField& field, std::string_view text, ActiveSettings& active);
void StoreSetting(const OptionField& field, bool checked, ActiveSettings& active);
// The text the page shows for a field's active value (money-to-text, rate-to-text, the
// table's canonical text, the choice's word; "1" or "0" for a flag or a switch).
std::string SettingText(const OptionField& field, const ActiveSettings& active);

}  // namespace tesuro
