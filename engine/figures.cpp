#include "engine/figures.h"

#include "engine/taxes.h"

namespace tesuro {
namespace {

TradeFigures Trade(const TradingRules& rules, const FeeSchedule& schedule, Quantity quantity,
                   Money price, bool purchase) {
    TradeFigures f;
    f.amount = TradeAmount(quantity, price);
    const TradeCharge charge = ChargeOf(rules, schedule, f.amount);
    f.fee = charge.fee;
    f.consumptionTax = charge.consumptionTax;
    f.total = purchase ? f.amount + f.fee + f.consumptionTax : f.amount - f.fee - f.consumptionTax;
    return f;
}

RegimeFigures WithTax(const TradeFigures& purchase, const TradeFigures& sale, Money gain,
                      Money tax) {
    RegimeFigures f;
    f.tax = tax;
    f.netGain = gain - tax;
    f.purchase = purchase;
    f.sale = sale;
    f.gain = gain;
    return f;
}

// The first regime: the declared tax, or since 2014 a taxable account's.
RegimeFigures Declared(const TradingRules& rules, const TradeFigures& purchase,
                       const TradeFigures& sale, Money gain) {
    if (rules.tax == TaxRules::Of2003) {
        return WithTax(purchase, sale, gain, DeclaredTax(purchase.total, sale.total));
    }
    const TaxableAccountTaxes parts = TaxableAccountTaxParts(gain);
    RegimeFigures f = WithTax(purchase, sale, gain, parts.national + parts.local);
    f.nationalTax = parts.national;
    f.localTax = parts.local;
    return f;
}

// The second regime: the withholding tax, or since 2014 NISA's nothing.
RegimeFigures Withholding(const TradingRules& rules, const TradeFigures& purchase,
                          const TradeFigures& sale, Quantity sellQuantity, Money sellPrice,
                          Money gain) {
    if (rules.tax == TaxRules::Of2014) {
        return WithTax(purchase, sale, gain, Money{});
    }
    return WithTax(purchase, sale, gain, WithholdingTax(sellQuantity, sellPrice));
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
    const FeeSchedule& second = RegimeSchedule(rules, schedule, Regime::Withholding);
    if (&second == &schedule) {
        f.withholding = Withholding(rules, f.purchase, f.sale, sellQuantity, sellPrice, f.gain);
    } else {
        const TradeFigures purchase = PurchaseFigures(rules, second, buyQuantity, buyPrice);
        const TradeFigures sale = SaleFigures(rules, second, sellQuantity, sellPrice);
        f.withholding = Withholding(rules, purchase, sale, sellQuantity, sellPrice,
                                    sale.total - purchase.total);
    }
    return f;
}

Money NetGain(const TradingRules& rules, const FeeSchedule& schedule, Regime regime,
              Quantity quantity, Money buyPrice, Money sellPrice) {
    const FeeSchedule& paid = RegimeSchedule(rules, schedule, regime);
    const TradeFigures purchase = PurchaseFigures(rules, paid, quantity, buyPrice);
    const TradeFigures sale = SaleFigures(rules, paid, quantity, sellPrice);
    const Money gain = sale.total - purchase.total;
    return regime == Regime::Declared
               ? Declared(rules, purchase, sale, gain).netGain
               : Withholding(rules, purchase, sale, quantity, sellPrice, gain).netGain;
}

const FeeSchedule& RegimeSchedule(const TradingRules& rules, const FeeSchedule& schedule,
                                  Regime regime) {
    static const FeeSchedule kNoCharge{.MaxFee = kNoBound, .MinFee = kNoBound, .Rate = 0.0};
    if (regime == Regime::Withholding && rules.tax == TaxRules::Of2014 &&
        !rules.nisaPaysCommission) {
        return kNoCharge;
    }
    return schedule;
}

}  // namespace tesuro
