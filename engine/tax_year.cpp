/*
 * Computes the gains tax in two parts, each truncated on its own; a gain at or below 0 gives zero.
 * The whole-yen form converts to Money, calls the Money form, and divides each part's raw value
 * back to yen.
 */
#include "engine/tax_year.h"

namespace tesuro {

GainsTax GainsTaxOn(Money gain, const GainsTaxRates& rates) {
    if (gain.raw <= 0) {
        return {};
    }
    return {TruncatedPercent(gain, rates.national), TruncatedPercent(gain, rates.local)};
}

TaxParts GainsTaxOn(std::int64_t amountYen, const GainsTaxRates& rates) {
    if (amountYen <= 0) {
        return {};
    }
    const GainsTax tax = GainsTaxOn(Money::FromYen(amountYen), rates);
    return {tax.national.raw / Money::kRawPerYen, tax.local.raw / Money::kRawPerYen};
}

}  // namespace tesuro
