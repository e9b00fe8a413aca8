// The straight-line model of the net gain under the 2003 rules, and the run of candidates it
// proves fail.
//
// The scan evaluates candidates i = 0 … N in order and stops at the first whose net gain
// g(i) reaches the target T, or at the first whose evaluation raises. Leaving out a run of
// candidates changes nothing as long as every one of them neither raises nor reaches T.
// FindSalePrice evaluates candidate 0, skips a run 1 … k proven that way, and scans the
// rest exactly as the linear search does; so the answer, the "none" and the raised error
// are the linear scan's, whatever k is (k = 0 is the plain scan).
//
// The proof for k covers the "modelled" requests: a share count q >= 1, a buy price P >= 0,
// and either the flat mode with a fee F, |F| <= 2^55 raw, or a rate r with 0 <= r <= 90 and
// bounds that are absent or whole multiples of 1/16 yen from 0 to 2^55 raw, plus a purchase
// cost C with 0 <= C <= 2^63 - 2^58 raw. Everything else keeps k = 0.
//
// 1. Candidates are exact. For P >= 0 and i*10000 + P < 2^63 the candidate is P + 10000 i
//    exactly, and so is its amount a = q (P + 10000 i) while it stays below 2^63.
// 2. What raises. In the rate mode the fee is clamp(y) with y the rounded rate fee; y, the
//    bounds and their binary64 round trip are exact and below 2^53 yen, so the clamp is an
//    exact min/max and 0 <= fee. Then a - fee - tax, proceeds - C, the declared tax, the
//    withholding tax and the final differences all stay inside the Money range (proceeds
//    >= -2^56, C <= 2^63 - 2^58). In the flat mode the proceeds a - F - tax(F) overflow only
//    above a fixed amount. So an evaluation raises exactly when a exceeds a fixed limit
//    A (2^63 - 1, or less in the flat mode with F < 0), which a = q c does first at a
//    computable index t; every candidate before t evaluates without raising.
// 3. A model. With x = a r / 100 (real arithmetic) and f = clamp(x) (flat: F), let
//    p = a - 1.05 f, G = p - C and L = G - 0.26 max(G, 0) (declared) or G - 0.0105 a
//    (withholding). Each rounding of the real evaluation is at most half a yen plus a few
//    ten-thousandths from the extended arithmetic: the rate fee, its consumption tax, the
//    declared or the withholding tax; clamp and G - 0.26 max(G, 0) move by no more than
//    their argument. So |g(i) - L(i)| <= 1.05 * 0.5002 + 0.5001 + 0.5001 < 1.53 yen.
// 4. Monotone. The slope of L in a is 1 or 1 - 1.05 r / 100 before the declared tax
//    (times 0.74 on a gain), less 0.0105 for the withholding tax: positive for r <= 90.
//    With q >= 1, L is non-decreasing in i.
// 5. Bisection. GainModel::Gain computes L in extended precision within a few raw units
//    (each of its dozen roundings is at most half a unit below 2^64), so with the margin of
//    2 yen: if Gain(j) < T - margin then L(i) <= L(j) < T - 1.53 yen for every i <= j, and
//    g(i) < T. Bisection on [0, t) finds the last such j; k = j.
//    Past k the scan meets the band where the answer may lie (as wide as 2 x margin of L)
//    and stops inside it, or reaches t and raises there as the linear scan does.
//
// A share count of 0 makes every candidate's evaluation identical (the amount is 0), so the
// run up to the first candidate price beyond the Money range is skipped for any schedule.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/fees.h"
#include "engine/target_search_line_model.h"

namespace tesuro {
namespace {

constexpr std::int64_t kMoneyMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kBoundLimit = std::int64_t{1} << 55;
constexpr std::int64_t kCostLimit = kMoneyMax - (std::int64_t{1} << 58);
constexpr double kRateLimit = 90.0;
constexpr Extended kMargin = 20000;  // raw: 2 yen, above the proven bound of 1.53 yen
constexpr std::int64_t kRawPerStep = 10000;

// A bound the fee clamp uses exactly: absent, or a multiple of 1/16 yen (625 raw) whose
// binary64 yen value and its way back are exact.
bool ExactBound(Money bound) {
    return bound == kNoBound ||
           (bound.raw >= 0 && bound.raw <= kBoundLimit && bound.raw % 625 == 0);
}

// The straight-line form of the net gain of a candidate whose amount is a (raw units).
struct GainModel {
    Regime regime = Regime::Declared;
    bool flat = false;
    Extended flatCharge = 0;  // flat mode: fee + consumption tax, exact
    Extended rate = 0;        // percent
    bool hasMin = false, hasMax = false;
    Extended minFee = 0, maxFee = 0;
    Extended cost = 0;

    Extended Gain(Extended amount) const {
        Extended proceeds = 0;
        if (flat) {
            proceeds = amount - flatCharge;
        } else {
            Extended fee = amount * rate / 100;
            if (hasMin && minFee > fee) {
                fee = minFee;
            }
            if (hasMax && maxFee < fee) {
                fee = maxFee;
            }
            proceeds = amount - (fee + fee / 20);
        }
        const Extended gain = proceeds - cost;
        if (regime == Regime::Declared) {
            return gain > 0 ? gain - gain * 26 / 100 : gain;
        }
        return gain - amount * 105 / 10000;
    }
};

// The skip worked out for a request.
struct Plan {
    std::int64_t steps = -1;  // N: candidates 0 … N
    // Candidates 1 … skipTo neither raise nor reach the target (0: nothing is skipped).
    std::int64_t skipTo = 0;
    // An estimate of the candidates scanned after the skip.
    std::int64_t scanned = 0;
};

// The first index whose amount q (P + 10000 i) exceeds amountLimit; q >= 1, P >= 0.
std::int64_t FirstOverflow(Money buyPrice, Quantity quantity, std::int64_t amountLimit) {
    const std::int64_t priceLimit = amountLimit / quantity;
    if (priceLimit < buyPrice.raw) {
        return 0;
    }
    return (priceLimit - buyPrice.raw) / kRawPerStep + 1;
}

// The model of a modelled request (see above), or false when the request is not one.
// amountLimit receives the largest amount whose evaluation does not raise.
bool MakeModel(const FeeSchedule& s, Regime regime, Quantity quantity, Money buyPrice,
               GainModel& model, std::int64_t& amountLimit) {
    if (quantity < 1 || buyPrice.raw < 0) {
        return false;
    }
    model.regime = regime;
    amountLimit = kMoneyMax;
    if (s.Rate == kFlatRate) {
        const Money fee = Fee(kRules2003, s, Money{});
        if (fee.raw < -kBoundLimit || fee.raw > kBoundLimit) {
            return false;
        }
        const Money tax = ConsumptionTax(kRules2003, fee);
        model.flat = true;
        model.flatCharge = Raw(fee) + Raw(tax);
        // amount - fee - tax must stay in range; tax has the sign of the fee.
        if (fee.raw < 0) {
            amountLimit = kMoneyMax + fee.raw + tax.raw;
        }
    } else {
        if (!(s.Rate >= 0.0 && s.Rate <= kRateLimit) || !ExactBound(s.MinFee) ||
            !ExactBound(s.MaxFee)) {
            return false;
        }
        model.rate = s.Rate;
        model.hasMin = s.MinFee != kNoBound;
        model.hasMax = s.MaxFee != kNoBound;
        model.minFee = Raw(s.MinFee);
        model.maxFee = Raw(s.MaxFee);
    }
    const Money cost = PurchaseCost(kRules2003, s, quantity, buyPrice);
    if (cost.raw < 0 || cost.raw > kCostLimit) {
        return false;
    }
    model.cost = Raw(cost);
    return true;
}

// For steps before FirstOverflow: the price and the amount are exact there.
Extended ModelGainAt(const GainModel& model, Money buyPrice, Quantity quantity, std::int64_t step) {
    const std::int64_t price = buyPrice.raw + step * kRawPerStep;
    return model.Gain(static_cast<Extended>(quantity) * static_cast<Extended>(price));
}

// The last index j in [0, end) at which `below` holds, given that the predicate is true on
// a prefix up to the rounding of the model; 0 when it holds nowhere past 0.
template <typename Predicate>
std::int64_t LastBelow(std::int64_t end, Predicate below) {
    std::int64_t lo = 0, hi = end;  // below(lo) or lo == 0; !below(hi) or hi == end
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (below(mid)) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return lo;
}

// The skip of a modelled request, or of a share count of 0; nullopt for any other request.
std::optional<Plan> MakePlan(const FeeSchedule& s, Regime regime, Money buyPrice, Quantity quantity,
                             Money target) {
    Plan plan;
    plan.steps = SearchSteps(buyPrice);
    plan.scanned = plan.steps < 0 ? 0 : plan.steps;
    if (plan.steps <= 0 || buyPrice.raw < 0) {
        return plan;
    }
    if (quantity == 0) {
        // Every candidate evaluates as candidate 0 until the candidate price itself leaves
        // the Money range.
        const std::int64_t end = FirstOverflow(buyPrice, 1, kMoneyMax);
        plan.skipTo = std::min(end, plan.steps + 1) - 1;
        plan.scanned = plan.steps - plan.skipTo;
        return plan;
    }
    GainModel model;
    std::int64_t amountLimit = 0;
    if (!MakeModel(s, regime, quantity, buyPrice, model, amountLimit)) {
        return std::nullopt;
    }
    // Candidates before `end` evaluate without raising; `end` itself raises (or is N + 1).
    const std::int64_t end =
        std::min(FirstOverflow(buyPrice, quantity, amountLimit), plan.steps + 1);
    const Extended t = Raw(target);
    plan.skipTo = LastBelow(end, [&](std::int64_t i) {
        return ModelGainAt(model, buyPrice, quantity, i) < t - kMargin;
    });
    // From the first index above the band on every candidate reaches the target.
    const std::int64_t sure =
        LastBelow(end,
                  [&](std::int64_t i) {
                      return ModelGainAt(model, buyPrice, quantity, i) < t + kMargin;
                  }) +
        1;
    plan.scanned = std::min(sure, end) - plan.skipTo + (end <= plan.steps ? 1 : 0);
    return plan;
}

// The requests the model above covers: the 2003 rules, one-yen steps, the min / rate / max
// schedule and a target inside the Money range.
bool Modelled(const TradingRules& rules, const FeeSchedule& schedule, GainThreshold target) {
    return rules.tax == TaxRules::Of2003 && rules.tick == TickGrid::OneYen && !schedule.Bands &&
           target >= std::numeric_limits<std::int64_t>::min() &&
           target <= std::numeric_limits<std::int64_t>::max();
}

}  // namespace

std::optional<LineModelSkip> PlanLineModelSkip(const TradingRules& rules,
                                               const FeeSchedule& schedule, Regime regime,
                                               Money buyPrice, Quantity quantity,
                                               GainThreshold target) {
    if (!Modelled(rules, schedule, target)) {
        return std::nullopt;
    }
    const std::optional<Plan> plan = MakePlan(schedule, regime, buyPrice, quantity,
                                              Money::FromRaw(static_cast<std::int64_t>(target)));
    if (!plan || plan->scanned >= kFastSearchCost) {
        return std::nullopt;
    }
    return LineModelSkip{plan->skipTo, plan->scanned};
}

}  // namespace tesuro
