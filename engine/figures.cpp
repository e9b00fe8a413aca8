#include "engine/figures.h"

#include "engine/taxes.h"

namespace tesuro {
namespace {

TradeFigures Trade(const TradeCharges& charges, Quantity quantity, Money price, bool purchase) {
    TradeFigures f;
    f.amount = TradeAmount(quantity, price);
    f.fee = Fee(charges, f.amount);
    f.consumptionTax = ConsumptionTax(charges, f.fee);
    // Summed exactly and checked once: the total is the figure, so amount + fee may leave the
    // Money range where the total does not (a consumption tax of the other sign).
    const Int128 charged = Int128{f.fee.raw} + f.consumptionTax.raw;
    f.total = CheckedMoney(Int128{f.amount.raw} + (purchase ? charged : -charged));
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

TradeFigures PurchaseFigures(const TradeCharges& charges, Quantity quantity, Money price) {
    return Trade(charges, quantity, price, true);
}

TradeFigures SaleFigures(const TradeCharges& charges, Quantity quantity, Money price) {
    return Trade(charges, quantity, price, false);
}

RoundTripFigures RoundTrip(const TradingRules& rules, const FeeSchedule& schedule,
                           Quantity buyQuantity, Money buyPrice, Quantity sellQuantity,
                           Money sellPrice) {
    const TradeCharges charges(rules, schedule);
    RoundTripFigures f;
    f.purchase = PurchaseFigures(charges, buyQuantity, buyPrice);
    f.sale = SaleFigures(charges, sellQuantity, sellPrice);
    f.gain = f.sale.total - f.purchase.total;
    f.declared = Declared(rules, f.purchase, f.sale, f.gain);
    f.withholding = Withholding(rules, sellQuantity, sellPrice, f.gain);
    return f;
}

Money NetGain(const TradeCharges& charges, Regime regime, Quantity quantity, Money buyPrice,
              Money sellPrice) {
    const TradingRules& rules = charges.rules();
    const TradeFigures purchase = PurchaseFigures(charges, quantity, buyPrice);
    const TradeFigures sale = SaleFigures(charges, quantity, sellPrice);
    const Money gain = sale.total - purchase.total;
    return regime == Regime::Declared ? Declared(rules, purchase, sale, gain).netGain
                                      : Withholding(rules, quantity, sellPrice, gain).netGain;
}

}  // namespace tesuro
