#include "engine/taxes.h"

#include "engine/tax_year.h"

namespace tesuro {

Money DeclaredTax(Money cost, Money proceeds) {
    const Money gain = proceeds - cost;
    if (gain.raw <= 0) {
        return Money{};
    }
    return PercentToYen2003(gain, 26);
}

Money WithholdingTax(Quantity quantity, Money sellPrice) {
    // 1.05L is the extended value nearest 1.05, slightly below it: a decimal half yen
    // rounds down unless the product lands back on the half.
    return Money::FromYen(
        RoundHalfEven(static_cast<Extended>(quantity) * Raw(sellPrice) * 1.05L / 100 / 10000));
}

Money TaxableAccountTax(Money gain) {
    const GainsTax parts = GainsTaxOn(gain, kGainsTaxRates2014);
    return parts.national + parts.local;
}

}  // namespace tesuro
