#pragma once

#include <cstdint>

#include <optional>

#include "engine/fee_table.h"
#include "engine/money.h"
#include "engine/trading_rules.h"

namespace tesuro {

// A share count.
using Quantity = std::int32_t;

// One commission schedule. A bound of -1 yen means none; a rate of exactly -1.0 selects
// the flat mode, which charges MinFee when MinFee equals MaxFee and nothing otherwise; the
// bounds clamp the rate's fee. A fee table, when set, is the whole plan: it charges in place
// of the rate, the bounds and the flat mode, with its own minimum and maximum.
struct FeeSchedule {
    Money MaxFee;
    Money MinFee;
    double Rate = 0.0;  // percent of the trade amount
    std::optional<FeeTable> Bands = std::nullopt;

    bool operator==(const FeeSchedule&) const = default;
};

inline constexpr double kFlatRate = -1.0;

// price x quantity, the amount a trade is charged on.
Money TradeAmount(Quantity quantity, Money price);

// What one trade is charged: the commission and the consumption tax on it.
struct TradeCharge {
    Money fee;
    Money consumptionTax;
};
// The charge of one trade of the given amount. A tax-included table's charge is split at the
// consumption-tax rate in force (the chosen rate under the 2014 rules, 5 % under the 2003
// rules, SplitTaxIncluded); every other fee bears ConsumptionTax on top.
TradeCharge ChargeOf(const TradingRules& rules, const FeeSchedule& schedule, Money amount);
// The commission part of ChargeOf.
Money Fee(const TradingRules& rules, const FeeSchedule& schedule, Money amount);
// The consumption tax on a tax-excluded commission, in whole yen: 5 % rounded to even under
// the 2003 rules, the rate truncated under the 2014 rules.
Money ConsumptionTax(const TradingRules& rules, Money fee);

// The same under the 2003 rules.
inline Money Fee(const FeeSchedule& schedule, Money amount) {
    return Fee(kRules2003, schedule, amount);
}
inline Money ConsumptionTax(Money fee) {
    return ConsumptionTax(kRules2003, fee);
}

}  // namespace tesuro
