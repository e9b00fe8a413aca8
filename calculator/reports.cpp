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
std::string Text(GainThreshold raw) {
    return GainThresholdText(raw);
}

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
    const RuleSetWords& words = WordsOf(settings.Rules.tax);
    for (const bool shownMini : ShownSchedules(settings)) {
        section(ScheduleTitle(words, shownMini), shownMini ? mini : unit);
    }
}

struct TradeWords {
    std::string_view title, priceLabel, quantityLabel, totalLabel;
};

constexpr TradeWords kPurchaseWords{"【購入費用の計算結果】", "購入単価:", "購入数:", "購入費用:"};
constexpr TradeWords kSaleWords{"【粗売却益の計算結果】", "売却単価:", "売却数:", "粗売却益:"};

Report TradeReport(const TradeWords& words, const Request& r, const TradeOutcome& figures,
                   const ActiveSettings& settings) {
    Report lines{Text(words.title),
                 Line(words.priceLabel, r.price, " ", words.quantityLabel, r.quantity)};
    Sections(settings, figures.unit, figures.mini,
             [&](std::string_view sectionTitle, const TradeFigures& f) {
                 lines.push_back(Text(sectionTitle));
                 lines.push_back(Line("手数料:", f.fee, " 消費税:", f.consumptionTax));
                 lines.push_back(Line(words.totalLabel, f.total));
             });
    return lines;
}

Report TargetReport(const Request& r, std::string targetLine, const TargetOutcome& outcome,
                    const ActiveSettings& settings) {
    Report lines{"【売却単価の計算結果】", Line("購入単価:", r.price, " 購入数:", r.quantity),
                 std::move(targetLine)};
    auto result = [](const std::optional<Money>& price) {
        return price ? Line("売却単価:", *price) : std::string("計算できず");
    };
    const RuleSetWords& words = WordsOf(settings.Rules.tax);
    Sections(settings, false, true, [&](std::string_view title, bool mini) {
        lines.push_back(Text(title));
        for (const Regime regime : ShownRegimes(settings)) {
            lines.push_back(Text(RegimeTitle(words, regime)));
            if (!words.itemised) {
                lines.push_back(result(FoundPrice(outcome, mini, regime)));
                continue;
            }
            lines.push_back(Line(words.targetGain, TargetOf(outcome.inputs, mini, regime)));
            if (const std::optional<Money>& price = FoundPrice(outcome, mini, regime)) {
                lines.push_back(Line(words.foundPrice, *price));
                lines.push_back(Line(words.netGain, *NetGainAtFound(outcome, mini, regime)));
            } else {
                lines.push_back(Text(words.notComputed));
            }
            const std::optional<Money>& breakEven = BreakEven(outcome, mini, regime);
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
    if (regime == Regime::Declared) {
        lines.push_back(Line(words.nationalTax, f.nationalTax, words.localTax, f.localTax));
    }
    lines.push_back(Line(words.netGain, f.netGain));
}

Report CapitalGainReport(const Request& r, const RoundTripOutcome& figures,
                         const ActiveSettings& settings) {
    const RuleSetWords& words = WordsOf(settings.Rules.tax);
    Report lines{"【譲渡益の計算結果】", Line("購入単価:", r.price),
                 Line("売却単価:", r.sellPrice, " 売却数:", r.quantity)};
    Sections(
        settings, figures.unit, figures.mini,
        [&](std::string_view title, const RoundTripFigures& f) {
            lines.push_back(Text(title));
            for (const Regime regime : ShownRegimes(settings)) {
                if (words.itemised) {
                    ItemisedRegime(words, regime,
                                   regime == Regime::Declared ? f.declared : f.withholding, lines);
                } else if (regime == Regime::Declared) {
                    lines.push_back(Line(words.firstTax, f.declared.tax));
                    lines.push_back(Line(words.firstGain, f.declared.netGain));
                } else {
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
    switch (r.calculation) {
        case Calculation::PurchaseCost:
            return TradeReport(kPurchaseWords, r, std::get<TradeOutcome>(outcome.figures),
                               settings);
        case Calculation::GrossProceeds:
            return TradeReport(kSaleWords, r, std::get<TradeOutcome>(outcome.figures), settings);
        case Calculation::PriceForRate:
            return TargetReport(r, Line("収益目標率:", r.target, " ％"),
                                std::get<TargetOutcome>(outcome.figures), settings);
        case Calculation::PriceForAmount:
            return TargetReport(r, Line("収益目標額:", r.target, " 円"),
                                std::get<TargetOutcome>(outcome.figures), settings);
        case Calculation::CapitalGain:
            return CapitalGainReport(r, std::get<RoundTripOutcome>(outcome.figures), settings);
    }
    return {};
}

}  // namespace tesuro
