#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calculator/active_settings.h"
#include "settings/option_page.h"

namespace tesuro {

// How a field's text converts into its setting.
enum class FieldKind { Money, Rate, Flag };

// One setting of the option page, everywhere it lives: the page model and its widget, the
// settings file, the built-in default and the ActiveSettings member. Apply, defaults, clear,
// load, show, store, the window and the fuzz key list all walk the one table below.
struct OptionField {
    std::string_view control;  // the widget's object name, the same as the page member's
    FieldKind kind;
    std::string_view section;  // where the settings file keeps it
    std::string_view key;
    std::string_view defaultText;  // the defaults key's text; "1" / "0" for a check box
    int applyOrder;                // the page's order: ApplySettings converts in it
    int fileOrder;                 // the file's order: the load reads and the save writes in it
    std::string OptionPage::*text;
    bool OptionPage::*checked;
    FeeSchedule ActiveSettings::*schedule;
    Money FeeSchedule::*bound;
    bool ActiveSettings::*flag;
};

// An edit holding a fee bound.
constexpr OptionField MoneyField(std::string_view control, std::string OptionPage::*text,
                                 std::string_view section, std::string_view key,
                                 std::string_view defaultText, int applyOrder, int fileOrder,
                                 FeeSchedule ActiveSettings::*schedule, Money FeeSchedule::*bound) {
    return {control, FieldKind::Money, section,  key,   defaultText, applyOrder, fileOrder,
            text,    nullptr,          schedule, bound, nullptr};
}

// An edit holding a schedule's rate.
constexpr OptionField RateField(std::string_view control, std::string OptionPage::*text,
                                std::string_view section, std::string_view key,
                                std::string_view defaultText, int applyOrder, int fileOrder,
                                FeeSchedule ActiveSettings::*schedule) {
    return {control, FieldKind::Rate, section,  key,     defaultText, applyOrder, fileOrder,
            text,    nullptr,         schedule, nullptr, nullptr};
}

// A check box.
constexpr OptionField FlagField(std::string_view control, bool OptionPage::*checked,
                                std::string_view section, std::string_view key,
                                std::string_view defaultText, int applyOrder, int fileOrder,
                                bool ActiveSettings::*flag) {
    return {control,   FieldKind::Flag, section, key,     defaultText, applyOrder,
            fileOrder, nullptr,         checked, nullptr, nullptr,     flag};
}

// In the page's order. Adding a field is one row.
inline constexpr std::array kOptionFields = [] {
    using P = OptionPage;
    using A = ActiveSettings;
    using S = FeeSchedule;
    return std::array{
        // control, page member, section, key, default, apply order, file order, and where
        // the value is active
        MoneyField("Edit1", &P::Edit1, "UNIT", "MIN", "2000", 0, 0, &A::UNIT, &S::MinFee),
        RateField("Edit2", &P::Edit2, "UNIT", "RATE", "0.3", 1, 2, &A::UNIT),
        MoneyField("Edit3", &P::Edit3, "UNIT", "MAX", "75000", 2, 1, &A::UNIT, &S::MaxFee),
        MoneyField("Edit4", &P::Edit4, "MINI", "MIN", "1000", 3, 3, &A::MINI, &S::MinFee),
        RateField("Edit5", &P::Edit5, "MINI", "RATE", "0.5", 4, 5, &A::MINI),
        MoneyField("Edit6", &P::Edit6, "MINI", "MAX", "-1", 5, 4, &A::MINI, &S::MaxFee),
        FlagField("CheckBox1", &P::CheckBox1, "STOCK", "UNIT", "1", 6, 6, &A::UseUnit),
        FlagField("CheckBox2", &P::CheckBox2, "STOCK", "MINI", "0", 7, 7, &A::UseMini),
        FlagField("CheckBox3", &P::CheckBox3, "TAX", "SA", "1", 8, 8, &A::UseDeclared),
        FlagField("CheckBox4", &P::CheckBox4, "TAX", "SP", "0", 9, 9, &A::UseWithholding),
    };
}();

// The saved-settings marker: the stored values are read only when it reads true.
inline constexpr std::string_view kMarkerSection = "RegStatus";
inline constexpr std::string_view kMarkerKey = "Registered";

using OptionFieldOrder = std::array<const OptionField*, kOptionFields.size()>;
// The table sorted by each of its two orders.
const OptionFieldOrder& FieldsInApplyOrder();
const OptionFieldOrder& FieldsInFileOrder();

// Converts a field's text and stores it in its ActiveSettings member; a failure raises the
// conversion Error and stores nothing. A flag field takes its check state instead.
void StoreSetting(const OptionField& field, std::string_view text, ActiveSettings& active);
void StoreSetting(const OptionField& field, bool checked, ActiveSettings& active);
// The text the page shows for a field's active value (money-to-text, rate-to-text).
std::string SettingText(const OptionField& field, const ActiveSettings& active);

}  // namespace tesuro
