#include "settings/option_page.h"

#include "engine/number_text.h"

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
    active.UNIT.MinFee = MoneyFromText(page.Edit1);
    active.UNIT.Rate = RateFromText(page.Edit2);
    active.UNIT.MaxFee = MoneyFromText(page.Edit3);
    active.MINI.MinFee = MoneyFromText(page.Edit4);
    active.MINI.Rate = RateFromText(page.Edit5);
    active.MINI.MaxFee = MoneyFromText(page.Edit6);

    active.UseUnit = page.CheckBox1;
    active.UseMini = page.CheckBox2;
    active.UseDeclared = page.CheckBox3;
    active.UseWithholding = page.CheckBox4;

    if (const char* caption =
            PairCaption(active.UseUnit, active.UseMini, "単位/ミニ", "単位株", "ミニ株")) {
        page.StaticText13 = caption;
    }
    if (const char* caption = PairCaption(active.UseDeclared, active.UseWithholding, "申告/分離",
                                          "申告税", "源泉分離課税")) {
        page.StaticText14 = caption;
    }
}

void FillDefaults(OptionPage& page) {
    page.Edit1 = "2000";
    page.Edit2 = "0.3";
    page.Edit3 = "75000";
    page.Edit4 = "1000";
    page.Edit5 = "0.5";
    page.Edit6 = "-1";
    page.CheckBox1 = true;
    page.CheckBox2 = false;
    page.CheckBox3 = true;
    page.CheckBox4 = false;
}

void ClearEdits(OptionPage& page) {
    page.Edit1.clear();
    page.Edit2.clear();
    page.Edit3.clear();
    page.Edit4.clear();
    page.Edit5.clear();
    page.Edit6.clear();
}

}  // namespace tesuro
