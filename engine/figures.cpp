#include "engine/figures.h"

#include "engine/taxes.h"

namespace tesuro {
namespace {

TradeFigures Trade(const TradingRules& rules, const FeeSchedule& schedule, Quantity quantity,
                   Money price, bool purchase) {
    TradeFigures f;
    f.amount = TradeAmount(quantity, price);
    f.fee = Fee(rules, schedule, f.amount);
    f.consumptionTax = ConsumptionTax(rules, f.fee);
    f.total = purchase ? f.amount + f.fee + f.consumptionTax : f.amount - f.fee - f.consumptionTax;
    return f;
}

// The first regime: the declared tax, or since 2014 a taxable account's.
RegimeFigures Declared(const TradingRules& rules, const TradeFigures& purchase,
                       const TradeFigures& sale, Money gain) {
    const Money tax = rules.tax == TaxRules::Of2003 ? DeclaredTax(purchase.total, sale.total)
                                                    : TaxableAccountTax(gain);
    return {tax, gain - tax};
}

// The second regime: the withholding tax, or since 2014 NISA's nothing.
RegimeFigures Withholding(const TradingRules& rules, Quantity sellQuantity, Money sellPrice,
                          Money gain) {
    if (rules.tax == TaxRules::Of2014) {
        return {Money{}, gain};
    }
    const Money tax = WithholdingTax(sellQuantity, sellPrice);
    return {tax, gain - tax};
}

}  // namespace

TradeFigures PurchaseFigures(const TradingRules& rules, const FeeSchedule& schedule,
                             Quantity quantity, Money price) {
    return Trade(rules, schedule, quantity, price, true);
}

TradeFigures SaleFigures(const TradingRules& rules, const FeeSchedule& schedule, Quantity quantity,
                         Money price) {
    return Trade(rules, schedule, quantity, price, false);
}

RoundTripFigures RoundTrip(const TradingRules& rules, const FeeSchedule& schedule,
                           Quantity buyQuantity, Money buyPrice, Quantity sellQuantity,
                           Money sellPrice) {
    RoundTripFigures f;
    f.purchase = PurchaseFigures(rules, schedule, buyQuantity, buyPrice);
    f.sale = SaleFigures(rules, schedule, sellQuantity, sellPrice);
    f.gain = f.sale.total - f.purchase.total;
    f.declared = Declared(rules, f.purchase, f.sale, f.gain);
    f.withholding = Withholding(rules, sellQuantity, sellPrice, f.gain);
    return f;
}

Money NetGain(const TradingRules& rules, const FeeSchedule& schedule, Regime regime,
              Quantity quantity, Money buyPrice, Money sellPrice) {
    const TradeFigures purchase = PurchaseFigures(rules, schedule, quantity, buyPrice);
    const TradeFigures sale = SaleFigures(rules, schedule, quantity, sellPrice);
    const Money gain = sale.total - purchase.total;
    return regime == Regime::Declared ? Declared(rules, purchase, sale, gain).netGain
                                      : Withholding(rules, quantity, sellPrice, gain).netGain;
}

}  // namespace tesuro
