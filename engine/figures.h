#pragma once

#include "engine/fees.h"

namespace tesuro {

// The two capital-gains regimes: 申告税 on the gain, 源泉分離課税 on the sale amount.
enum class Regime { Declared, Withholding };

// Every figure of one trade, computed in one place for the reports and the search alike.
struct TradeFigures {
    Money amount;  // price x quantity
    Money fee;
    Money consumptionTax;
    Money total;  // purchase: amount + fee + tax; sale: amount - fee - tax
};

TradeFigures PurchaseFigures(const FeeSchedule& schedule, Quantity quantity, Money price);
TradeFigures SaleFigures(const FeeSchedule& schedule, Quantity quantity, Money price);

// One regime's capital-gains tax and the gain left after it.
struct RegimeFigures {
    Money tax;
    Money netGain;
};

// A purchase and a sale under one schedule, each trade charged on its own.
struct RoundTripFigures {
    TradeFigures purchase;
    TradeFigures sale;
    Money gain;  // sale proceeds - purchase cost, before the capital-gains tax
    RegimeFigures declared;
    RegimeFigures withholding;
};

RoundTripFigures RoundTrip(const FeeSchedule& schedule, Quantity buyQuantity, Money buyPrice,
                           Quantity sellQuantity, Money sellPrice);

// One regime of a round trip of the same quantity: what the target search evaluates for each
// candidate. The other regime is not computed, so its overflow cannot fail this one.
Money NetGain(const FeeSchedule& schedule, Regime regime, Quantity quantity, Money buyPrice,
              Money sellPrice);

inline Money PurchaseCost(const FeeSchedule& schedule, Quantity quantity, Money price) {
    return PurchaseFigures(schedule, quantity, price).total;
}
inline Money SaleProceeds(const FeeSchedule& schedule, Quantity quantity, Money price) {
    return SaleFigures(schedule, quantity, price).total;
}
inline Money NetGainDeclared(const FeeSchedule& schedule, Quantity buyQuantity, Money buyPrice,
                             Quantity sellQuantity, Money sellPrice) {
    return RoundTrip(schedule, buyQuantity, buyPrice, sellQuantity, sellPrice).declared.netGain;
}
inline Money NetGainWithholding(const FeeSchedule& schedule, Quantity buyQuantity, Money buyPrice,
                                Quantity sellQuantity, Money sellPrice) {
    return RoundTrip(schedule, buyQuantity, buyPrice, sellQuantity, sellPrice).withholding.netGain;
}

}  // namespace tesuro
