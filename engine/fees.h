#pragma once

#include <cstdint>

#include <optional>

#include "engine/fee_table.h"
#include "engine/money.h"
#include "engine/quantity.h"
#include "engine/trading_rules.h"

namespace tesuro {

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

// A schedule under the rules, with the exact decimal forms the 2014 rules read the schedule's
// rate and the consumption tax rate in worked out once: a computation of many figures under
// one schedule (a target search) holds one instead of converting both rates at every figure.
// It refers to the rules and the schedule it is made from, which must outlive it.
class TradeCharges {
  public:
    TradeCharges(const TradingRules& rules, const FeeSchedule& schedule);

    const TradingRules& rules() const { return rules_; }
    const FeeSchedule& schedule() const { return schedule_; }
    // DecimalRateOf the schedule's rate and of the consumption tax rate, raising as it does.
    DecimalRate FeeRate() const { return feeRate_.Get(); }
    DecimalRate ConsumptionTaxRate() const { return consumptionTaxRate_.Get(); }

  private:
    const TradingRules& rules_;
    const FeeSchedule& schedule_;
    CachedDecimalRate feeRate_;
    CachedDecimalRate consumptionTaxRate_;
};

// The fee table that charges as the schedule does under the 2014 rules: its own table, or its
// rate between its bounds ("min:F;*:R%;max:F"), or the flat mode's fee as a fixed charge;
// nullopt for a schedule whose fee would be below 0 (the flat mode without bounds).
std::optional<FeeTable> PlanOfSchedule(const FeeSchedule& schedule);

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
TradeCharge ChargeOf(const TradeCharges& charges, Money amount);
// The charge of a fee table under the 2014 rules at the consumption tax rate (percent): a
// tax-included table's charge split by SplitTaxIncluded, any other bearing the rate truncated.
// ChargeOf charges a table this way under the 2014 rules; the journal and the planned sale at
// the rate of the trade date (PlanChargeOn).
TradeCharge TableCharge2014(const FeeTable& table, DecimalRate consumptionTaxRate, Money amount);
// The commission part of ChargeOf.
Money Fee(const TradeCharges& charges, Money amount);
// The consumption tax on a tax-excluded commission, in whole yen: 5 % rounded to even under
// the 2003 rules, the rate truncated under the 2014 rules.
Money ConsumptionTax(const TradeCharges& charges, Money fee);

// The same, converting the rates for this one figure.
inline TradeCharge ChargeOf(const TradingRules& rules, const FeeSchedule& schedule, Money amount) {
    return ChargeOf(TradeCharges(rules, schedule), amount);
}
inline Money Fee(const TradingRules& rules, const FeeSchedule& schedule, Money amount) {
    return Fee(TradeCharges(rules, schedule), amount);
}
Money ConsumptionTax(const TradingRules& rules, Money fee);

}  // namespace tesuro
