/*
 * Moves the option page's values into the active settings and fills the page from built-in values.
 * ApplySettings walks the field table twice in apply order: it converts texts first, then stores
 * check states and preferences. ShowCaptions then rewrites the indicator and check-box captions
 * from the rule set and language just stored.
 */
#include "settings/option_page.h"

#include "calculator/rule_set_words.h"
#include "settings/option_fields.h"

namespace tesuro {
namespace {

// The caption for a pair of flags, or nullptr when neither is set (the caption then stays).
const std::string_view* PairCaption(bool first, bool second, const std::string_view& both,
                                    const std::string_view& firstOnly,
                                    const std::string_view& secondOnly) {
    // Returns the address of one of the caller's arguments, so the pointer is valid only as long
    // as they are.
    if (first && second) {
        return &both;
    }
    if (first) {
        return &firstOnly;
    }
    if (second) {
        return &secondOnly;
    }
    return nullptr;
}

}  // namespace

void ApplySettings(OptionPage& page, ActiveSettings& active) {
    // Every text converts and is stored before the rest: a failure leaves the flags, the
    // choices and the indicators as they were.
    for (const OptionField* field : FieldsInApplyOrder()) {
        if (Converts(*field)) {
            StoreSetting(*field, page.*field->text, active);
        }
    }
    for (const OptionField* field : FieldsInApplyOrder()) {
        // Flags take their check state; preferences, which cannot fail, are the only text fields
        // left for this pass.
        if (field->checked != nullptr) {
            StoreSetting(*field, page.*field->checked, active);
        } else if (!Converts(*field)) {
            StoreSetting(*field, page.*field->text, active);
        }
    }

    ShowCaptions(page, active);
}

void ShowCaptions(OptionPage& page, const ActiveSettings& active) {
    const RuleSetWords& words = WordsOf(active.Rules.tax, active.language);
    if (const std::string_view* caption =
            PairCaption(active.UseUnit, active.UseMini, words.bothSchedulesCaption,
                        words.unitCaption, words.miniCaption)) {
        page.StaticText13 = std::string(*caption);
    }
    page.CheckBox3Caption = std::string(words.firstName);
    page.CheckBox4Caption = std::string(words.secondName);
    // With UseDeclared on and UseWithholding off, the tax indicator shows words.firstName, the
    // same text as CheckBox3's caption.
    if (const std::string_view* caption =
            PairCaption(active.UseDeclared, active.UseWithholding, words.bothRegimesCaption,
                        words.firstName, words.secondName)) {
        page.StaticText14 = std::string(*caption);
    }
}

void FillDefaults(OptionPage& page) {
    for (const OptionField& field : kOptionFields) {
        if (field.text != nullptr) {
            page.*field.text = std::string(field.defaultText);
        } else {
            // Check-box fields have no text member, and only "1" checks them, so CheckBox2's "0"
            // leaves it unchecked.
            page.*field.checked = field.defaultText == "1";
        }
    }
}

OptionPage TodaysRulesPage(OptionPage page, std::string_view unitPlan) {
    // Starts from the built-in page and overrides only today's rules. MiniBands keeps its empty
    // default, and the captions stay as given because FillDefaults does not set them.
    FillDefaults(page);
    page.TaxRules = "2014";
    page.ConsumptionTax = "10";
    page.TickGrid = "STD";
    page.NisaFee = "0";
    page.UnitBands = std::string(unitPlan);
    page.CheckBox1 = true;
    page.CheckBox2 = false;
    page.CheckBox3 = true;
    page.CheckBox4 = true;
    page.FreshEntry = true;
    page.GrowWindow = true;
    return page;
}

void ClearEdits(OptionPage& page) {
    for (const OptionField& field : kOptionFields) {
        // Only Edit1 to Edit6 are text fields that are not optional, so the other texts keep their
        // values.
        if (field.text != nullptr && !field.optional) {
            (page.*field.text).clear();
        }
    }
}

}  // namespace tesuro
