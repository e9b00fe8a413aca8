/*
 * Holds the fixed word tables, one per rule set and language plus one pair of shared report
 * tables, and hands them out by reference. WordsOf and ReportWordsIn pick a table. The Shown
 * functions turn the settings' four flags into ordered lists of schedules, regimes and their
 * pairs, which callers walk. The one-line accessors pick the UNIT or MINI word, or the first or
 * second regime's word, from a table. All tables are constexpr objects with static storage, so
 * every returned reference and string_view stays valid for the whole run.
 */
#include "calculator/rule_set_words.h"

namespace tesuro {
namespace {

// clang-format off
constexpr RuleSetWords kWords2003{
    .unitTitle = "《単位株式》", .miniTitle = "《ミニ株式》",
    .unitName = "単位株式", .miniName = "ミニ株式",
    .unitKey = "unit", .miniKey = "mini",
    .bothSchedulesCaption = "単位/ミニ", .unitCaption = "単位株", .miniCaption = "ミニ株",
    .firstName = "申告税", .secondName = "源泉分離課税",
    .bothRegimesCaption = "申告/分離",
    .firstKey = "declared", .secondKey = "withholding",
    .firstTax = "申告税:", .firstGain = "譲渡益:",
    .secondTax = "源泉分離課税:", .secondGain = "譲渡益      :",
    .firstTitle = "[申告税の場合]", .secondTitle = "[源泉分離課税の場合]",
    .secondTaxFigure = true,
    .itemised = false,
    .firstHeading = {}, .secondHeading = {},
    .buyFee = {}, .sellFee = {}, .consumptionTax = {},
    .purchaseCost = {}, .saleProceeds = {}, .gain = {},
    .nationalTax = {}, .localTax = {}, .netGain = {},
    .targetGain = {}, .foundPrice = {}, .breakEven = {}, .notComputed = {},
};

// Unlike the 2003 tables, this one sets itemised and fills in the itemised labels, and clears
// secondTaxFigure because the NISA line shows no figure. Designated initializers must follow
// RuleSetWords' declaration order, so a new field is added here in the same place.
constexpr RuleSetWords kWords2014{
    .unitTitle = "《単位株式》", .miniTitle = "《ミニ株式》",
    .unitName = "単位株式", .miniName = "ミニ株式",
    .unitKey = "unit", .miniKey = "mini",
    .bothSchedulesCaption = "単位/ミニ", .unitCaption = "単位株", .miniCaption = "ミニ株",
    .firstName = "課税口座", .secondName = "NISA",
    .bothRegimesCaption = "課税/NISA",
    .firstKey = "taxable", .secondKey = "nisa",
    .firstTax = "譲渡益課税:", .firstGain = "譲渡益:",
    .secondTax = "NISA:非課税", .secondGain = "譲渡益      :",
    .firstTitle = "[課税口座の場合]", .secondTitle = "[NISAの場合]",
    .secondTaxFigure = false,
    .itemised = true,
    .firstHeading = "[課税口座]", .secondHeading = "[NISA]",
    .buyFee = "買付手数料:", .sellFee = "売却手数料:", .consumptionTax = " 消費税:",
    .purchaseCost = "購入費用:", .saleProceeds = "売却代金:", .gain = "譲渡損益:",
    .nationalTax = "所得税:", .localTax = " 住民税:", .netGain = "税引後損益:",
    .targetGain = "目標損益:", .foundPrice = "売却単価:", .breakEven = "損益分岐点:",
    .notComputed = "計算できず",
};

// The record keys match kWords2003 exactly, so a record written in English uses the same keys as
// one written in Japanese.
constexpr RuleSetWords kWords2003English{
    .unitTitle = "<Unit shares>", .miniTitle = "<Mini shares>",
    .unitName = "Unit shares", .miniName = "Mini shares",
    .unitKey = "unit", .miniKey = "mini",
    .bothSchedulesCaption = "Unit/Mini", .unitCaption = "Unit", .miniCaption = "Mini",
    .firstName = "Declared tax", .secondName = "Withholding tax",
    .bothRegimesCaption = "Declared/Withheld",
    .firstKey = "declared", .secondKey = "withholding",
    .firstTax = "Declared tax:", .firstGain = "Net gain:",
    .secondTax = "Withholding tax:", .secondGain = "Net gain:",
    .firstTitle = "[With declared tax]", .secondTitle = "[With withholding tax]",
    .secondTaxFigure = true,
    .itemised = false,
    .firstHeading = {}, .secondHeading = {},
    .buyFee = {}, .sellFee = {}, .consumptionTax = {},
    .purchaseCost = {}, .saleProceeds = {}, .gain = {},
    .nationalTax = {}, .localTax = {}, .netGain = {},
    .targetGain = {}, .foundPrice = {}, .breakEven = {}, .notComputed = {},
};

// Keys "taxable" and "nisa" match kWords2014; only the display words change with the language.
constexpr RuleSetWords kWords2014English{
    .unitTitle = "<Unit shares>", .miniTitle = "<Mini shares>",
    .unitName = "Unit shares", .miniName = "Mini shares",
    .unitKey = "unit", .miniKey = "mini",
    .bothSchedulesCaption = "Unit/Mini", .unitCaption = "Unit", .miniCaption = "Mini",
    .firstName = "Taxable account", .secondName = "NISA",
    .bothRegimesCaption = "Taxable/NISA",
    .firstKey = "taxable", .secondKey = "nisa",
    .firstTax = "Capital gains tax:", .firstGain = "Net gain:",
    .secondTax = "NISA: tax-free", .secondGain = "Net gain:",
    .firstTitle = "[In a taxable account]", .secondTitle = "[In NISA]",
    .secondTaxFigure = false,
    .itemised = true,
    .firstHeading = "[Taxable account]", .secondHeading = "[NISA]",
    .buyFee = "Buy fee:", .sellFee = "Sell fee:", .consumptionTax = " Consumption tax:",
    .purchaseCost = "Purchase cost:", .saleProceeds = "Sale proceeds:", .gain = "Capital gain:",
    .nationalTax = "Income tax:", .localTax = " Inhabitant tax:", .netGain = "Net gain:",
    .targetGain = "Target gain:", .foundPrice = "Sale price:", .breakEven = "Break-even:",
    .notComputed = "Not computed",
};

// Shared by both rule sets, so ReportWordsIn takes only the language.
constexpr ReportWords kReportWords{
    .purchase = {"【購入費用の計算結果】", "購入単価:", "購入数:", "購入費用:"},
    .sale = {"【粗売却益の計算結果】", "売却単価:", "売却数:", "粗売却益:"},
    .fee = "手数料:", .consumptionTax = " 消費税:",
    .targetTitle = "【売却単価の計算結果】", .buyPrice = "購入単価:", .shares = " 購入数:",
    .targetRate = "収益目標率:", .rateUnit = " ％", .targetAmount = "収益目標額:",
    .amountUnit = " 円",
    .foundPrice = "売却単価:", .notComputed = "計算できず",
    .gainTitle = "【譲渡益の計算結果】", .sellPrice = "売却単価:", .soldShares = " 売却数:",
};

constexpr ReportWords kReportWordsEnglish{
    .purchase = {"[Purchase cost]", "Buy price:", "Shares:", "Purchase cost:"},
    .sale = {"[Gross proceeds]", "Sell price:", "Shares:", "Gross proceeds:"},
    .fee = "Fee:", .consumptionTax = " Consumption tax:",
    .targetTitle = "[Target sale price]", .buyPrice = "Buy price:", .shares = " Shares:",
    .targetRate = "Target rate:", .rateUnit = " %", .targetAmount = "Target amount:",
    .amountUnit = " yen",
    .foundPrice = "Sale price:", .notComputed = "Not computed",
    .gainTitle = "[Capital gain]", .sellPrice = "Sell price:", .soldShares = " Shares:",
};
// clang-format on

}  // namespace

// Both returns of every branch refer to static tables, never to temporaries, so callers may keep
// the reference.
const RuleSetWords& WordsOf(TaxRules rules, Language language) {
    // Any language other than English gets the Japanese tables.
    const bool english = language == Language::English;
    switch (rules) {
        case TaxRules::Of2003:
            return english ? kWords2003English : kWords2003;
        case TaxRules::Of2014:
            return english ? kWords2014English : kWords2014;
    }
    // Reached only when rules is neither Of2003 nor Of2014, for example a value cast from an
    // integer; it falls back to the Japanese 2003 words.
    return kWords2003;
}

const ReportWords& ReportWordsIn(Language language) {
    return language == Language::English ? kReportWordsEnglish : kReportWords;
}

// false stands for UNIT and true for MINI, pushed in that order. With neither flag set the list is
// empty, and so is every section list built from it.
std::vector<bool> ShownSchedules(const ActiveSettings& settings) {
    std::vector<bool> shown;
    if (settings.UseUnit) {
        shown.push_back(false);
    }
    if (settings.UseMini) {
        shown.push_back(true);
    }
    return shown;
}

// Declared is pushed before Withholding, so the first regime always comes first.
std::vector<Regime> ShownRegimes(const ActiveSettings& settings) {
    std::vector<Regime> shown;
    if (settings.UseDeclared) {
        shown.push_back(Regime::Declared);
    }
    if (settings.UseWithholding) {
        shown.push_back(Regime::Withholding);
    }
    return shown;
}

// Schedule-major cross product. With all four flags set it yields UNIT/Declared, UNIT/Withholding,
// MINI/Declared, MINI/Withholding, which is the order of kTargetSearches. If either list is empty,
// the result is empty.
std::vector<ShownSection> ShownSections(const ActiveSettings& settings) {
    std::vector<ShownSection> shown;
    for (const bool mini : ShownSchedules(settings)) {
        for (const Regime regime : ShownRegimes(settings)) {
            shown.push_back({mini, regime});
        }
    }
    return shown;
}

std::string_view ScheduleTitle(const RuleSetWords& words, bool mini) {
    return mini ? words.miniTitle : words.unitTitle;
}
std::string_view ScheduleName(const RuleSetWords& words, bool mini) {
    return mini ? words.miniName : words.unitName;
}
std::string_view ScheduleKey(const RuleSetWords& words, bool mini) {
    return mini ? words.miniKey : words.unitKey;
}
// Any regime other than Declared takes the second regime's words.
std::string_view RegimeName(const RuleSetWords& words, Regime regime) {
    return regime == Regime::Declared ? words.firstName : words.secondName;
}
std::string_view RegimeKey(const RuleSetWords& words, Regime regime) {
    return regime == Regime::Declared ? words.firstKey : words.secondKey;
}
// Under the 2003 tables this returns an empty view, since their headings are left unset.
std::string_view RegimeHeading(const RuleSetWords& words, Regime regime) {
    return regime == Regime::Declared ? words.firstHeading : words.secondHeading;
}
std::string_view RegimeTitle(const RuleSetWords& words, Regime regime) {
    return regime == Regime::Declared ? words.firstTitle : words.secondTitle;
}

}  // namespace tesuro
