#pragma once

#include <string_view>
#include <vector>

#include "calculator/active_settings.h"
#include "engine/figures.h"

namespace tesuro {

// Every word a rule set gives the schedules and regimes, wherever they show: the report, the
// chart, the option page's captions and the records of tesuro-calc. One table per rule set.
struct RuleSetWords {
    // The schedules: the report's section titles, the chart's names, the record keys.
    std::string_view unitTitle, miniTitle;  // "《単位株式》"
    std::string_view unitName, miniName;    // "単位株式"
    std::string_view unitKey, miniKey;      // "unit"
    // The stock-kind indicator for both, UNIT only and MINI only.
    std::string_view bothSchedulesCaption, unitCaption, miniCaption;
    // The regimes: the check boxes' captions and the chart's names; the tax-mode indicator for
    // both; the record keys.
    std::string_view firstName, secondName;  // "申告税", "源泉分離課税"
    std::string_view bothRegimesCaption;     // "申告/分離"
    std::string_view firstKey, secondKey;    // "declared", "withholding"
    // The capital-gain report's lines, and the target report's regime titles.
    std::string_view firstTax, firstGain, secondTax, secondGain;
    std::string_view firstTitle, secondTitle;
    bool secondTaxFigure;  // the second regime's tax line shows a figure
    // Today's itemised reports (empty under the 2003 rules, whose reports are not itemised):
    // the capital gain's regime headings and its lines' labels, in the order they show.
    bool itemised;
    std::string_view firstHeading, secondHeading;  // "[課税口座]", "[NISA]"
    std::string_view buyFee, sellFee, consumptionTax;  // "買付手数料:", "売却手数料:", " 消費税:"
    std::string_view purchaseCost, saleProceeds, gain;  // "購入費用:", "売却代金:", "譲渡損益:"
    std::string_view nationalTax, localTax, netGain;  // "所得税:", " 住民税:", "税引後損益:"
    // The target report's lines of each regime.
    std::string_view targetGain, foundPrice, breakEven, notComputed;
};

// The words of a rule set in a language; the record keys are the same in every language.
const RuleSetWords& WordsOf(TaxRules rules, Language language);

// A purchase's or a sale's report: its title and its lines' labels.
struct TradeWords {
    std::string_view title, priceLabel, quantityLabel, totalLabel;
};

// The words of the reports that every rule set shares, in one language.
struct ReportWords {
    TradeWords purchase, sale;
    std::string_view fee, consumptionTax;  // "手数料:", " 消費税:"
    // The target report's title, the request's line and the target's line.
    std::string_view targetTitle, buyPrice, shares;
    std::string_view targetRate, rateUnit, targetAmount, amountUnit;  // "収益目標率:", " ％"
    // The 2003 target report's line of each regime.
    std::string_view foundPrice, notComputed;
    // The capital-gain report's title and its sale's line.
    std::string_view gainTitle, sellPrice, soldShares;
};

const ReportWords& ReportWordsIn(Language language);

// One section the settings show: a schedule, or a schedule and a regime.
struct ShownSection {
    bool mini;
    Regime regime;
};

// What the settings show, in the report's order: the UNIT section before the MINI one, the
// first regime before the second. The report, the chart and the records all walk these.
std::vector<bool> ShownSchedules(const ActiveSettings& settings);  // true: MINI
std::vector<Regime> ShownRegimes(const ActiveSettings& settings);
std::vector<ShownSection> ShownSections(const ActiveSettings& settings);

// The words of one schedule and of one regime under the settings' rule set.
std::string_view ScheduleTitle(const RuleSetWords& words, bool mini);
std::string_view ScheduleName(const RuleSetWords& words, bool mini);
std::string_view ScheduleKey(const RuleSetWords& words, bool mini);
std::string_view RegimeName(const RuleSetWords& words, Regime regime);
std::string_view RegimeKey(const RuleSetWords& words, Regime regime);
std::string_view RegimeHeading(const RuleSetWords& words, Regime regime);
std::string_view RegimeTitle(const RuleSetWords& words, Regime regime);

}  // namespace tesuro
