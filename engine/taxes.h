#pragma once

#include "engine/fees.h"

namespace tesuro {

// 申告税: 26 % of proceeds - cost when that gain is positive, else 0.
Money DeclaredTax(Money cost, Money proceeds);
// 源泉分離課税: 1.05 % of the sale amount, charged on every sale.
Money WithholdingTax(Quantity quantity, Money sellPrice);

}  // namespace tesuro
