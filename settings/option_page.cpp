#include "settings/option_page.h"

#include "settings/option_fields.h"

namespace tesuro {
namespace {

// The caption for a pair of flags, or nullptr when neither is set (the caption then stays).
const char* PairCaption(bool first, bool second, const char* both, const char* firstOnly,
                        const char* secondOnly) {
    if (first && second) {
        return both;
    }
    if (first) {
        return firstOnly;
    }
    if (second) {
        return secondOnly;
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
        if (field->checked != nullptr) {
            StoreSetting(*field, page.*field->checked, active);
        } else if (!Converts(*field)) {
            StoreSetting(*field, page.*field->text, active);
        }
    }

    if (const char* caption =
            PairCaption(active.UseUnit, active.UseMini, "単位/ミニ", "単位株", "ミニ株")) {
        page.StaticText13 = caption;
    }
    const bool today = active.Rules.tax == TaxRules::Of2014;
    page.CheckBox3Caption = today ? "課税口座" : "申告税";
    page.CheckBox4Caption = today ? "NISA" : "源泉分離課税";
    const char* caption = today ? PairCaption(active.UseDeclared, active.UseWithholding,
                                              "課税/NISA", "課税口座", "NISA")
                                : PairCaption(active.UseDeclared, active.UseWithholding,
                                              "申告/分離", "申告税", "源泉分離課税");
    if (caption != nullptr) {
        page.StaticText14 = caption;
    }
}

void FillDefaults(OptionPage& page) {
    for (const OptionField& field : kOptionFields) {
        if (field.text != nullptr) {
            page.*field.text = std::string(field.defaultText);
        } else {
            page.*field.checked = field.defaultText == "1";
        }
    }
}

void ClearEdits(OptionPage& page) {
    for (const OptionField& field : kOptionFields) {
        if (field.text != nullptr && !field.optional) {
            (page.*field.text).clear();
        }
    }
}

}  // namespace tesuro
