#include "calculator/target_inputs.h"

#include "engine/number_text.h"

namespace tesuro {

TargetInputs RateTargetInputs(std::string_view buyText, std::string_view quantityText,
                              std::string_view rateText, const ActiveSettings& settings) {
    TargetInputs in;
    in.buyPrice = MoneyFromText(buyText);
    in.quantity = QuantityFromText(quantityText);
    const double rate = RateFromText(rateText);
    in.unitTarget = RateTarget(settings.Rules, settings.UNIT, in.quantity, in.buyPrice, rate);
    in.miniTarget = RateTarget(settings.Rules, settings.MINI, in.quantity, in.buyPrice, rate);
    return in;
}

TargetInputs AmountTargetInputs(std::string_view buyText, std::string_view quantityText,
                                std::string_view amountText, const ActiveSettings&) {
    TargetInputs in;
    in.buyPrice = MoneyFromText(buyText);
    in.quantity = QuantityFromText(quantityText);
    in.unitTarget = in.miniTarget = MoneyFromText(amountText).raw;
    return in;
}

std::optional<TargetInputs> TargetInputsOf(const Request& r, const ActiveSettings& settings) {
    switch (r.calculation) {
        case Calculation::PriceForRate:
            return RateTargetInputs(r.price, r.quantity, r.target, settings);
        case Calculation::PriceForAmount:
            return AmountTargetInputs(r.price, r.quantity, r.target, settings);
        case Calculation::PurchaseCost:
        case Calculation::GrossProceeds:
        case Calculation::CapitalGain:
            return std::nullopt;
    }
    return std::nullopt;
}

TargetPrices FindTargetPrices(const TargetInputs& in, const ActiveSettings& settings,
                              const CancelToken* cancel) {
    TargetPrices prices;
    for (std::size_t i = 0; i < kTargetSearches.size(); ++i) {
        const TargetSearch& s = kTargetSearches[i];
        prices[i] = FindSalePrice(settings.Rules, settings.*s.schedule, s.regime, in.buyPrice,
                                  in.quantity, in.*s.target, cancel);
    }
    return prices;
}

TargetSearchCosts TargetSearchCostsOf(const TargetInputs& in, const ActiveSettings& settings) {
    TargetSearchCosts costs{};
    for (std::size_t i = 0; i < kTargetSearches.size(); ++i) {
        const TargetSearch& s = kTargetSearches[i];
        costs[i] = SearchCost(settings.Rules, settings.*s.schedule, s.regime, in.buyPrice,
                              in.quantity, in.*s.target);
    }
    return costs;
}

}  // namespace tesuro
