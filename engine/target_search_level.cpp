// The level shapes under both rule sets, and the period of their net gains.
//
// Over a stretch of candidates whose amounts a = first, first + D, … step evenly and lie in
// one band of the charge (one rate row or the step row of a table, or the schedule's rate,
// with no bound clamping), the fee is shown to grow by an exact E raw every P candidates:
// - a step row "+S:F": ceil((a - upper) / S) steps of F, so P = S / gcd(S, D), E = P D / S x F;
// - a rate: its whole-yen fee equals a fixed rounding of a x p / q for a convergent p / q of
//   the rate's fee per raw unit of amount (RateConvergents2003/2014 prove for which amounts),
//   and such a rounding grows by p every q of amount: P = q / gcd(q, D), E = P D p / q yen.
// The consumption tax then grows by an exact E' once E is a multiple that makes it whole:
// under the 2003 rules the tax of a fee f is round-half-even(f / 20 yen), so E a multiple of
// 40 yen adds E / 20 (ties keep their side); under the 2014 rules trunc(f x c / 100) adds
// E x c / 100 once that is whole yen, where the fee keeps one sign. A tax-included table's
// charge is the total itself.
// The gain after P candidates changes by P D - E - E'. At 0 it repeats, and so does the net
// gain: the declared tax and a taxable account's tax are functions of the gain, NISA's is
// none, and the withholding tax grows with the amount, so the net gain can only fall. Below 0
// the gain falls each period, and the net gain with it where the tax does not depend on the
// gain (withholding, NISA). Either way, a target reached anywhere in the stretch is reached
// within its first P candidates.
// The caller proves that no candidate of the stretch raises (the block bound's range checks).
#include "engine/target_search_level.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/error.h"
#include "engine/fee_table.h"

namespace tesuro {
namespace {

constexpr Int128 kMaxDenominator = Int128{1} << 50;  // the longest period looked for, in raw
constexpr Int128 kNoLimit = std::numeric_limits<std::int64_t>::max();

Int128 Abs(Int128 x) {
    return x < 0 ? -x : x;
}

Int128 Gcd(Int128 a, Int128 b) {
    a = Abs(a);
    b = Abs(b);
    while (b != 0) {
        const Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

Int128 PowerOfTen(std::int32_t n) {
    Int128 p = 1;
    for (std::int32_t i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

Money AsMoney(Int128 raw) {
    return Money::FromRaw(static_cast<std::int64_t>(raw));
}

// The convergents p / q of num / den (0 <= num < den), q up to kMaxDenominator, each with
// the numerator of its error num q - p den.
struct Approximation {
    Int128 p, q, error;
};
std::vector<Approximation> Convergents(Int128 num, Int128 den) {
    std::vector<Approximation> out;
    Int128 p0 = 0, p1 = 1, q0 = 1, q1 = 0;
    Int128 x = num, y = den;
    while (y != 0) {
        const Int128 a = x / y;
        if (q1 != 0 && a > (kMaxDenominator - q0) / q1) {
            break;
        }
        const Int128 p2 = a * p1 + p0, q2 = a * q1 + q0;
        out.push_back({p2, q2, num * q2 - p2 * den});
        p0 = p1;
        p1 = p2;
        q0 = q1;
        q1 = q2;
        const Int128 t = x % y;
        x = y;
        y = t;
    }
    return out;
}

// The amounts up to which a bound of |fee - a p / q| by a x `slack` stays below `room` / q,
// rounded down with a margin that covers the extended arithmetic of the division.
Int128 HighestAmount(long double slack, long double room, Int128 q) {
    if (slack <= 0) {
        return kNoLimit;
    }
    const long double limit = room / (static_cast<long double>(q) * slack) * (1 - 0x1p-20L);
    return limit >= static_cast<long double>(kNoLimit) ? kNoLimit
                                                       : static_cast<Int128>(std::floor(limit));
}

}  // namespace

// The 2003 rules take a rate's fee as RoundHalfEven(X) with X = a rho / 100 / 10000 in
// extended arithmetic: three roundings, so |X - a r| <= 4 u a r for r = rho / 10^6 and
// u = 2^-64. Where a p / q is not a half-integer it lies at least 1 / (2q) from one (1 / q for
// an even q), so X rounds to the nearest integer of a p / q while
// a (4 u r + |r - p / q|) < 1 / (2q) (1 / q); an even q's half-integers go the way of
// r - p / q where |r - p / q| exceeds the rounding error. Either rounding grows by p every q.
std::vector<LevelPeriod::Convergent> RateConvergents2003(double rate) {
    if (!std::isfinite(rate) || rate < 0 || rate > 10000) {
        return {};
    }
    if (rate == 0) {
        return {{0, 1, 0, kNoLimit}};
    }
    int exponent = 0;
    const double fraction = std::frexp(rate, &exponent);
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // rate = mantissa x 2^-shift
    if (shift < 0 || shift > 70) {
        return {};
    }
    Int128 num = mantissa, den = PowerOfTen(6) * (Int128{1} << shift);
    const Int128 g = Gcd(num, den);
    num /= g;
    den /= g;
    const long double r = static_cast<long double>(rate) / 1000000;
    constexpr long double kRounding = 4 * 0x1p-64L;
    std::vector<LevelPeriod::Convergent> out;
    for (const Approximation& c : Convergents(num, den)) {
        const long double error = static_cast<long double>(Abs(c.error)) /
                                  static_cast<long double>(den) / static_cast<long double>(c.q);
        const bool even = c.q % 2 == 0;
        if (even && error <= 2 * kRounding * r) {
            continue;  // a half-integer's side is not known
        }
        const Int128 highest = HighestAmount(kRounding * r + error, even ? 1.0L : 0.5L, c.q);
        if (highest > 0) {
            out.push_back({c.p, c.q, 0, highest});
        }
    }
    return out;
}

// The 2014 rules truncate a r exactly, r = m 10^(e - 6) per raw. For a >= 0 and
// r - p / q = N / (den q): trunc(a r) = floor(a p / q) when N >= 0 and a N < den; when N < 0
// it is ceil(a p / q) - 1 for a >= 1 with a |N| < den. Both grow by p every q.
std::vector<LevelPeriod::Convergent> RateConvergents2014(DecimalRate rate) {
    if (rate.mantissa < 0) {
        return {};
    }
    if (rate.mantissa == 0) {
        return {{0, 1, 0, kNoLimit}};
    }
    const std::int32_t scale = 6 - rate.exponent;
    if (scale <= 0 || scale > 24) {
        return {};  // a fee of a yen per raw unit or more, or too many digits
    }
    Int128 num = rate.mantissa, den = PowerOfTen(scale);
    const Int128 g = Gcd(num, den);
    num /= g;
    den /= g;
    if (num >= den) {
        return {};
    }
    std::vector<LevelPeriod::Convergent> out;
    for (const Approximation& c : Convergents(num, den)) {
        if (c.error == 0) {
            out.push_back({c.p, c.q, 0, kNoLimit});
        } else {
            out.push_back({c.p, c.q, c.error < 0 ? 1 : 0, (den - 1) / Abs(c.error)});
        }
    }
    return out;
}

namespace {

// Whether a charge of `perRaw` yen per raw unit of amount, with its consumption tax, may take
// as much as the amount: else no period of it leaves the gain level or falling.
bool MayBeLevel(long double perRaw, long double consumptionTax) {
    return perRaw * 10000 * (1 + consumptionTax / 100) >= 1 - 1e-9L;
}

// Only the convergents that may leave the gain level.
std::vector<LevelPeriod::Convergent> LevelOnly(std::vector<LevelPeriod::Convergent> all,
                                               long double consumptionTax) {
    std::erase_if(all, [&](const LevelPeriod::Convergent& c) {
        return !MayBeLevel(static_cast<long double>(c.p) / static_cast<long double>(c.q),
                           consumptionTax);
    });
    return all;
}

long double AsPercent(DecimalRate r) {
    return static_cast<long double>(r.mantissa) * std::pow(10.0L, r.exponent);
}

}  // namespace

LevelPeriod::LevelPeriod(const TradeCharges& charges, Quantity quantity, Regime regime)
    : charges_(charges), regime_(regime) {
    if (quantity < 1) {
        return;
    }
    const bool of2003 = charges.rules().tax == TaxRules::Of2003;
    long double consumptionTax = 5;
    try {
        if (!of2003) {
            consumptionTax = AsPercent(charges.ConsumptionTaxRate());
        }
    } catch (const Error&) {
        return;  // a rate that is not finite: every evaluation raises
    }
    const FeeSchedule& s = charges.schedule();
    consumptionTax_ = s.Bands && s.Bands->taxIncluded ? 0 : consumptionTax;
    // Where the charge takes less than half the amount, the block bound's own intervals do.
    auto steep = [&](long double perRaw) {
        return perRaw * 10000 * (1 + consumptionTax_ / 100) >= 0.5L;
    };
    if (s.Bands) {
        const FeeTable& table = *s.Bands;
        // A tax-included table's charge is the total; it is level without a tax on top.
        const long double tax = consumptionTax_;
        unclamped_ = table;
        unclamped_->minCharge.reset();
        unclamped_->maxCharge.reset();
        for (const FeeRow& row : table.rows) {
            rowRates_.push_back(row.form == ChargeForm::Fixed
                                    ? std::vector<Convergent>{}
                                    : LevelOnly(of2003 ? RateConvergents2003(row.rate)
                                                       : RateConvergents2014(row.decimalRate),
                                                tax));
            applies_ = applies_ || !rowRates_.back().empty();
            steep_ = steep_ || (row.form != ChargeForm::Fixed && steep(row.rate / 1000000));
        }
        if (table.step && table.rows.back().upper) {
            const long double perRaw = static_cast<long double>(table.step->fee.raw) /
                                       static_cast<long double>(table.step->size.raw) / 10000;
            applies_ = applies_ || MayBeLevel(perRaw, tax);
            steep_ = steep_ || steep(perRaw);
        }
    } else if (s.Rate != kFlatRate) {
        try {
            scheduleRate_ = LevelOnly(
                of2003 ? RateConvergents2003(s.Rate) : RateConvergents2014(charges.FeeRate()),
                consumptionTax);
        } catch (const Error&) {
        }
        applies_ = !scheduleRate_.empty();
        steep_ = s.Rate > 0 && steep(s.Rate / 1000000);
    }
}

std::optional<LevelPeriod::Repeat> LevelPeriod::RateRepeat(const std::vector<Convergent>& rate,
                                                           Int128 first, Int128 last,
                                                           Int128 step) const {
    for (const Convergent& c : rate) {
        if (c.lowest <= first && last <= c.highest) {
            const Int128 steps = c.q / Gcd(c.q, step);
            return Repeat{steps, steps * step / c.q * c.p * Money::kRawPerYen};  // whole yen
        }
    }
    return std::nullopt;
}

// Whether no bound changes the charge over the amounts first … last: the unclamped charge is
// monotone there, so its two ends decide.
bool LevelPeriod::Unclamped(Int128 first, Int128 last) const {
    const FeeSchedule& s = charges_.schedule();
    const bool of2003 = charges_.rules().tax == TaxRules::Of2003;
    if (s.Bands) {
        const FeeTable& table = *s.Bands;
        if (!table.minCharge && !table.maxCharge) {
            return true;
        }
        auto charge = [&](Int128 a) {
            return of2003 ? TableFee2003(*unclamped_, AsMoney(a))
                          : TableFee2014(*unclamped_, AsMoney(a));
        };
        const Money a = charge(first), b = charge(last);
        return (!table.minCharge || *table.minCharge <= std::min(a, b)) &&
               (!table.maxCharge || *table.maxCharge >= std::max(a, b));
    }
    const Money low = of2003 ? PercentToYen2003(AsMoney(first), s.Rate)
                             : TruncatedPercent(AsMoney(first), charges_.FeeRate());
    const Money high = of2003 ? PercentToYen2003(AsMoney(last), s.Rate)
                              : TruncatedPercent(AsMoney(last), charges_.FeeRate());
    if (of2003) {
        // The 2003 clamp compares binary64 yen values: exact for whole yen below 2^53.
        constexpr std::int64_t kExactYen = std::int64_t{1} << 53;
        for (const Money m : {s.MinFee, s.MaxFee, low, high}) {
            if (m != kNoBound &&
                (m.raw % Money::kRawPerYen != 0 || m.raw / Money::kRawPerYen >= kExactYen ||
                 m.raw / Money::kRawPerYen <= -kExactYen)) {
                return false;
            }
        }
    }
    return (s.MinFee == kNoBound || s.MinFee <= low) && (s.MaxFee == kNoBound || s.MaxFee >= high);
}

std::optional<LevelPeriod::Repeat> LevelPeriod::FeeRepeat(Int128 first, Int128 last, Int128 step,
                                                          Int128 limit) const {
    const FeeSchedule& s = charges_.schedule();
    std::optional<Repeat> fee;
    if (s.Bands) {
        const FeeTable& table = *s.Bands;
        const std::optional<Money> upper = table.rows.back().upper;
        const bool stepped = table.step && upper && first > upper->raw;
        if (stepped) {
            const Int128 size = table.step->size.raw;
            const Int128 steps = size / Gcd(size, step);
            if (steps > limit) {
                return std::nullopt;
            }
            fee = Repeat{steps, steps * step / size * table.step->fee.raw};
        } else {
            const FeeBand low = FeeBandAt(table, AsMoney(first));
            const FeeBand high = FeeBandAt(table, AsMoney(last));
            const bool oneRow = !(table.step && upper && last > upper->raw) && low.row == high.row;
            if (!oneRow || low.form == ChargeForm::Fixed) {
                return std::nullopt;
            }
            fee = RateRepeat(rowRates_[low.row], first, last, step);
        }
    } else if (s.Rate != kFlatRate) {
        fee = RateRepeat(scheduleRate_, first, last, step);
    }
    // The period fits the block, so its amounts span less than 2^64 raw; a charge growing
    // faster than four times the amount is far from level.
    if (!fee || fee->steps > limit || Abs(fee->charge) > 4 * fee->steps * step ||
        !Unclamped(first, last)) {
        return std::nullopt;
    }
    return fee;
}

std::optional<LevelPeriod::Repeat> LevelPeriod::WithTax(Repeat fee, Int128 first, Int128 last,
                                                        Int128 limit) const {
    const FeeSchedule& s = charges_.schedule();
    if (s.Bands && s.Bands->taxIncluded) {
        return fee;
    }
    const Money low = Fee(charges_, AsMoney(first));
    const Money high = Fee(charges_, AsMoney(last));
    if (charges_.rules().tax == TaxRules::Of2003) {
        // round-half-even(f / 200000 raw) in whole yen, as the extended evaluation of 5 % gives
        // it for every fee below 2^60 raw (5 f is exact, the two divisions stay closer to it
        // than 1 / 200000 yen, and a half-integer is met exactly).
        constexpr Int128 kFortyYen = 40 * Money::kRawPerYen;
        constexpr std::int64_t kExact = std::int64_t{1} << 60;
        for (const Money f : {low, high}) {
            if (f.raw >= kExact || f.raw <= -kExact) {
                return std::nullopt;
            }
        }
        const Int128 times = kFortyYen / Gcd(fee.charge, kFortyYen);
        if (times > limit / fee.steps) {
            return std::nullopt;
        }
        return Repeat{fee.steps * times, fee.charge * times * 21 / 20};
    }
    const DecimalRate c = charges_.ConsumptionTaxRate();
    if (low.raw < 0 && high.raw > 0) {
        return std::nullopt;
    }
    if (c.mantissa == 0 || fee.charge == 0) {
        return fee;
    }
    // The tax of E more fee: E n 10^(g - 6) yen for c = n 10^g, whole after `times` periods.
    const std::int32_t scale = 6 - c.exponent;
    if (scale < 2 || scale > 24 || Abs(Int128{c.mantissa}) >= (Int128{1} << 40)) {
        return std::nullopt;
    }
    const Int128 product = fee.charge * c.mantissa;
    const Int128 unit = PowerOfTen(scale);
    const Int128 g = Gcd(product % unit, unit);
    const Int128 times = unit / g;
    if (times > limit / fee.steps) {
        return std::nullopt;
    }
    return Repeat{fee.steps * times, fee.charge * times + product / g * Money::kRawPerYen};
}

// The fee of one band never falls below a line: a rate's whole-yen fee lies within a yen of
// a x rate / 100 (truncated, or rounded with an extended error far below the yen), plus the
// row's fixed part; a step's count ceil((a - upper) / S) is at least (a - upper) / S.
std::optional<LevelPeriod::Line> LevelPeriod::FeeLine(Int128 first, Int128 last) const {
    const FeeSchedule& s = charges_.schedule();
    const bool of2003 = charges_.rules().tax == TaxRules::Of2003;
    constexpr long double kYen = Money::kRawPerYen;
    auto rateLine = [&](double rate, DecimalRate decimal, Money fixed) -> std::optional<Line> {
        const long double percent = of2003 ? rate : AsPercent(decimal);
        if (!(percent >= 0) || percent > 10000) {
            return std::nullopt;
        }
        return Line{percent / 100, static_cast<long double>(fixed.raw) - kYen};
    };
    std::optional<Line> line;
    if (s.Bands) {
        const FeeTable& table = *s.Bands;
        const std::optional<Money> upper = table.rows.back().upper;
        if (table.step && upper && first > upper->raw) {
            const Money base =
                of2003 ? TableFee2003(*unclamped_, *upper) : TableFee2014(*unclamped_, *upper);
            const long double slope = static_cast<long double>(table.step->fee.raw) /
                                      static_cast<long double>(table.step->size.raw);
            if (slope < 0) {
                return std::nullopt;
            }
            line = Line{slope, static_cast<long double>(base.raw) -
                                   slope * static_cast<long double>(upper->raw)};
        } else {
            const FeeBand low = FeeBandAt(table, AsMoney(first));
            const FeeBand high = FeeBandAt(table, AsMoney(last));
            if ((table.step && upper && last > upper->raw) || low.row != high.row ||
                low.form == ChargeForm::Fixed) {
                return std::nullopt;
            }
            const FeeRow& row = table.rows[low.row];
            line = rateLine(row.rate, row.decimalRate,
                            row.form == ChargeForm::RateAndFixed ? row.fixed : Money{});
        }
    } else if (s.Rate != kFlatRate) {
        line = rateLine(s.Rate, of2003 ? DecimalRate{} : charges_.FeeRate(), Money{});
    }
    if (!line || !Unclamped(first, last)) {
        return std::nullopt;
    }
    return line;
}

// With fee >= slope a + offset, and the consumption tax at least c % of the fee less a yen
// (truncated under the 2014 rules, rounded under the 2003 rules; none on top of a
// tax-included charge), amount - charge <= a - (slope a + offset)(1 + c / 100) + a yen: a line
// in a, largest at one end. Worked out in extended arithmetic, then raised by far more than
// its rounding can move it.
std::optional<Int128> LevelPeriod::ProceedsCeiling(Int128 first, Int128 last) const {
    if (!steep_ || first < 0 || last < first) {
        return std::nullopt;
    }
    try {
        const std::optional<Line> line = FeeLine(first, last);
        const long double factor = 1 + consumptionTax_ / 100;
        if (!line || !(factor >= 0)) {
            return std::nullopt;
        }
        const long double slack = consumptionTax_ == 0 ? 0 : Money::kRawPerYen;
        long double ceiling = -std::numeric_limits<long double>::infinity();
        for (const Int128 end : {first, last}) {
            const auto a = static_cast<long double>(end);
            const long double fee = line->slope * a + line->offset;
            const long double value = a - fee * factor + slack;
            const long double size = std::fabs(a) + std::fabs(line->slope * a) * factor +
                                     std::fabs(line->offset) * factor + slack;
            ceiling = std::max(ceiling, value + size * 0x1p-52L + 2);
        }
        if (!(ceiling < 0x1p100L)) {
            return std::nullopt;
        }
        return static_cast<Int128>(std::ceil(ceiling));
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> LevelPeriod::Of(Int128 first, Int128 last, Int128 step,
                                            std::int64_t limit) const {
    if (!applies_ || first < 0 || step <= 0 || last < first) {
        return std::nullopt;
    }
    try {
        const std::optional<Repeat> fee = FeeRepeat(first, last, step, limit);
        if (!fee) {
            return std::nullopt;
        }
        const std::optional<Repeat> charge = WithTax(*fee, first, last, limit);
        if (!charge) {
            return std::nullopt;
        }
        const Int128 change = charge->steps * step - charge->charge;
        if (change == 0 || (change < 0 && regime_ != Regime::Declared)) {
            return static_cast<std::int64_t>(charge->steps);
        }
    } catch (const Error&) {
    }
    return std::nullopt;
}

}  // namespace tesuro
