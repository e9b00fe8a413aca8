/*
 * Formats an Outcome as report lines. ReportOf picks the report for the request's calculation and
 * takes the matching alternative with std::get, which throws if the outcome does not hold it. The
 * outcome must therefore come from OutcomeOf for the same request. Each report echoes the
 * request's texts as typed in its opening lines. It then adds one section per shown schedule
 * through Sections, and target and capital-gain sections hold one block per shown regime.
 */
#include "calculator/reports.h"

#include "calculator/gain_threshold_text.h"
#include "calculator/outcome.h"
#include "calculator/rule_set_words.h"
#include "engine/number_text.h"

namespace tesuro {
namespace {

std::string Text(std::string_view a) {
    return std::string(a);
}
std::string Text(Money m) {
    return MoneyToText(m);
}
std::string Text(const TargetGain& gain) {
    return GainThresholdText(gain);
}

// A fold expression appends the parts left to right. Each part must match one of the Text
// overloads above.
template <typename... Parts>
std::string Line(const Parts&... parts) {
    std::string line;
    ((line += Text(parts)), ...);
    return line;
}

// The shown schedule sections of a report, UNIT before MINI, each from its own figures.
template <typename Figures, typename Section>
void Sections(const ActiveSettings& settings, const Figures& unit, const Figures& mini,
              Section section) {
    const RuleSetWords& words = WordsOf(settings.Rules.tax, settings.language);
    for (const bool shownMini : ShownSchedules(settings)) {
        // The callback receives the mini figures when the shown schedule is mini and the unit
        // figures otherwise.
        section(ScheduleTitle(words, shownMini), shownMini ? mini : unit);
    }
}

Report TradeReport(const TradeWords& words, const Request& r, const TradeOutcome& figures,
                   const ActiveSettings& settings) {
    const ReportWords& shared = ReportWordsIn(settings.language);
    Report lines{Text(words.title),
                 Line(words.priceLabel, r.price, " ", words.quantityLabel, r.quantity)};
    Sections(settings, figures.unit, figures.mini,
             [&](std::string_view sectionTitle, const TradeFigures& f) {
                 lines.push_back(Text(sectionTitle));
                 lines.push_back(Line(shared.fee, f.fee, shared.consumptionTax, f.consumptionTax));
                 lines.push_back(Line(words.totalLabel, f.total));
             });
    return lines;
}

Report TargetReport(const Request& r, std::string targetLine, const TargetOutcome& outcome,
                    const ActiveSettings& settings) {
    const ReportWords& shared = ReportWordsIn(settings.language);
    Report lines{Text(shared.targetTitle),
                 Line(shared.buyPrice, r.price, shared.shares, r.quantity), std::move(targetLine)};
    auto result = [&](const std::optional<Money>& price) {
        return price ? Line(shared.foundPrice, *price) : Text(shared.notComputed);
    };
    const RuleSetWords& words = WordsOf(settings.Rules.tax, settings.language);
    // The bools false and true stand in for the figures, so the callback receives the mini flag
    // and looks up the target outcome's slots itself.
    Sections(settings, false, true, [&](std::string_view title, bool mini) {
        lines.push_back(Text(title));
        for (const Regime regime : ShownRegimes(settings)) {
            lines.push_back(Text(RegimeTitle(words, regime)));
            // Words that are not itemised give one line per regime: the found price, or the
            // not-computed word.
            if (!words.itemised) {
                lines.push_back(result(FoundPrice(outcome, mini, regime)));
                continue;
            }
            lines.push_back(Line(words.targetGain, TargetOf(outcome.inputs, mini, regime)));
            if (const std::optional<Money>& price = FoundPrice(outcome, mini, regime)) {
                lines.push_back(Line(words.foundPrice, *price));
                // Expects a net gain wherever a price was found, as Target fills one for each
                // found price under the 2014 rules.
                lines.push_back(Line(words.netGain, *NetGainAtFound(outcome, mini, regime)));
            } else {
                lines.push_back(Text(words.notComputed));
            }
            const std::optional<Money>& breakEven = BreakEven(outcome, mini, regime);
            // The break-even line is always printed. Where no break-even was found, the
            // not-computed word takes the place of a price.
            lines.push_back(breakEven ? Line(words.breakEven, *breakEven)
                                      : Line(words.breakEven, words.notComputed));
        }
    });
    return lines;
}

// Today's capital gain of one regime, as a broker's trade report itemises it.
void ItemisedRegime(const RuleSetWords& words, Regime regime, const RegimeFigures& f,
                    Report& lines) {
    lines.push_back(Text(RegimeHeading(words, regime)));
    lines.push_back(
        Line(words.buyFee, f.purchase.fee, words.consumptionTax, f.purchase.consumptionTax));
    lines.push_back(Line(words.sellFee, f.sale.fee, words.consumptionTax, f.sale.consumptionTax));
    lines.push_back(Line(words.purchaseCost, f.purchase.total));
    lines.push_back(Line(words.saleProceeds, f.sale.total));
    lines.push_back(Line(words.gain, f.gain));
    // National and local tax lines appear only for the declared regime.
    if (regime == Regime::Declared) {
        lines.push_back(Line(words.nationalTax, f.nationalTax, words.localTax, f.localTax));
    }
    lines.push_back(Line(words.netGain, f.netGain));
}

Report CapitalGainReport(const Request& r, const RoundTripOutcome& figures,
                         const ActiveSettings& settings) {
    const RuleSetWords& words = WordsOf(settings.Rules.tax, settings.language);
    const ReportWords& shared = ReportWordsIn(settings.language);
    Report lines{Text(shared.gainTitle), Line(shared.buyPrice, r.price),
                 Line(shared.sellPrice, r.sellPrice, shared.soldShares, r.quantity)};
    Sections(
        settings, figures.unit, figures.mini,
        [&](std::string_view title, const RoundTripFigures& f) {
            lines.push_back(Text(title));
            for (const Regime regime : ShownRegimes(settings)) {
                if (words.itemised) {
                    // Every regime other than Declared is itemised from the withholding figures.
                    ItemisedRegime(words, regime,
                                   regime == Regime::Declared ? f.declared : f.withholding, lines);
                } else if (regime == Regime::Declared) {
                    lines.push_back(Line(words.firstTax, f.declared.tax));
                    lines.push_back(Line(words.firstGain, f.declared.netGain));
                } else {
                    // secondTaxFigure decides whether the withholding tax line carries an amount
                    // or is only its label.
                    lines.push_back(words.secondTaxFigure ? Line(words.secondTax, f.withholding.tax)
                                                          : Text(words.secondTax));
                    lines.push_back(Line(words.secondGain, f.withholding.netGain));
                }
            }
        });
    return lines;
}

}  // namespace

Report ReportOf(const Outcome& outcome, const ActiveSettings& settings) {
    const Request& r = outcome.request;
    const ReportWords& words = ReportWordsIn(settings.language);
    switch (r.calculation) {
        case Calculation::PurchaseCost:
            return TradeReport(words.purchase, r, std::get<TradeOutcome>(outcome.figures),
                               settings);
        case Calculation::GrossProceeds:
            return TradeReport(words.sale, r, std::get<TradeOutcome>(outcome.figures), settings);
        case Calculation::PriceForRate:
            return TargetReport(r, Line(words.targetRate, r.target, words.rateUnit),
                                std::get<TargetOutcome>(outcome.figures), settings);
        case Calculation::PriceForAmount:
            return TargetReport(r, Line(words.targetAmount, r.target, words.amountUnit),
                                std::get<TargetOutcome>(outcome.figures), settings);
        case Calculation::CapitalGain:
            return CapitalGainReport(r, std::get<RoundTripOutcome>(outcome.figures), settings);
    }
    // Reached only when the calculation holds a value outside the listed cases. It gives an empty
    // report.
    return {};
}

}  // namespace tesuro
