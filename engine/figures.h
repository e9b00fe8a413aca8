#pragma once

#include "engine/fees.h"

namespace tesuro {

// The two capital-gains regimes. Under the 2003 rules 申告税 on the gain and 源泉分離課税 on the
// sale amount; under the 2014 rules a taxable account (課税口座) and NISA, which is tax-free.
enum class Regime { Declared, Withholding };

// The schedule a regime's trades pay: the schedule itself, or under the 2014 rules without
// NISA commission (TradingRules::nisaPaysCommission false) a schedule charging nothing for
// NISA. Every figure of a regime and every search of one take their charges from it.
const FeeSchedule& RegimeSchedule(const TradingRules& rules, const FeeSchedule& schedule,
                                  Regime regime);

// Every figure of one trade, computed in one place for the reports and the search alike.
struct TradeFigures {
    Money amount;  // price x quantity
    Money fee;
    Money consumptionTax;
    Money total;  // purchase: amount + fee + tax; sale: amount - fee - tax
};

TradeFigures PurchaseFigures(const TradeCharges& charges, Quantity quantity, Money price);
TradeFigures SaleFigures(const TradeCharges& charges, Quantity quantity, Money price);

inline TradeFigures PurchaseFigures(const TradingRules& rules, const FeeSchedule& schedule,
                                    Quantity quantity, Money price) {
    return PurchaseFigures(TradeCharges(rules, schedule), quantity, price);
}
inline TradeFigures SaleFigures(const TradingRules& rules, const FeeSchedule& schedule,
                                Quantity quantity, Money price) {
    return SaleFigures(TradeCharges(rules, schedule), quantity, price);
}

// One regime's trades, its capital-gains tax and the gain left after it.
struct RegimeFigures {
    Money tax;
    Money netGain;
    // The regime's own purchase and sale: the round trip's, or NISA's without commission.
    TradeFigures purchase;
    TradeFigures sale;
    Money gain;  // before the capital-gains tax
    // A taxable account's tax in its parts (15.315 % national, 5 % local); 0 otherwise.
    Money nationalTax;
    Money localTax;
};

// A purchase and a sale under one schedule, each trade charged on its own.
struct RoundTripFigures {
    TradeFigures purchase;  // charged by the schedule
    TradeFigures sale;
    Money gain;  // sale proceeds - purchase cost, before the capital-gains tax
    RegimeFigures declared;
    RegimeFigures withholding;
};

RoundTripFigures RoundTrip(const TradingRules& rules, const FeeSchedule& schedule,
                           Quantity buyQuantity, Money buyPrice, Quantity sellQuantity,
                           Money sellPrice);

// One regime of a round trip of the same quantity: what the target search evaluates for each
// candidate. The other regime is not computed, so its overflow cannot fail this one.
Money NetGain(const TradeCharges& charges, Regime regime, Quantity quantity, Money buyPrice,
              Money sellPrice);

inline Money NetGain(const TradingRules& rules, const FeeSchedule& schedule, Regime regime,
                     Quantity quantity, Money buyPrice, Money sellPrice) {
    return NetGain(TradeCharges(rules, schedule), regime, quantity, buyPrice, sellPrice);
}

inline Money PurchaseCost(const TradingRules& rules, const FeeSchedule& schedule, Quantity quantity,
                          Money price) {
    return PurchaseFigures(rules, schedule, quantity, price).total;
}
inline Money SaleProceeds(const TradingRules& rules, const FeeSchedule& schedule, Quantity quantity,
                          Money price) {
    return SaleFigures(rules, schedule, quantity, price).total;
}

}  // namespace tesuro
