#include "engine/fees.h"

#include "engine/rules_in_force.h"

namespace tesuro {
namespace {

// The fee bounds are compared as binary64 yen values, and the winner comes back to Money
// through that binary64 value, so a bound or fee beyond 2^53 ten-thousandths loses digits.
double YenAsDouble(Money m) {
    return static_cast<double>(Raw(m) / 10000);
}

Money MoneyFromYenDouble(double yen) {
    return RoundHalfEvenToMoney(static_cast<Extended>(yen) * 10000);
}

// The bounds under the 2003 rules: compared as binary64 yen values, minimum first, so when
// MinFee exceeds MaxFee the maximum wins.
Money Clamp2003(const FeeSchedule& s, Money fee) {
    if (s.MinFee != kNoBound) {
        const double lo = YenAsDouble(s.MinFee);
        const double y = YenAsDouble(fee);
        fee = MoneyFromYenDouble(lo > y ? lo : y);
    }
    if (s.MaxFee != kNoBound) {
        const double hi = YenAsDouble(s.MaxFee);
        const double y = YenAsDouble(fee);
        fee = MoneyFromYenDouble(hi < y ? hi : y);
    }
    return fee;
}

// The bounds under the 2014 rules: the same order, compared exactly.
Money Clamp2014(const FeeSchedule& s, Money fee) {
    if (s.MinFee != kNoBound && s.MinFee > fee) {
        fee = s.MinFee;
    }
    if (s.MaxFee != kNoBound && s.MaxFee < fee) {
        fee = s.MaxFee;
    }
    return fee;
}

// The fee of the schedule's rate, bounds and flat mode; a table is charged by ChargeOf.
Money Fee2003(const FeeSchedule& s, Money amount) {
    if (s.Rate == kFlatRate) {
        return s.MinFee == s.MaxFee ? s.MinFee : Money{};
    }
    return Clamp2003(s, PercentToYen2003(amount, s.Rate));
}

// Whether the 2014 rules read the schedule's rate: not for a fee table or the flat mode.
bool ChargesByRate(const FeeSchedule& s) {
    return !s.Bands && s.Rate != kFlatRate;
}

Money Fee2014(const TradeCharges& c, Money amount) {
    const FeeSchedule& s = c.schedule();
    if (s.Rate == kFlatRate) {
        return s.MinFee == s.MaxFee ? s.MinFee : Money{};
    }
    return Clamp2014(s, TruncatedPercent(amount, c.FeeRate()));
}

// Charges nothing and has no rate to convert: the schedule of a consumption tax on its own.
constinit const FeeSchedule kNoCharge{.MaxFee = kNoBound, .MinFee = kNoBound, .Rate = kFlatRate};

}  // namespace

TradeCharges::TradeCharges(const TradingRules& rules, const FeeSchedule& schedule)
    : rules_(rules), schedule_(schedule) {
    if (rules.tax == TaxRules::Of2014) {
        if (ChargesByRate(schedule)) {
            feeRate_ = CachedDecimalRate(schedule.Rate);
        }
        consumptionTaxRate_ = CachedDecimalRate(rules.consumptionTaxRate);
    }
}

std::optional<FeeTable> PlanOfSchedule(const FeeSchedule& s) {
    if (s.Bands) {
        return s.Bands;
    }
    FeeTable table;
    FeeRow row;
    if (s.Rate == kFlatRate) {
        row.fixed = s.MinFee == s.MaxFee ? s.MinFee : Money{};
        if (row.fixed.raw < 0) {
            return std::nullopt;
        }
    } else {
        row.form = ChargeForm::Rate;
        row.rate = s.Rate;
        row.decimalRate = DecimalRateOf(s.Rate);
        if (s.MinFee != kNoBound) {
            table.minCharge = s.MinFee;
        }
        if (s.MaxFee != kNoBound) {
            table.maxCharge = s.MaxFee;
        }
    }
    table.rows.push_back(row);
    return table;
}

Money TradeAmount(Quantity quantity, Money price) {
    return RoundHalfEvenToMoney(static_cast<Extended>(quantity) * Raw(price));
}

TradeCharge TableCharge2014(const FeeTable& table, DecimalRate consumptionTaxRate, Money amount) {
    const Money charge = TableFee2014(table, amount);
    if (table.taxIncluded) {
        const IncludedCharge split = SplitTaxIncluded(charge, consumptionTaxRate);
        return {split.fee, split.consumptionTax};
    }
    return {charge, TruncatedPercent(charge, consumptionTaxRate)};
}

TradeCharge ChargeOf(const TradeCharges& charges, Money amount) {
    const bool of2003 = charges.rules().tax == TaxRules::Of2003;
    const FeeSchedule& schedule = charges.schedule();
    if (schedule.Bands) {
        // A table is the whole plan: its own minimum and maximum, no bounds of the schedule.
        const FeeTable& table = *schedule.Bands;
        if (!of2003) {
            return TableCharge2014(table, charges.ConsumptionTaxRate(), amount);
        }
        const Money charge = TableFee2003(table, amount);
        if (table.taxIncluded) {
            const IncludedCharge split = SplitTaxIncluded(charge, kConsumptionTax2003);
            return {split.fee, split.consumptionTax};
        }
        return {charge, ConsumptionTax(charges, charge)};
    }
    const Money fee = of2003 ? Fee2003(schedule, amount) : Fee2014(charges, amount);
    return {fee, ConsumptionTax(charges, fee)};
}

Money Fee(const TradeCharges& charges, Money amount) {
    if (charges.schedule().Bands) {
        return ChargeOf(charges, amount).fee;
    }
    return charges.rules().tax == TaxRules::Of2003 ? Fee2003(charges.schedule(), amount)
                                                   : Fee2014(charges, amount);
}

Money ConsumptionTax(const TradeCharges& charges, Money fee) {
    if (charges.rules().tax == TaxRules::Of2014) {
        return TruncatedPercent(fee, charges.ConsumptionTaxRate());
    }
    return PercentToYen2003(fee, 5);
}

Money ConsumptionTax(const TradingRules& rules, Money fee) {
    return ConsumptionTax(TradeCharges(rules, kNoCharge), fee);
}

}  // namespace tesuro
