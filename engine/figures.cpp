/*
 * Works out each trade's amount, commission, consumption tax and total, and a round trip's figures
 * under both capital-gains regimes. Trade charges one trade through ChargeOf, adding the charges
 * for a purchase and subtracting them for a sale. RoundTrip and NetGain hold one TradeCharges, ask
 * RegimeSchedule which schedule a regime pays, and redo the trades when it is a different object.
 */
#include "engine/figures.h"

#include "engine/tax_year.h"
#include "engine/taxes.h"

namespace tesuro {
namespace {

// Example: an amount of 100000 yen with a fee of 500 and a tax of 50 gives a purchase total of
// 100550 yen and a sale total of 99450.
TradeFigures Trade(const TradeCharges& charges, Quantity quantity, Money price, bool purchase) {
    TradeFigures f;
    f.amount = TradeAmount(quantity, price);
    const TradeCharge charge = ChargeOf(charges, f.amount);
    f.fee = charge.fee;
    f.consumptionTax = charge.consumptionTax;
    // Summed exactly and checked once: the total is the figure, so amount + fee may leave the
    // Money range where the total does not (a consumption tax of the other sign).
    const Int128 charged = Int128{f.fee.raw} + f.consumptionTax.raw;
    f.total = CheckedMoney(Int128{f.amount.raw} + (purchase ? charged : -charged));
    return f;
}

RegimeFigures WithTax(const TradeFigures& purchase, const TradeFigures& sale, Money gain,
                      Money tax) {
    RegimeFigures f;
    f.tax = tax;
    // Checked subtraction: a gain and tax whose difference leaves the Money range raises
    // InvalidFloatOperation.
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
        // The 2003 declared tax is taken from the two trade totals, not from the gain passed in.
        return WithTax(purchase, sale, gain, DeclaredTax(purchase.total, sale.total));
    }
    // The 2014 taxable-account tax comes from the gain at the 2014 rates; its parts are kept as
    // well as their sum.
    const GainsTax parts = GainsTaxOn(gain, kGainsTaxRates2014);
    RegimeFigures f = WithTax(purchase, sale, gain, parts.national + parts.local);
    f.nationalTax = parts.national;
    f.localTax = parts.local;
    return f;
}

// The second regime: the withholding tax, or since 2014 NISA's nothing.
RegimeFigures Withholding(const TradingRules& rules, const TradeFigures& purchase,
                          const TradeFigures& sale, Quantity sellQuantity, Money sellPrice,
                          Money gain) {
    // Under the 2014 rules this regime is NISA, taxed nothing, so its net gain is the gain itself.
    if (rules.tax == TaxRules::Of2014) {
        return WithTax(purchase, sale, gain, Money{});
    }
    // The 2003 withholding tax depends only on the sale's quantity and price, whatever the gain.
    return WithTax(purchase, sale, gain, WithholdingTax(sellQuantity, sellPrice));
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
    const FeeSchedule& second = RegimeSchedule(rules, schedule, Regime::Withholding);
    // RegimeSchedule returns either the schedule passed in or its own static one, so identity
    // tells whether the round trip's trades already hold this regime's charges; otherwise both
    // trades and their gain are worked out again.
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

Money NetGain(const TradeCharges& charges, Regime regime, Quantity quantity, Money buyPrice,
              Money sellPrice) {
    const TradingRules& rules = charges.rules();
    const FeeSchedule& paid = RegimeSchedule(rules, charges.schedule(), regime);
    // The recursion stops after one call: the new TradeCharges holds RegimeSchedule's static
    // schedule, which RegimeSchedule returns again, so the addresses then match.
    if (&paid != &charges.schedule()) {
        return NetGain(TradeCharges(rules, paid), regime, quantity, buyPrice, sellPrice);
    }
    const TradeFigures purchase = PurchaseFigures(charges, quantity, buyPrice);
    const TradeFigures sale = SaleFigures(charges, quantity, sellPrice);
    const Money gain = sale.total - purchase.total;
    return regime == Regime::Declared
               ? Declared(rules, purchase, sale, gain).netGain
               : Withholding(rules, purchase, sale, quantity, sellPrice, gain).netGain;
}

const FeeSchedule& RegimeSchedule(const TradingRules& rules, const FeeSchedule& schedule,
                                  Regime regime) {
    // Static so its address stays fixed for the identity checks; a 0 % rate with no bounds, not
    // the flat mode.
    static const FeeSchedule kNoCharge{.MaxFee = kNoBound, .MinFee = kNoBound, .Rate = 0.0};
    if (regime == Regime::Withholding && rules.tax == TaxRules::Of2014 &&
        !rules.nisaPaysCommission) {
        return kNoCharge;
    }
    return schedule;
}

}  // namespace tesuro
