// The target search for every rule set, fee table and tick grid: the scan of every candidate
// with the blocks of candidates that provably fail left out.
//
// The scan evaluates candidates 0, 1, … in order and stops at the first whose net gain g(i)
// reaches the target T, or at the first whose evaluation raises. Leaving out a block of
// candidates changes nothing when none of them raises and none reaches T. The search splits
// the candidates in halves, depth first from the left, and leaves out a block when an upper
// bound of g over it lies below T and every figure of its evaluation provably stays in the
// Money range; it evaluates a small block one candidate at a time, as the scan does. So the
// answer, the "none" and the raised error are the scan's. See docs/target-search.md.
//
// The bound over a block i = lo … hi follows the evaluation, figure by figure, in 128-bit
// integers, each figure as the interval of its values over the block:
// - the prices run from PriceAt(lo) to PriceAt(hi), so the amounts q x price lie between
//   the two end amounts (exact products);
// - the fee is monotone in the amount on each band of a fee table and on the whole of a
//   min / rate / max schedule (rounding, truncation, the clamp and the binary64 round trip of
//   the 2003 rules are all monotone), so its extremes lie at the block's end amounts and at
//   the band edges inside, where the real Fee is evaluated;
// - the consumption tax is monotone in the fee, the capital-gains taxes in the gain and the
//   withholding tax in the amount; sums and differences take the matching interval ends.
// A figure raises only outside the Money range, so intervals inside it prove that no
// candidate of the block raises. Where a bound cannot be made (an end price without a Money
// form, a fee that raises at an end), the block is split further.
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/error.h"
#include "engine/target_search.h"
#include "engine/target_search_blocks.h"
#include "engine/target_search_level.h"
#include "engine/taxes.h"

namespace tesuro {
namespace {

constexpr Int128 kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr Int128 kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLeaf = 8;  // blocks this small are evaluated candidate by candidate
// A bound costs about as much as a few evaluations. The search bounds a block only while its
// bounds, so weighted, stay within the candidates they and the periods have left out plus a
// fixed allowance for the first descent: where blocks cannot be ruled out (a net gain level
// with the target) it evaluates instead, and never costs more than the scan plus that allowance.
constexpr std::int64_t kBoundWeight = 4;
constexpr std::int64_t kBoundAllowance = 512;

struct Interval {
    Int128 lo, hi;
};

Interval Between(Int128 a, Int128 b) {
    return {std::min(a, b), std::max(a, b)};
}

bool InMoneyRange(Interval r) {
    return r.lo >= kMin64 && r.hi <= kMax64;
}

Money AsMoney(Int128 raw) {
    return Money::FromRaw(static_cast<std::int64_t>(raw));
}

class BlockSearch {
  public:
    BlockSearch(const TradingRules& rules, const FeeSchedule& schedule, Regime regime,
                Money buyPrice, Quantity quantity, GainThreshold target, const CancelToken* cancel,
                std::int64_t budget)
        : rules_(rules),
          charges_(rules, schedule),
          level_(charges_, quantity, regime),
          regime_(regime),
          buy_(buyPrice),
          quantity_(quantity),
          target_(target),
          candidates_(SearchCandidates(rules, buyPrice, target)),
          cancel_(cancel),
          budget_(budget) {
        if (schedule.Bands) {
            edges_ = FeeBandEdges(*schedule.Bands);
        }
    }

    std::optional<Money> Run() {
        const std::int64_t count = candidates_.Count();
        if (count <= 0) {
            return std::nullopt;
        }
        // Candidate 0 first, as the scan: it raises when the purchase cost does.
        if (std::optional<Money> found = Evaluate(0)) {
            return found;
        }
        cost_ = PurchaseFigures(charges_, quantity_, buy_).total.raw;
        return count > 1 ? Find(1, count - 1) : std::nullopt;
    }

    std::int64_t work() const { return work_; }

  private:
    void Count() {
        ++work_;
        if (budget_ >= 0 && work_ > budget_) {
            throw SearchBudgetExceeded();
        }
        if (cancel_ != nullptr && work_ % kCancelPollInterval == 0) {
            cancel_->AddExamined(kCancelPollInterval);
            cancel_->ThrowIfCancelled();
        }
    }

    std::optional<Money> Evaluate(std::int64_t i) {
        Count();
        const Money price = candidates_.PriceAt(i);
        if (NetGain(charges_, regime_, quantity_, buy_, price).raw >= target_) {
            return price;
        }
        return std::nullopt;
    }

    std::optional<Money> Scan(std::int64_t lo, std::int64_t hi) {
        for (std::int64_t i = lo; i <= hi; ++i) {
            if (std::optional<Money> found = Evaluate(i)) {
                return found;
            }
        }
        return std::nullopt;
    }

    bool MayBound() const { return kBoundWeight * bounds_ <= kBoundAllowance + skipped_; }

    std::optional<Money> Find(std::int64_t lo, std::int64_t hi) {
        if (hi - lo < kLeaf || !MayBound()) {
            return Scan(lo, hi);
        }
        const std::optional<Int128> bound = UpperBound(lo, hi);
        if (bound && *bound < target_) {
            skipped_ += hi - lo + 1;
            return std::nullopt;
        }
        // None of the block raises; where its net gains repeat, the first period decides.
        if (bound) {
            if (const std::optional<std::int64_t> period = Period(lo, hi)) {
                skipped_ += hi - lo + 1 - *period;
                return Find(lo, lo + *period - 1);
            }
        }
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (std::optional<Money> found = Find(lo, mid)) {
            return found;
        }
        return Find(mid + 1, hi);
    }

    // The period of the net gains of candidates lo … hi when they repeat within the block
    // (target_search_level.cpp): the block must lie on one tick, so that its amounts step
    // evenly. The grids' ticks grow with the price, so equal first and average steps are equal
    // steps throughout.
    std::optional<std::int64_t> Period(std::int64_t lo, std::int64_t hi) const {
        if (!level_.Applies()) {
            return std::nullopt;
        }
        try {
            const Int128 first = candidates_.PriceAt(lo).raw;
            const Int128 tick = candidates_.PriceAt(lo + 1).raw - first;
            const Int128 last = candidates_.PriceAt(hi).raw;
            if (last - first != tick * (hi - lo)) {
                return std::nullopt;
            }
            return level_.Of(first * quantity_, last * quantity_, tick * quantity_, hi - lo);
        } catch (const Error&) {
            return std::nullopt;
        }
    }

    // What a trade of the amount is charged in all, the fee and its consumption tax: on each
    // band non-decreasing in the amount for a rate >= 0, a tax-included table's charge as much
    // as a fee with ConsumptionTax on top (whose tax alone is monotone in the fee, while a
    // tax-included charge's tax is not).
    Int128 ChargeAt(Int128 amount) const {
        const TradeCharge charge = ChargeOf(charges_, AsMoney(amount));
        return Int128{charge.fee.raw} + charge.consumptionTax.raw;
    }

    // An upper bound of the net gains of candidates lo … hi, or nullopt unless it is proven
    // that none of their evaluations raises.
    std::optional<Int128> UpperBound(std::int64_t lo, std::int64_t hi) {
        Count();
        ++bounds_;
        try {
            const Money first = candidates_.PriceAt(lo);
            const Money last = candidates_.PriceAt(hi);
            const Interval amount =
                Between(Int128{quantity_} * first.raw, Int128{quantity_} * last.raw);
            if (!InMoneyRange(amount)) {
                return std::nullopt;
            }
            Interval charged = Between(ChargeAt(amount.lo), ChargeAt(amount.hi));
            for (const Money edge : edges_) {
                if (edge.raw >= amount.lo && edge.raw < amount.hi) {
                    for (const Int128 at : {Int128{edge.raw}, Int128{edge.raw} + 1}) {
                        const Int128 c = ChargeAt(at);
                        charged = {std::min(charged.lo, c), std::max(charged.hi, c)};
                    }
                }
            }
            const Interval proceeds = {amount.lo - charged.hi, amount.hi - charged.lo};
            Interval gain = {proceeds.lo - cost_, proceeds.hi - cost_};
            if (!InMoneyRange(proceeds) || !InMoneyRange(gain)) {
                return std::nullopt;
            }
            const Interval capitalTax = CapitalGainsTax(gain, first, last);
            const Interval after = {gain.lo - capitalTax.hi, gain.hi - capitalTax.lo};
            if (!InMoneyRange(after)) {
                return std::nullopt;
            }
            // Where that does not rule the block out and the charge takes most of the amount,
            // the charge's line bounds the gain more closely.
            if (after.hi >= target_) {
                if (const std::optional<Int128> ceiling =
                        level_.ProceedsCeiling(amount.lo, amount.hi)) {
                    gain.hi = std::min(gain.hi, *ceiling - cost_);
                    return gain.hi - CapitalGainsTax(gain, first, last).lo;
                }
            }
            return after.hi;
        } catch (const Error&) {
            return std::nullopt;
        }
    }

    // The regime's tax over the block, from its monotone formula.
    Interval CapitalGainsTax(Interval gain, Money first, Money last) const {
        if (regime_ == Regime::Declared) {
            auto tax = [&](Int128 g) {
                return rules_.tax == TaxRules::Of2003 ? DeclaredTax(Money{}, AsMoney(g)).raw
                                                      : TaxableAccountTax(AsMoney(g)).raw;
            };
            return {tax(gain.lo), tax(gain.hi)};
        }
        if (rules_.tax == TaxRules::Of2014) {
            return {0, 0};  // NISA
        }
        return Between(WithholdingTax(quantity_, first).raw, WithholdingTax(quantity_, last).raw);
    }

    const TradingRules& rules_;
    TradeCharges charges_;  // the rates' decimal forms, converted once for the search
    LevelPeriod level_;
    Regime regime_;
    Money buy_;
    Quantity quantity_;
    GainThreshold target_;
    SaleCandidates candidates_;
    const CancelToken* cancel_;
    std::int64_t budget_;
    std::vector<Money> edges_;
    Int128 cost_ = 0;
    std::int64_t work_ = 0;
    std::int64_t bounds_ = 0;   // bounds made
    std::int64_t skipped_ = 0;  // candidates left out by bounds and periods
};

}  // namespace

std::optional<Money> FindSalePriceByBlocks(const TradingRules& rules, const FeeSchedule& schedule,
                                           Regime regime, Money buyPrice, Quantity quantity,
                                           GainThreshold target, const CancelToken* cancel) {
    // The schedule the regime pays (none in NISA without commission), as NetGain charges it.
    return BlockSearch(rules, RegimeSchedule(rules, schedule, regime), regime, buyPrice, quantity,
                       target, cancel, -1)
        .Run();
}

std::int64_t BlockSearchCost(const TradingRules& rules, const FeeSchedule& schedule, Regime regime,
                             Money buyPrice, Quantity quantity, GainThreshold target,
                             std::int64_t budget) {
    BlockSearch search(rules, RegimeSchedule(rules, schedule, regime), regime, buyPrice, quantity,
                       target, nullptr, budget);
    try {
        search.Run();
    } catch (const SearchBudgetExceeded&) {
        return budget + 1;
    } catch (const Error&) {
    }
    return search.work();
}

}  // namespace tesuro
