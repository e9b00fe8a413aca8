#pragma once

#include "engine/fees.h"

namespace tesuro {

// 申告税: 26 % of proceeds - cost when that gain is positive, else 0.
Money DeclaredTax(Money cost, Money proceeds);
// 源泉分離課税: 1.05 % of the sale amount, charged on every sale.
Money WithholdingTax(Quantity quantity, Money sellPrice);

// The gain of a round trip after each regime's tax. Each fee is computed on its own trade.
Money NetGainDeclared(const FeeSchedule& schedule, Quantity buyQuantity, Money buyPrice,
                      Quantity sellQuantity, Money sellPrice);
Money NetGainWithholding(const FeeSchedule& schedule, Quantity buyQuantity, Money buyPrice,
                         Quantity sellQuantity, Money sellPrice);

}  // namespace tesuro
