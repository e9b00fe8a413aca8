#pragma once

#include "engine/fees.h"

namespace tesuro {

// 申告税: 26 % of proceeds - cost when that gain is positive, else 0.
Money DeclaredTax(Money cost, Money proceeds);
// 源泉分離課税: 1.05 % of the sale amount, charged on every sale.
Money WithholdingTax(Quantity quantity, Money sellPrice);

// Since 2014, a taxable account's gain: 15.315 % national tax (with the reconstruction
// surtax) and 5 % local tax, each truncated to the yen, when the gain is above 0, else 0.
Money TaxableAccountTax(Money gain);
// The same in its two parts; TaxableAccountTax is their sum.
struct TaxableAccountTaxes {
    Money national;
    Money local;
};
TaxableAccountTaxes TaxableAccountTaxParts(Money gain);

}  // namespace tesuro
