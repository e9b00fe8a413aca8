#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/fees.h"
#include "engine/figures.h"
#include "engine/wide_int.h"

namespace tesuro {

// The level shapes under both rule sets: a charge (fee and consumption tax) that takes every
// further yen of the amount, so that the net gain stays level (target_search_level.cpp). Over
// candidates whose amounts step evenly, inside one band of the charge, the charge is proven to
// grow by an exact increment every P candidates; where that increment is the amount's own the
// net gain repeats with period P (or falls from period to period), and the first candidate
// reaching a target lies within the first period.
class LevelPeriod {
  public:
    LevelPeriod(const TradeCharges& charges, Quantity quantity, Regime regime);

    // Whether the schedule has a rate or a step that may be level: else Of never finds one.
    bool Applies() const { return applies_; }

    // The period, in candidates, of the net gains at the amounts first, first + step, … up
    // to last (raw, exact): nullopt unless it is proven, or when it exceeds `limit`.
    std::optional<std::int64_t> Of(Int128 first, Int128 last, Int128 step,
                                   std::int64_t limit) const;

    // An upper bound of amount - charge (fee and consumption tax) over every amount from first
    // to last (raw) inside one band of a charge that takes most of the amount, from the line
    // the charge never falls below: nullopt where none is proven.
    std::optional<Int128> ProceedsCeiling(Int128 first, Int128 last) const;

    // A rate's fee as a rational rounding: for amounts a (raw) with lowest <= a <= highest the
    // rate's whole-yen fee is a fixed rounding of a x p / q, so that fee(a + q) = fee(a) + p.
    struct Convergent {
        Int128 p, q;
        Int128 lowest, highest;
    };

  private:
    // Over `steps` steps of the amount, the charge grows by exactly `charge` raw.
    struct Repeat {
        Int128 steps, charge;
    };
    // Both nullopt unless proven with at most `limit` steps.
    std::optional<Repeat> FeeRepeat(Int128 first, Int128 last, Int128 step, Int128 limit) const;
    std::optional<Repeat> WithTax(Repeat fee, Int128 first, Int128 last, Int128 limit) const;
    std::optional<Repeat> RateRepeat(const std::vector<Convergent>& rate, Int128 first, Int128 last,
                                     Int128 step) const;
    bool Unclamped(Int128 first, Int128 last) const;
    // The fee's line over one band: fee(a) >= slope a + offset (raw) from first to last.
    struct Line {
        long double slope, offset;
    };
    std::optional<Line> FeeLine(Int128 first, Int128 last) const;
    long double consumptionTax_ = 0;  // percent, for the line

    const TradeCharges& charges_;
    Regime regime_;
    bool applies_ = false;
    bool steep_ = false;  // a charge of at least half the amount somewhere: ProceedsCeiling
    std::optional<FeeTable> unclamped_;              // the table without its minimum and maximum
    std::vector<Convergent> scheduleRate_;           // the schedule's rate
    std::vector<std::vector<Convergent>> rowRates_;  // each table row's rate
};

// The convergents of a rate's fee per raw unit of amount, with the amounts each is proven for:
// the 2003 rules' binary64 rate through its extended evaluation, the 2014 rules' exact decimal.
std::vector<LevelPeriod::Convergent> RateConvergents2003(double rate);
std::vector<LevelPeriod::Convergent> RateConvergents2014(DecimalRate rate);

}  // namespace tesuro
