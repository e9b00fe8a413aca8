#include "engine/fees.h"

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

Money Fee2003(const FeeSchedule& s, Money amount) {
    if (s.Rate == kFlatRate) {
        return s.MinFee == s.MaxFee ? s.MinFee : Money{};
    }
    return Clamp2003(s, Money::FromYen(RoundHalfEven(Raw(amount) * s.Rate / 100 / 10000)));
}

Money Fee2014(const FeeSchedule& s, Money amount) {
    if (s.Rate == kFlatRate) {
        return s.MinFee == s.MaxFee ? s.MinFee : Money{};
    }
    return Clamp2014(s, TruncatedPercent(amount, DecimalRateOf(s.Rate)));
}

}  // namespace

Money TradeAmount(Quantity quantity, Money price) {
    return RoundHalfEvenToMoney(static_cast<Extended>(quantity) * Raw(price));
}

TradeCharge ChargeOf(const TradingRules& rules, const FeeSchedule& schedule, Money amount) {
    const bool of2003 = rules.tax == TaxRules::Of2003;
    if (schedule.Bands) {
        const FeeTable& table = *schedule.Bands;
        const Money charge = of2003 ? TableFee2003(table, amount) : TableFee2014(table, amount);
        if (table.taxIncluded) {
            const IncludedCharge split = SplitTaxIncluded(
                charge, of2003 ? DecimalRate{5, 0} : DecimalRateOf(rules.consumptionTaxRate));
            return {split.fee, split.consumptionTax};
        }
        return {charge, ConsumptionTax(rules, charge)};
    }
    const Money fee = of2003 ? Fee2003(schedule, amount) : Fee2014(schedule, amount);
    return {fee, ConsumptionTax(rules, fee)};
}

Money Fee(const TradingRules& rules, const FeeSchedule& schedule, Money amount) {
    if (schedule.Bands) {
        return ChargeOf(rules, schedule, amount).fee;
    }
    return rules.tax == TaxRules::Of2003 ? Fee2003(schedule, amount) : Fee2014(schedule, amount);
}

Money ConsumptionTax(const TradingRules& rules, Money fee) {
    if (rules.tax == TaxRules::Of2014) {
        return TruncatedPercent(fee, DecimalRateOf(rules.consumptionTaxRate));
    }
    return Money::FromYen(RoundHalfEven(Raw(fee) * 5 / 100 / 10000));
}

}  // namespace tesuro
