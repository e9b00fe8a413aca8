// The level shape under the 2014 rules, and the period of its net gains.
//
// With a schedule rate R = m x 10^e (exact decimal, R >= 0, no fee table, not the flat mode)
// and a consumption tax rate c = n x 10^f >= 0, the figures of a sale of amount a >= 0
// (raw units) whose rate fee is inside the bounds are
//   fee(a) = trunc(a m 10^(e-6)) yen,   tax(a) = trunc(fee(a) n 10^(f-2)) yen,
//   gain(a) = a - 10000 (fee(a) + tax(a)) - purchase cost.
// Let the amounts step by D raw. If P steps make D P m 10^(e-6) = E and E n 10^(f-2) = E'
// whole numbers, then, every term being >= 0, trunc(x + E) = trunc(x) + E and so on:
//   gain(a + P D) = gain(a) + P D - 10000 (E + E') = gain(a) + P D (1 - R/100 (1 + c/100)),
// which is gain(a) exactly when R (100 + c) = 10000. The net gain is a function of the gain
// alone under the 2014 rules (a taxable account's tax, or NISA's none), so it repeats with
// period P too, and a target reached anywhere is reached within the first P candidates.
// The caller proves that no candidate of the stretch raises (the block bound's range checks).
#include "engine/target_search_level.h"

#include <numeric>

#include "engine/error.h"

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

}  // namespace

LevelPeriod::LevelPeriod(const TradeCharges& charges, Quantity quantity) : charges_(charges) {
    const FeeSchedule& s = charges.schedule();
    if (charges.rules().tax != TaxRules::Of2014 || s.Bands || s.Rate == kFlatRate || quantity < 1) {
        return;
    }
    try {
        rate_ = charges.FeeRate();
        consumptionTaxRate_ = charges.ConsumptionTaxRate();
    } catch (const Error&) {
        return;  // a rate that is not finite: every evaluation raises
    }
    const std::optional<Int128> r = Scaled(rate_), c = Scaled(consumptionTaxRate_);
    const Int128 one = PowerOfTen(-kLowestExponent);
    level_ = r && c && *r * (100 * one + *c) == 10000 * one * one;
}

std::optional<std::int64_t> LevelPeriod::Of(Int128 first, Int128 last, Int128 step,
                                            std::int64_t limit) const {
    if (!level_ || first < 0 || step <= 0 || last < first) {
        return std::nullopt;
    }
    const FeeSchedule& s = charges_.schedule();
    try {
        // The rate fee, non-decreasing in the amount, lies inside the bounds at both ends.
        const Money low = TruncatedPercent(Money::FromRaw(static_cast<std::int64_t>(first)), rate_);
        const Money high = TruncatedPercent(Money::FromRaw(static_cast<std::int64_t>(last)), rate_);
        if ((s.MinFee != kNoBound && s.MinFee > low) || (s.MaxFee != kNoBound && s.MaxFee < high)) {
            return std::nullopt;
        }
    } catch (const Error&) {
        return std::nullopt;
    }
    // The steps for a whole fee increment E = step m 10^(e-6), and E for them; then the
    // multiple of them for a whole tax increment E n 10^(f-2).
    Int128 period = 1;
    Int128 fee = step * rate_.mantissa;
    if (rate_.exponent < 6) {
        const std::int32_t d = 6 - rate_.exponent;
        period = WholeAfter(fee, d);
        fee /= PowerOfTen(d) / period;  // gcd(step m, 10^d) divides step m
    } else {
        fee *= PowerOfTen(rate_.exponent - 6);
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
