#pragma once

#include "engine/tick_grid.h"

namespace tesuro {

// Which market's rules the figures follow. The 2003 rules: extended-precision arithmetic with
// ties to even, 5 % consumption tax, 26 % declared tax and 1.05 % withholding tax. The 2014
// rules: exact decimal arithmetic truncating every fraction of a yen, the consumption tax at
// its rate, 20.315 % on a taxable account's gain (15.315 % national, 5 % local) and none in NISA.
enum class TaxRules { Of2003, Of2014 };

struct TradingRules {
    TaxRules tax = TaxRules::Of2003;
    double consumptionTaxRate = 10.0;  // percent; used under the 2014 rules only
    TickGrid tick = TickGrid::OneYen;  // the prices a target search tries
    bool nisaPaysCommission = true;    // false: under the 2014 rules NISA trades pay nothing

    bool operator==(const TradingRules&) const = default;
};

// The rules every figure followed before there was a choice.
inline constexpr TradingRules kRules2003{};

}  // namespace tesuro
