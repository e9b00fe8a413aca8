#pragma once

#include <cstdint>
#include <optional>

#include "engine/fees.h"
#include "engine/wide_int.h"

namespace tesuro {

// The level shape under the 2014 rules: a rate R (the schedule's, or a fee table row's R % or
// R % + F) and a consumption tax rate c with R x (1 + c / 100) = 100 % exactly, so that fee
// and tax together take every further yen of the amount and the net gain stays level
// (target_search_level.cpp). Over candidates whose amounts step evenly, inside one band of
// the table and where the bounds do not clamp, the net gain then repeats exactly with a
// period, and the first candidate reaching a target lies within the first period.
class LevelPeriod {
  public:
    LevelPeriod(const TradeCharges& charges, Quantity quantity);

    // Whether the rules and some rate of the schedule are level: else Of never finds one.
    bool Applies() const { return applies_; }

    // The period, in candidates, of the net gains at the amounts first, first + step, … up
    // to last (raw, exact): nullopt unless it is proven, or when it exceeds `limit`.
    std::optional<std::int64_t> Of(Int128 first, Int128 last, Int128 step,
                                   std::int64_t limit) const;

  private:
    struct Charge {
        DecimalRate rate;
        Money fixed;
    };
    // The formula charging every amount from first to last before the bounds, if one does.
    std::optional<Charge> ChargeOver(Int128 first, Int128 last) const;

    const TradeCharges& charges_;
    bool applies_ = false;
    DecimalRate consumptionTaxRate_{};
};

}  // namespace tesuro
