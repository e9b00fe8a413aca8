#include "calculator/reports.h"

#include <array>
#include <optional>

#include "engine/number_text.h"
#include "engine/target_search.h"
#include "engine/taxes.h"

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

// The fee, its tax and the purchase cost or sale proceeds of one trade.
struct TradeFigures {
    Money fee;
    Money tax;
    Money total;
};

TradeFigures Trade(const FeeSchedule& s, Quantity quantity, Money price, bool purchase) {
    const Money amount = TradeAmount(quantity, price);
    const Money fee = Fee(s, amount);
    const Money tax = ConsumptionTax(fee);
    return {fee, tax, purchase ? amount + fee + tax : amount - fee - tax};
}

Report TradeReport(std::string_view title, std::string_view priceLabel,
                   std::string_view quantityLabel, std::string_view totalLabel,
                   std::string_view priceText, std::string_view quantityText,
                   const ActiveSettings& settings, bool purchase) {
    const Money price = MoneyFromText(priceText);
    const Quantity quantity = QuantityFromText(quantityText);
    const TradeFigures unit = Trade(settings.UNIT, quantity, price, purchase);
    const TradeFigures mini = Trade(settings.MINI, quantity, price, purchase);

    Report lines{Text(title), Line(priceLabel, priceText, " ", quantityLabel, quantityText)};
    auto section = [&](std::string_view sectionTitle, const TradeFigures& f) {
        lines.push_back(Text(sectionTitle));
        lines.push_back(Line("手数料:", f.fee, " 消費税:", f.tax));
        lines.push_back(Line(totalLabel, f.total));
    };
    if (settings.UseUnit) {
        section(kUnitTitle, unit);
    }
    if (settings.UseMini) {
        section(kMiniTitle, mini);
    }
    return lines;
}

// The four target searches in their fixed order: UNIT declared, UNIT withholding,
// MINI declared, MINI withholding. All run whatever the report will show.
using SearchResults = std::array<std::optional<Money>, 4>;

SearchResults SearchAll(const ActiveSettings& settings, Money buyPrice, Quantity quantity,
                        Money unitTarget, Money miniTarget, const CancelToken* cancel) {
    const auto& s = settings;
    return {FindSalePrice(s.UNIT, Regime::Declared, buyPrice, quantity, unitTarget, cancel),
            FindSalePrice(s.UNIT, Regime::Withholding, buyPrice, quantity, unitTarget, cancel),
            FindSalePrice(s.MINI, Regime::Declared, buyPrice, quantity, miniTarget, cancel),
            FindSalePrice(s.MINI, Regime::Withholding, buyPrice, quantity, miniTarget, cancel)};
}

Report TargetReport(std::string_view buyText, std::string_view quantityText, std::string targetLine,
                    const SearchResults& results, const ActiveSettings& settings) {
    Report lines{"【売却単価の計算結果】", Line("購入単価:", buyText, " 購入数:", quantityText),
                 std::move(targetLine)};
    auto result = [](const std::optional<Money>& price) {
        return price ? Line("売却単価:", *price) : std::string("計算できず");
    };
    auto section = [&](std::string_view title, const std::optional<Money>& declared,
                       const std::optional<Money>& withholding) {
        lines.push_back(Text(title));
        if (settings.UseDeclared) {
            lines.push_back("[申告税の場合]");
            lines.push_back(result(declared));
        }
        if (settings.UseWithholding) {
            lines.push_back("[源泉分離課税の場合]");
            lines.push_back(result(withholding));
        }
    };
    if (settings.UseUnit) {
        section(kUnitTitle, results[0], results[1]);
    }
    if (settings.UseMini) {
        section(kMiniTitle, results[2], results[3]);
    }
    return lines;
}

}  // namespace

Report ReportPurchaseCost(std::string_view price, std::string_view quantity,
                          const ActiveSettings& settings) {
    return TradeReport("【購入費用の計算結果】", "購入単価:", "購入数:", "購入費用:", price,
                       quantity, settings, true);
}

Report ReportGrossProceeds(std::string_view price, std::string_view quantity,
                           const ActiveSettings& settings) {
    return TradeReport("【粗売却益の計算結果】", "売却単価:", "売却数:", "粗売却益:", price,
                       quantity, settings, false);
}

Report ReportCapitalGain(std::string_view buyText, std::string_view sellText,
                         std::string_view quantityText, const ActiveSettings& settings) {
    const Money buy = MoneyFromText(buyText);
    const Money sell = MoneyFromText(sellText);
    const Quantity q = QuantityFromText(quantityText);

    struct Gains {
        Money declaredTax;
        Money netDeclared;
        Money netWithholding;
    };
    auto gains = [&](const FeeSchedule& s) {
        const Money cost = PurchaseCost(s, q, buy);
        const Money proceeds = SaleProceeds(s, q, sell);
        return Gains{DeclaredTax(cost, proceeds), NetGainDeclared(s, q, buy, q, sell),
                     NetGainWithholding(s, q, buy, q, sell)};
    };
    const Gains unit = gains(settings.UNIT);
    const Gains mini = gains(settings.MINI);
    const Money withholding = WithholdingTax(q, sell);

    Report lines{"【譲渡益の計算結果】", Line("購入単価:", buyText),
                 Line("売却単価:", sellText, " 売却数:", quantityText)};
    auto section = [&](std::string_view title, const Gains& g) {
        lines.push_back(Text(title));
        if (settings.UseDeclared) {
            lines.push_back(Line("申告税:", g.declaredTax));
            lines.push_back(Line("譲渡益:", g.netDeclared));
        }
        if (settings.UseWithholding) {
            lines.push_back(Line("源泉分離課税:", withholding));
            lines.push_back(Line("譲渡益      :", g.netWithholding));
        }
    };
    if (settings.UseUnit) {
        section(kUnitTitle, unit);
    }
    if (settings.UseMini) {
        section(kMiniTitle, mini);
    }
    return lines;
}

Report ReportPriceForRate(std::string_view buyText, std::string_view quantityText,
                          std::string_view rateText, const ActiveSettings& settings,
                          const CancelToken* cancel) {
    const Money buy = MoneyFromText(buyText);
    const Quantity q = QuantityFromText(quantityText);
    const double rate = RateFromText(rateText);
    // Each schedule's target is the rate applied to its own purchase cost.
    const Money unitTarget = TargetFromRate(settings.UNIT, q, buy, rate);
    const Money miniTarget = TargetFromRate(settings.MINI, q, buy, rate);
    const SearchResults results = SearchAll(settings, buy, q, unitTarget, miniTarget, cancel);
    return TargetReport(buyText, quantityText, Line("収益目標率:", rateText, " ％"), results,
                        settings);
}

Report ReportPriceForAmount(std::string_view buyText, std::string_view quantityText,
                            std::string_view amountText, const ActiveSettings& settings,
                            const CancelToken* cancel) {
    const Money buy = MoneyFromText(buyText);
    const Quantity q = QuantityFromText(quantityText);
    const Money amount = MoneyFromText(amountText);
    const SearchResults results = SearchAll(settings, buy, q, amount, amount, cancel);
    return TargetReport(buyText, quantityText, Line("収益目標額:", amountText, " 円"), results,
                        settings);
}

}  // namespace tesuro
