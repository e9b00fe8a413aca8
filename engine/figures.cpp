#include "engine/figures.h"

#include "engine/taxes.h"

namespace tesuro {
namespace {

TradeFigures Trade(const FeeSchedule& schedule, Quantity quantity, Money price, bool purchase) {
    TradeFigures f;
    f.amount = TradeAmount(quantity, price);
    f.fee = Fee(schedule, f.amount);
    f.consumptionTax = ConsumptionTax(f.fee);
    f.total = purchase ? f.amount + f.fee + f.consumptionTax : f.amount - f.fee - f.consumptionTax;
    return f;
}

RegimeFigures Declared(const TradeFigures& purchase, const TradeFigures& sale, Money gain) {
    const Money tax = DeclaredTax(purchase.total, sale.total);
    return {tax, gain - tax};
}

RegimeFigures Withholding(Quantity sellQuantity, Money sellPrice, Money gain) {
    const Money tax = WithholdingTax(sellQuantity, sellPrice);
    return {tax, gain - tax};
}

}  // namespace

TradeFigures PurchaseFigures(const FeeSchedule& schedule, Quantity quantity, Money price) {
    return Trade(schedule, quantity, price, true);
}

TradeFigures SaleFigures(const FeeSchedule& schedule, Quantity quantity, Money price) {
    return Trade(schedule, quantity, price, false);
}

RoundTripFigures RoundTrip(const FeeSchedule& schedule, Quantity buyQuantity, Money buyPrice,
                           Quantity sellQuantity, Money sellPrice) {
    RoundTripFigures f;
    f.purchase = PurchaseFigures(schedule, buyQuantity, buyPrice);
    f.sale = SaleFigures(schedule, sellQuantity, sellPrice);
    f.gain = f.sale.total - f.purchase.total;
    f.declared = Declared(f.purchase, f.sale, f.gain);
    f.withholding = Withholding(sellQuantity, sellPrice, f.gain);
    return f;
}

Money NetGain(const FeeSchedule& schedule, Regime regime, Quantity quantity, Money buyPrice,
              Money sellPrice) {
    const TradeFigures purchase = PurchaseFigures(schedule, quantity, buyPrice);
    const TradeFigures sale = SaleFigures(schedule, quantity, sellPrice);
    const Money gain = sale.total - purchase.total;
    return regime == Regime::Declared ? Declared(purchase, sale, gain).netGain
                                      : Withholding(quantity, sellPrice, gain).netGain;
}

}  // namespace tesuro
