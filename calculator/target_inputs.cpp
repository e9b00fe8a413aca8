/*
 * Turns a target request's texts into TargetInputs and runs the sale-price searches for the four
 * schedule and regime pairs of kTargetSearches. TargetInputsOf dispatches on the calculation to
 * the rate or amount converter. FindTargetPrices and FindBreakEvens then search each pair with the
 * fee schedule its regime pays and store each result at the index of its kTargetSearches entry.
 * TargetSearchCostsOf estimates the same searches, with the same thresholds and in the same order,
 * and each search receives the caller's cancel token.
 */
#include "calculator/target_inputs.h"

#include "engine/number_text.h"

namespace tesuro {

TargetInputs RateTargetInputs(std::string_view buyText, std::string_view quantityText,
                              std::string_view rateText, const ActiveSettings& settings) {
    TargetInputs in;
    in.buyPrice = MoneyFromText(buyText);
    in.quantity = QuantityFromText(quantityText);
    const double rate = RateFromText(rateText);
    // Each regime uses the schedule it actually pays, so a rate target can differ between the two
    // regimes of one schedule.
    auto target = [&](const FeeSchedule& schedule, Regime regime) {
        return RateTargetGain(settings.Rules, RegimeSchedule(settings.Rules, schedule, regime),
                              in.quantity, in.buyPrice, rate);
    };
    in.unitTarget = target(settings.UNIT, Regime::Declared);
    in.miniTarget = target(settings.MINI, Regime::Declared);
    in.unitSecondTarget = target(settings.UNIT, Regime::Withholding);
    in.miniSecondTarget = target(settings.MINI, Regime::Withholding);
    return in;
}

// The settings go unused: one amount serves every schedule and regime, so all four targets are the
// same converted amount.
TargetInputs AmountTargetInputs(std::string_view buyText, std::string_view quantityText,
                                std::string_view amountText, const ActiveSettings&) {
    TargetInputs in;
    in.buyPrice = MoneyFromText(buyText);
    in.quantity = QuantityFromText(quantityText);
    in.unitTarget = in.miniTarget = MoneyFromText(amountText).raw;
    in.unitSecondTarget = in.miniSecondTarget = in.unitTarget;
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
    // Reached only for a calculation value outside the listed cases.
    return std::nullopt;
}

// A linear scan of the four entries. mini is matched by whether the entry's schedule member is
// MINI. For example, mini=true with Withholding finds the fourth entry and returns
// miniSecondTarget.
const TargetGain& TargetOf(const TargetInputs& in, bool mini, Regime regime) {
    for (const TargetSearch& s : kTargetSearches) {
        if ((s.schedule == &ActiveSettings::MINI) == mini && s.regime == regime) {
            return in.*s.target;
        }
    }
    return in.unitTarget;  // not reached: the table holds every pair
}

namespace {

// The fee schedule a regime pays under the settings' rules. Both the searches and the cost
// estimates use it, so the estimates describe the same searches that are run.
const FeeSchedule& Paid(const ActiveSettings& settings, const TargetSearch& s) {
    return RegimeSchedule(settings.Rules, settings.*s.schedule, s.regime);
}

}  // namespace

bool BreakEvensShown(const ActiveSettings& settings) {
    return settings.Rules.tax == TaxRules::Of2014;
}

TargetPrices FindTargetPrices(const TargetInputs& in, const ActiveSettings& settings,
                              const CancelToken* cancel) {
    TargetPrices prices;
    for (std::size_t i = 0; i < kTargetSearches.size(); ++i) {
        const TargetSearch& s = kTargetSearches[i];
        // Each search's threshold comes from its own pair's target, so prices[i] always answers
        // kTargetSearches[i].
        prices[i] = FindSalePrice(settings.Rules, Paid(settings, s), s.regime, in.buyPrice,
                                  in.quantity, ThresholdOf(in.*s.target), cancel);
    }
    return prices;
}

TargetPrices FindBreakEvens(const TargetInputs& in, const ActiveSettings& settings,
                            const CancelToken* cancel) {
    TargetPrices prices;
    // Under other rules the array stays default-constructed: four empty optionals, and no search
    // runs.
    if (BreakEvensShown(settings)) {
        for (std::size_t i = 0; i < kTargetSearches.size(); ++i) {
            const TargetSearch& s = kTargetSearches[i];
            prices[i] = FindSalePrice(settings.Rules, Paid(settings, s), s.regime, in.buyPrice,
                                      in.quantity, 0, cancel);
        }
    }
    return prices;
}

TargetSearchCosts TargetSearchCostsOf(const TargetInputs& in, const ActiveSettings& settings) {
    TargetSearchCosts costs;
    // Target costs come first, then break-even costs with threshold 0. That gives eight entries
    // under today's rules and four otherwise, matching FindTargetPrices followed by
    // FindBreakEvens.
    for (const bool breakEven : {false, true}) {
        if (breakEven && !BreakEvensShown(settings)) {
            // The break is taken only on the second pass, so the four target costs are always
            // present.
            break;
        }
        for (const TargetSearch& s : kTargetSearches) {
            costs.push_back(SearchCost(settings.Rules, Paid(settings, s), s.regime, in.buyPrice,
                                       in.quantity, breakEven ? 0 : ThresholdOf(in.*s.target)));
        }
    }
    return costs;
}

}  // namespace tesuro
