// The level shape under the 2014 rules, and the period of its net gains.
//
// With a rate R = m x 10^e >= 0 (exact decimal: the schedule's, or on one band of a fee table
// its row's, with the row's fixed part F) and a consumption tax rate c = n x 10^f >= 0, the
// figures of a sale of amount a >= 0 (raw units) whose charge is inside the bounds are
//   fee(a) = trunc(a m 10^(e-6)) + F yen,   tax(a) = trunc(fee(a) n 10^(f-2)) yen,
//   gain(a) = a - 10000 (fee(a) + tax(a)) - purchase cost.
// Let the amounts step by D raw. If P steps make D P m 10^(e-6) = E and E n 10^(f-2) = E'
// whole numbers, then trunc(x + E) = trunc(x) + E wherever x and x + E have one sign (a m >= 0;
// the charge keeps one sign over the stretch, and so does its tax), and so on:
//   gain(a + P D) = gain(a) + P D - 10000 (E + E') = gain(a) + P D (1 - R/100 (1 + c/100)),
// which is gain(a) exactly when R (100 + c) = 10000. The net gain is a function of the gain
// alone under the 2014 rules (a taxable account's tax, or NISA's none), so it repeats with
// period P too, and a target reached anywhere is reached within the first P candidates.
// The caller proves that no candidate of the stretch raises (the block bound's range checks).
#include "engine/target_search_level.h"

#include "engine/error.h"
#include "engine/fee_table.h"

namespace tesuro {
namespace {

// The decimal exponents handled: R x 10^15 and c x 10^15 are whole and R (100 + c) fits in
// 128 bits for rates up to 10^4 %.
constexpr std::int32_t kLowestExponent = -15;
constexpr Int128 kRateLimit = 10000;  // percent

Int128 PowerOfTen(std::int32_t n) {
    Int128 p = 1;
    for (std::int32_t i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// The rate x 10^15 as a whole number, or nullopt outside 0 … 10^4 % or the exponents handled.
std::optional<Int128> Scaled(DecimalRate r) {
    if (r.mantissa < 0 || r.exponent < kLowestExponent || r.exponent > 4) {
        return r.mantissa == 0 ? std::optional<Int128>(0) : std::nullopt;
    }
    const Int128 scaled = Int128{r.mantissa} * PowerOfTen(r.exponent - kLowestExponent);
    return scaled <= kRateLimit * PowerOfTen(-kLowestExponent) ? std::optional(scaled)
                                                               : std::nullopt;
}

Int128 Gcd(Int128 a, Int128 b) {
    while (b != 0) {
        const Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// The least k >= 1 making x k 10^-d whole (d >= 0): 10^d / gcd(x, 10^d).
Int128 WholeAfter(Int128 x, std::int32_t d) {
    const Int128 unit = PowerOfTen(d);
    return unit / Gcd(x % unit, unit);
}

// Whether R (100 + c) = 10000 exactly.
bool Level(DecimalRate rate, DecimalRate consumptionTaxRate) {
    const std::optional<Int128> r = Scaled(rate), c = Scaled(consumptionTaxRate);
    const Int128 one = PowerOfTen(-kLowestExponent);
    return r && c && *r * (100 * one + *c) == 10000 * one * one;
}

}  // namespace

LevelPeriod::LevelPeriod(const TradeCharges& charges, Quantity quantity) : charges_(charges) {
    if (charges.rules().tax != TaxRules::Of2014 || quantity < 1) {
        return;
    }
    try {
        consumptionTaxRate_ = charges.ConsumptionTaxRate();
    } catch (const Error&) {
        return;  // a rate that is not finite: every evaluation raises
    }
    // Only a schedule with a level rate somewhere is looked at further. A tax-included
    // table's consumption tax is what is left of its charge, not the rate's share of a fee, so
    // its net gains do not repeat with this period.
    const FeeSchedule& s = charges.schedule();
    if (s.Bands && s.Bands->taxIncluded) {
        return;
    }
    if (s.Bands) {
        for (const FeeRow& row : s.Bands->rows) {
            applies_ = applies_ || (row.form != ChargeForm::Fixed &&
                                    Level(row.decimalRate, consumptionTaxRate_));
        }
    } else if (s.Rate != kFlatRate) {
        try {
            applies_ = Level(charges.FeeRate(), consumptionTaxRate_);
        } catch (const Error&) {
        }
    }
}

std::optional<LevelPeriod::Charge> LevelPeriod::ChargeOver(Int128 first, Int128 last) const {
    const FeeSchedule& s = charges_.schedule();
    if (!s.Bands) {
        if (s.Rate == kFlatRate) {
            return std::nullopt;
        }
        try {
            return Charge{charges_.FeeRate(), Money{}};
        } catch (const Error&) {
            return std::nullopt;
        }
    }
    // One band of a rate row: the same row at both ends, and not the step band above it.
    const FeeBand low = FeeBandAt(*s.Bands, Money::FromRaw(static_cast<std::int64_t>(first)));
    const FeeBand high = FeeBandAt(*s.Bands, Money::FromRaw(static_cast<std::int64_t>(last)));
    if (low.row != high.row || low.form == ChargeForm::Fixed || high.form == ChargeForm::Fixed) {
        return std::nullopt;
    }
    const FeeRow& row = s.Bands->rows[low.row];
    return Charge{row.decimalRate, row.form == ChargeForm::RateAndFixed ? row.fixed : Money{}};
}

std::optional<std::int64_t> LevelPeriod::Of(Int128 first, Int128 last, Int128 step,
                                            std::int64_t limit) const {
    if (!applies_ || first < 0 || step <= 0 || last < first) {
        return std::nullopt;
    }
    const std::optional<Charge> charge = ChargeOver(first, last);
    if (!charge || !Level(charge->rate, consumptionTaxRate_)) {
        return std::nullopt;
    }
    const DecimalRate rate = charge->rate;
    const FeeSchedule& s = charges_.schedule();
    try {
        // The charge, non-decreasing in the amount, keeps one sign and lies inside the bounds.
        const Money low = TruncatedPercent(Money::FromRaw(static_cast<std::int64_t>(first)), rate) +
                          charge->fixed;
        const Money high =
            TruncatedPercent(Money::FromRaw(static_cast<std::int64_t>(last)), rate) + charge->fixed;
        // A table clamps by its own minimum and maximum, a rate by the schedule's bounds.
        bool raised = false;
        bool lowered = false;
        if (s.Bands) {
            raised = s.Bands->minCharge.has_value() && s.Bands->minCharge.value() > low;
            lowered = s.Bands->maxCharge.has_value() && s.Bands->maxCharge.value() < high;
        } else {
            raised = s.MinFee != kNoBound && s.MinFee > low;
            lowered = s.MaxFee != kNoBound && s.MaxFee < high;
        }
        if ((low.raw < 0 && high.raw > 0) || raised || lowered) {
            return std::nullopt;
        }
    } catch (const Error&) {
        return std::nullopt;
    }
    // The steps for a whole fee increment E = step m 10^(e-6), and E for them; then the
    // multiple of them for a whole tax increment E n 10^(f-2).
    Int128 period = 1;
    Int128 fee = step * rate.mantissa;
    if (rate.exponent < 6) {
        const std::int32_t d = 6 - rate.exponent;
        period = WholeAfter(fee, d);
        fee /= PowerOfTen(d) / period;  // gcd(step m, 10^d) divides step m
    } else {
        fee *= PowerOfTen(rate.exponent - 6);
    }
    if (consumptionTaxRate_.exponent < 2 && consumptionTaxRate_.mantissa != 0) {
        const std::int32_t d = 2 - consumptionTaxRate_.exponent;
        const Int128 unit = PowerOfTen(d);
        period *= WholeAfter((fee % unit) * (consumptionTaxRate_.mantissa % unit) % unit, d);
    }
    if (period > limit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(period);
}

}  // namespace tesuro
