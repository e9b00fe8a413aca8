#include "calculator/reports.h"

#include "calculator/target_inputs.h"
#include "engine/figures.h"
#include "engine/number_text.h"

namespace tesuro {
namespace {

constexpr std::string_view kUnitTitle = "《単位株式》";
constexpr std::string_view kMiniTitle = "《ミニ株式》";

std::string Text(std::string_view a) {
    return std::string(a);
}
std::string Text(Money m) {
    return MoneyToText(m);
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
    if (settings.UseUnit) {
        section(kUnitTitle, unit);
    }
    if (settings.UseMini) {
        section(kMiniTitle, mini);
    }
}

using TradeFiguresOf = TradeFigures (*)(const TradingRules&, const FeeSchedule&, Quantity, Money);

// The words of the two regimes under each rule set.
struct RegimeWords {
    std::string_view firstTax, firstGain, secondTax, secondGain;  // capital-gain report lines
    std::string_view firstTitle, secondTitle;                     // target report lines
    bool secondTaxFigure;  // the second regime's tax line shows a figure
};

constexpr RegimeWords kWords2003{"申告税:",
                                 "譲渡益:",
                                 "源泉分離課税:",
                                 "譲渡益      :",
                                 "[申告税の場合]",
                                 "[源泉分離課税の場合]",
                                 true};
constexpr RegimeWords kWords2014{"譲渡益課税:",      "譲渡益:",      "NISA:非課税", "譲渡益      :",
                                 "[課税口座の場合]", "[NISAの場合]", false};

const RegimeWords& WordsOf(const ActiveSettings& settings) {
    return settings.Rules.tax == TaxRules::Of2003 ? kWords2003 : kWords2014;
}

Report TradeReport(std::string_view title, std::string_view priceLabel,
                   std::string_view quantityLabel, std::string_view totalLabel,
                   std::string_view priceText, std::string_view quantityText,
                   const ActiveSettings& settings, TradeFiguresOf figuresOf) {
    const Money price = MoneyFromText(priceText);
    const Quantity quantity = QuantityFromText(quantityText);
    const TradeFigures unit = figuresOf(settings.Rules, settings.UNIT, quantity, price);
    const TradeFigures mini = figuresOf(settings.Rules, settings.MINI, quantity, price);

    Report lines{Text(title), Line(priceLabel, priceText, " ", quantityLabel, quantityText)};
    Sections(settings, unit, mini, [&](std::string_view sectionTitle, const TradeFigures& f) {
        lines.push_back(Text(sectionTitle));
        lines.push_back(Line("手数料:", f.fee, " 消費税:", f.consumptionTax));
        lines.push_back(Line(totalLabel, f.total));
    });
    return lines;
}

Report TargetReport(std::string_view buyText, std::string_view quantityText, std::string targetLine,
                    const TargetInputs& inputs, const ActiveSettings& settings,
                    const CancelToken* cancel) {
    const TargetPrices prices = FindTargetPrices(inputs, settings, cancel);
    Report lines{"【売却単価の計算結果】", Line("購入単価:", buyText, " 購入数:", quantityText),
                 std::move(targetLine)};
    auto result = [](const std::optional<Money>& price) {
        return price ? Line("売却単価:", *price) : std::string("計算できず");
    };
    const RegimeWords& words = WordsOf(settings);
    using Pair = std::pair<std::optional<Money>, std::optional<Money>>;  // first, second regime
    Sections(settings, Pair{prices[0], prices[1]}, Pair{prices[2], prices[3]},
             [&](std::string_view title, const Pair& found) {
                 lines.push_back(Text(title));
                 if (settings.UseDeclared) {
                     lines.push_back(Text(words.firstTitle));
                     lines.push_back(result(found.first));
                 }
                 if (settings.UseWithholding) {
                     lines.push_back(Text(words.secondTitle));
                     lines.push_back(result(found.second));
                 }
             });
    return lines;
}

}  // namespace

Report ReportPurchaseCost(std::string_view price, std::string_view quantity,
                          const ActiveSettings& settings) {
    return TradeReport("【購入費用の計算結果】", "購入単価:", "購入数:", "購入費用:", price,
                       quantity, settings, PurchaseFigures);
}

Report ReportGrossProceeds(std::string_view price, std::string_view quantity,
                           const ActiveSettings& settings) {
    return TradeReport("【粗売却益の計算結果】", "売却単価:", "売却数:", "粗売却益:", price,
                       quantity, settings, SaleFigures);
}

Report ReportCapitalGain(std::string_view buyText, std::string_view sellText,
                         std::string_view quantityText, const ActiveSettings& settings) {
    const Money buy = MoneyFromText(buyText);
    const Money sell = MoneyFromText(sellText);
    const Quantity q = QuantityFromText(quantityText);
    const RoundTripFigures unit = RoundTrip(settings.Rules, settings.UNIT, q, buy, q, sell);
    const RoundTripFigures mini = RoundTrip(settings.Rules, settings.MINI, q, buy, q, sell);
    const RegimeWords& words = WordsOf(settings);

    Report lines{"【譲渡益の計算結果】", Line("購入単価:", buyText),
                 Line("売却単価:", sellText, " 売却数:", quantityText)};
    Sections(settings, unit, mini, [&](std::string_view title, const RoundTripFigures& f) {
        lines.push_back(Text(title));
        if (settings.UseDeclared) {
            lines.push_back(Line(words.firstTax, f.declared.tax));
            lines.push_back(Line(words.firstGain, f.declared.netGain));
        }
        if (settings.UseWithholding) {
            lines.push_back(words.secondTaxFigure ? Line(words.secondTax, f.withholding.tax)
                                                  : Text(words.secondTax));
            lines.push_back(Line(words.secondGain, f.withholding.netGain));
        }
    });
    return lines;
}

Report ReportPriceForRate(std::string_view buyText, std::string_view quantityText,
                          std::string_view rateText, const ActiveSettings& settings,
                          const CancelToken* cancel) {
    return TargetReport(buyText, quantityText, Line("収益目標率:", rateText, " ％"),
                        RateTargetInputs(buyText, quantityText, rateText, settings), settings,
                        cancel);
}

Report ReportPriceForAmount(std::string_view buyText, std::string_view quantityText,
                            std::string_view amountText, const ActiveSettings& settings,
                            const CancelToken* cancel) {
    return TargetReport(buyText, quantityText, Line("収益目標額:", amountText, " 円"),
                        AmountTargetInputs(buyText, quantityText, amountText, settings), settings,
                        cancel);
}

}  // namespace tesuro
