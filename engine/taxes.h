#pragma once

#include "engine/fees.h"

namespace tesuro {

// 申告税: 26 % of proceeds - cost when that gain is positive, else 0.
Money DeclaredTax(Money cost, Money proceeds);
// 源泉分離課税: 1.05 % of the sale amount, charged on every sale.
Money WithholdingTax(Quantity quantity, Money sellPrice);

// Since 2014, a taxable account's gain: GainsTaxOn at the 2014 rules' rates (15.315 % national
// tax with the reconstruction surtax, 5 % local tax), the two parts added.
Money TaxableAccountTax(Money gain);

}  // namespace tesuro
