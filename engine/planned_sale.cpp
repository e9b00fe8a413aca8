#include "engine/planned_sale.h"

#include <algorithm>
#include <string>

#include "engine/average_cost.h"
#include "engine/error.h"
#include "engine/fees.h"

// The fast search runs the scan's own evaluation, but from a candidate i that falls short of
// the threshold by s it leaves out the candidates it can prove fall short too.
//
// Write a for the trade value, c(a) for fee + fee tax, g = a - c(a) - cost for the gain and
// N = g - t(g) for the net gain, t being the tax this sale causes. On a run of amounts where
// c is non-decreasing (a "monotone region": a fee table's rows of a fixed fee or a rate >= 0,
// and the steps of a step >= 0, joined where the fee does not drop from one row to the next),
// any later candidate k of the region has g_k - g_i <= a_k - a_i. The tax t is non-decreasing
// in g (each part is floor(max(0, x) x rate) of x = g or x = year's net + g, less a constant),
// so when g_k >= g_i, N_k - N_i <= g_k - g_i; when g_k < g_i, t_i - t_k < (g_i - g_k) x
// (national + local) + 2 and N_k - N_i < 2 - (g_i - g_k)(1 - national - local) <= 2 as long
// as the two rates add up to less than 100 %. Either way N_k <= N_i + (a_k - a_i) + 2, so
// every candidate of the region whose amount is below a_i + s - 2 falls short: the search
// goes on at the first candidate at or above that amount, or at the first past the region.
//
// None of the candidates left out raises where the scan would: the trade value stays below
// kPlanValueLimit, the cost and the year's net within it, and in a monotone region the fee of
// a left-out candidate lies between the fee at i (not below -kPlanValueLimit) and the fee of
// the last one left out, which is computed before the skip; so its figures stay well inside
// the Money range. If working out a skip raises, the plain scan goes on from there. Where a
// row has a rate below 0, a step is below 0, a fee is below -kPlanValueLimit or the rates reach 100
// %, the search takes the candidates one by one, as the scan does.

namespace tesuro {
namespace {

constexpr std::int64_t kYen = Money::kRawPerYen;

void Validate(const PlannedSaleRequest& request) {
    if (request.shares < 1) {
        throw Error(
            ErrorKind::Other,
            "売却株数 " + std::to_string(request.shares) + " は 1 以上ではありません",
            "The shares to sell, " + std::to_string(request.shares) + ", are not 1 or more");
    }
    if (request.unitCost < 0) {
        throw Error(
            ErrorKind::Other,
            "取得単価 " + std::to_string(request.unitCost) + " 円は 0 円以上ではありません",
            "The unit cost " + std::to_string(request.unitCost) + " yen is not 0 yen or more");
    }
    if (Int128{request.unitCost} * request.shares > kPlanValueLimit) {
        throw Error(ErrorKind::Other, "売却する株の取得価額が 100 兆円を超えています",
                    "The cost of the shares to sell is over 100 trillion yen");
    }
    if (request.tax.yearNetBefore > kPlanValueLimit ||
        request.tax.yearNetBefore < -kPlanValueLimit) {
        throw Error(ErrorKind::Other, "年間の譲渡損益が ±100 兆円を超えています",
                    "The year's net gain is beyond ±100 trillion yen");
    }
}

TaxParts Difference(TaxParts a, TaxParts b) {
    return {a.national - b.national, a.local - b.local};
}

TaxParts SaleTax(const SaleTaxContext& context, std::int64_t gain) {
    switch (context.taxing) {
        case SaleTaxing::Nisa:
            return {};
        case SaleTaxing::Estimate:
            return GainsTaxOn(gain, context.rates);
        case SaleTaxing::Withholding:
            break;
    }
    const std::int64_t after = CheckedInt64(Int128{context.yearNetBefore} + gain);
    return Difference(GainsTaxOn(after, context.rates),
                      GainsTaxOn(context.yearNetBefore, context.rates));
}

// The plan's fee and its consumption tax on a trade value, each in whole yen.
TradeCharge ChargeOf(const PlannedSaleRequest& request, std::int64_t value) {
    if (!request.fees) {
        return {};
    }
    const TradeCharge charge =
        TableCharge2014(*request.fees, request.consumptionTaxRate, Money::FromYen(value));
    return {Money::FromYen(charge.fee.raw / kYen),
            Money::FromYen(charge.consumptionTax.raw / kYen)};
}

std::int64_t FeeAndTax(const PlannedSaleRequest& request, std::int64_t value) {
    const TradeCharge charge = ChargeOf(request, value);
    return (charge.fee + charge.consumptionTax).raw / kYen;
}

SaleCandidates CandidatesOf(const PlannedSaleRequest& request) {
    const std::int64_t capYen = PlanPriceCap(request.unitCost, request.shares).raw / kYen;
    if (request.grid == TickGrid::OneYen) {
        return SaleCandidates(TickGrid::OneYen, Money::FromYen(1), capYen - 1);
    }
    // The valid prices from the first above 0 up to 1 raw unit above the cap: the cap itself
    // is a whole yen and the finest tick 0.1 yen.
    return SaleCandidates(request.grid, Money::FromRaw(1), capYen);
}

// The first candidate whose trade value is at least `value` yen.
std::int64_t FirstWithValue(const SaleCandidates& candidates, std::int64_t shares, Int128 value) {
    const Int128 raw = value * kYen;
    Int128 price = raw / shares;
    if (price * shares < raw) {
        ++price;
    }
    if (price > INT64_MAX) {
        return candidates.Count();
    }
    return candidates.FirstAtOrAbove(
        Money::FromRaw(static_cast<std::int64_t>(std::max<Int128>(price, 0))));
}

bool RowIsMonotone(const FeeRow& row) {
    return row.form == ChargeForm::Fixed || row.decimalRate.mantissa >= 0;
}

// The last trade value, in yen, of the monotone region holding `value`; nullopt when the region
// has no end. Sets `monotone` false when the value lies in no monotone region.
std::optional<std::int64_t> RegionEnd(const PlannedSaleRequest& request, std::int64_t value,
                                      bool& monotone) {
    monotone = true;
    if (!request.fees) {
        return std::nullopt;
    }
    const FeeTable& table = *request.fees;
    const std::optional<Money> lastUpper = table.rows.back().upper;
    const bool stepsMonotone = table.step && table.step->fee.raw >= 0;
    auto inSteps = [&](std::int64_t a) {
        return table.step && lastUpper && Int128{a} * kYen > lastUpper->raw;
    };
    auto bandMonotone = [&](std::int64_t a) {
        return inSteps(a) ? stepsMonotone
                          : RowIsMonotone(table.rows[FeeBandAt(table, Money::FromYen(a)).row]);
    };
    if (!bandMonotone(value)) {
        monotone = false;
    }
    std::int64_t a = value;
    for (;;) {
        if (inSteps(a) && stepsMonotone && monotone) {
            return std::nullopt;
        }
        const FeeBand band = FeeBandAt(table, Money::FromYen(a));
        if (!band.high) {
            return std::nullopt;
        }
        const std::int64_t last =
            band.high->raw >= 0 ? band.high->raw / kYen : -((-band.high->raw + kYen - 1) / kYen);
        if (!monotone || last >= kPlanValueLimit) {
            return last;
        }
        if (!bandMonotone(last + 1) || FeeAndTax(request, last + 1) < FeeAndTax(request, last)) {
            return last;
        }
        a = last + 1;
    }
}

bool RatesBelowWhole(const GainsTaxRates& rates) {
    if (rates.national.mantissa < 0 || rates.local.mantissa < 0) {
        return false;
    }
    // floor(A x n) + floor(A x l) <= A - 2 proves n + l < 1.
    constexpr std::int64_t kA = 10000000000;
    try {
        const Money a = Money::FromYen(kA);
        return (TruncatedPercent(a, rates.national) + TruncatedPercent(a, rates.local)).raw <=
               (kA - 2) * kYen;
    } catch (const Error&) {
        return false;
    }
}

std::optional<PlannedSaleFigures> ScanFrom(const PlannedSaleRequest& request,
                                           const SaleCandidates& candidates, std::int64_t first,
                                           Int128 threshold) {
    for (std::int64_t i = first; i < candidates.Count(); ++i) {
        const PlannedSaleFigures f = PlannedSaleAt(request, candidates.PriceAt(i));
        if (f.netGain >= threshold) {
            return f;
        }
    }
    return std::nullopt;
}

}  // namespace

Money PlanPriceCap(std::int64_t unitCost, std::int64_t shares) {
    const Int128 byCost = Int128{std::max<std::int64_t>(unitCost, 0)} * 101 + 10000;
    const Int128 byValue = Int128{kPlanValueLimit} / std::max<std::int64_t>(shares, 1);
    return Money::FromYen(static_cast<std::int64_t>(std::min(byCost, byValue)));
}

PlannedSaleFigures PlannedSaleAt(const PlannedSaleRequest& request, Money price) {
    Validate(request);
    PlannedSaleFigures f;
    f.price = price;
    f.value = TradeValueYen(price, request.shares);
    const TradeCharge charge = ChargeOf(request, f.value);
    f.fee = charge.fee.raw / kYen;
    f.feeTax = charge.consumptionTax.raw / kYen;
    f.proceeds = CheckedInt64(Int128{f.value} - f.fee - f.feeTax);
    f.cost = CheckedInt64(Int128{request.unitCost} * request.shares);
    f.gain = CheckedInt64(Int128{f.proceeds} - f.cost);
    f.tax = SaleTax(request.tax, f.gain);
    f.netGain = CheckedInt64(Int128{f.gain} - f.tax.national - f.tax.local);
    return f;
}

Int128 RateThreshold(std::int64_t cost, DecimalRate rate) {
    constexpr Int128 kSaturated = Int128{1} << 100;
    auto clamp = [&](Int128 v) { return std::clamp(v, -kSaturated, kSaturated); };
    Int128 n = Int128{cost} * rate.mantissa;
    if (n == 0) {
        return 0;
    }
    std::int64_t exponent = std::int64_t{rate.exponent} - 2;  // percent
    for (; exponent > 0; --exponent) {
        if (n > kSaturated || n < -kSaturated) {
            return clamp(n);
        }
        n *= 10;
    }
    // ceil(ceil(n / 10) / 10) = ceil(n / 100): one digit at a time, until only 1 or 0 is left.
    for (; exponent < 0 && n != 0 && n != 1; ++exponent) {
        const Int128 q = n / 10;  // toward zero: the ceiling of a negative quotient
        n = q * 10 < n ? q + 1 : q;
    }
    return clamp(n);
}

std::optional<PlannedSaleFigures> LowestSaleReachingScan(const PlannedSaleRequest& request,
                                                         Int128 threshold) {
    Validate(request);
    return ScanFrom(request, CandidatesOf(request), 0, threshold);
}

std::optional<PlannedSaleFigures> LowestSaleReaching(const PlannedSaleRequest& request,
                                                     Int128 threshold) {
    Validate(request);
    const SaleCandidates candidates = CandidatesOf(request);
    const bool taxBounded =
        request.tax.taxing == SaleTaxing::Nisa || RatesBelowWhole(request.tax.rates);
    for (std::int64_t i = 0; i < candidates.Count();) {
        // Raising here is raising where the scan does: every candidate before is settled.
        const PlannedSaleFigures f = PlannedSaleAt(request, candidates.PriceAt(i));
        if (f.netGain >= threshold) {
            return f;
        }
        std::int64_t next = i + 1;
        try {
            bool monotone = false;
            const std::optional<std::int64_t> end = RegionEnd(request, f.value, monotone);
            if (taxBounded && monotone && f.fee >= -kPlanValueLimit) {
                std::int64_t skipTo = FirstWithValue(candidates, request.shares,
                                                     Int128{f.value} + (threshold - f.netGain) - 2);
                if (end) {
                    skipTo = std::min(skipTo,
                                      FirstWithValue(candidates, request.shares, Int128{*end} + 1));
                }
                if (skipTo > next) {
                    // The largest fee left out: if it can be computed, so can every other.
                    FeeAndTax(request,
                              TradeValueYen(candidates.PriceAt(skipTo - 1), request.shares));
                    next = skipTo;
                }
            }
        } catch (const Error&) {
            // A fee beyond the range somewhere ahead: the scan says where.
            return ScanFrom(request, candidates, next, threshold);
        }
        i = next;
    }
    return std::nullopt;
}

PlannedSale PlanSaleForRate(const PlannedSaleRequest& request, DecimalRate rate) {
    Validate(request);
    return {LowestSaleReaching(request, RateThreshold(request.unitCost * request.shares, rate)),
            LowestSaleReaching(request, 0)};
}

PlannedSale PlanSaleForAmount(const PlannedSaleRequest& request, std::int64_t amount) {
    return {LowestSaleReaching(request, amount), LowestSaleReaching(request, 0)};
}

}  // namespace tesuro
