/*
 * Turns a request into every figure its report needs. OutcomeOf switches on the calculation. Trade
 * requests convert the price and quantity texts and run one figures function over both the UNIT
 * and MINI schedules. Capital-gain requests compute a round trip for both schedules. Target
 * requests run the price searches, and under the 2014 rules they also fill in the net gain at each
 * found price and each break-even. The three accessors at the end map a schedule and regime to a
 * slot of the target arrays through SearchIndex.
 */
#include "calculator/outcome.h"

#include "engine/number_text.h"

namespace tesuro {
namespace {

using TradeFiguresOf = TradeFigures (*)(const TradingRules&, const FeeSchedule&, Quantity, Money);

TradeOutcome Trade(const Request& r, const ActiveSettings& settings, TradeFiguresOf figuresOf) {
    // The price is converted before the quantity. A request with both texts bad therefore fails on
    // the price, in the same order as the report.
    const Money price = MoneyFromText(r.price);
    const Quantity quantity = QuantityFromText(r.quantity);
    return {figuresOf(settings.Rules, settings.UNIT, quantity, price),
            figuresOf(settings.Rules, settings.MINI, quantity, price)};
}

RoundTripOutcome CapitalGain(const Request& r, const ActiveSettings& settings) {
    const Money buy = MoneyFromText(r.price);
    const Money sell = MoneyFromText(r.sellPrice);
    const Quantity q = QuantityFromText(r.quantity);
    // The round trip sells the same quantity it buys, so the gain covers the whole position.
    return {RoundTrip(settings.Rules, settings.UNIT, q, buy, q, sell),
            RoundTrip(settings.Rules, settings.MINI, q, buy, q, sell)};
}

TargetOutcome Target(const TargetInputs& inputs, const ActiveSettings& settings,
                     const CancelToken* cancel) {
    // The netGains and breakEvens arrays start empty. Under any rules other than Of2014 every slot
    // stays nullopt.
    TargetOutcome outcome{inputs, FindTargetPrices(inputs, settings, cancel), {}, {}};
    if (settings.Rules.tax == TaxRules::Of2014) {
        for (std::size_t i = 0; i < kTargetSearches.size(); ++i) {
            const TargetSearch& s = kTargetSearches[i];
            // A net gain is computed only where the search found a price. Its slot stays nullopt
            // otherwise.
            if (const std::optional<Money>& price = outcome.prices[i]) {
                outcome.netGains[i] = NetGain(settings.Rules, settings.*s.schedule, s.regime,
                                              inputs.quantity, inputs.buyPrice, *price);
            }
        }
        outcome.breakEvens = FindBreakEvens(inputs, settings, cancel);
    }
    return outcome;
}

std::size_t SearchIndex(bool mini, Regime regime) {
    for (std::size_t i = 0; i < kTargetSearches.size(); ++i) {
        const TargetSearch& s = kTargetSearches[i];
        // A search counts as mini only when its schedule member pointer is &ActiveSettings::MINI.
        // Every other search counts as the unit schedule.
        if ((s.schedule == &ActiveSettings::MINI) == mini && s.regime == regime) {
            return i;
        }
    }
    return 0;  // not reached: the table holds every pair
}

}  // namespace

Outcome OutcomeOf(const Request& r, const ActiveSettings& settings, const CancelToken* cancel) {
    // The TradeOutcome is only a placeholder. Each case of the switch replaces it.
    Outcome outcome{r, TradeOutcome{}};
    switch (r.calculation) {
        case Calculation::PurchaseCost:
            outcome.figures = Trade(r, settings, PurchaseFigures);
            break;
        case Calculation::GrossProceeds:
            outcome.figures = Trade(r, settings, SaleFigures);
            break;
        case Calculation::PriceForRate:
        case Calculation::PriceForAmount:
            outcome.figures = Target(*TargetInputsOf(r, settings), settings, cancel);
            break;
        case Calculation::CapitalGain:
            outcome.figures = CapitalGain(r, settings);
            break;
    }
    return outcome;
}

// The returned reference points into `outcome`, so it is valid only while that outcome lives.
const std::optional<Money>& FoundPrice(const TargetOutcome& outcome, bool mini, Regime regime) {
    return outcome.prices[SearchIndex(mini, regime)];
}

const std::optional<Money>& NetGainAtFound(const TargetOutcome& outcome, bool mini, Regime regime) {
    return outcome.netGains[SearchIndex(mini, regime)];
}

const std::optional<Money>& BreakEven(const TargetOutcome& outcome, bool mini, Regime regime) {
    return outcome.breakEvens[SearchIndex(mini, regime)];
}

}  // namespace tesuro
