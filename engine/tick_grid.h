#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/money.h"
#include "engine/wide_int.h"

namespace tesuro {

// The exchange's price steps (呼値の単位) a sale price must lie on. OneYen is no grid at all:
// the search steps one yen up from the buy price, whatever its fraction, and every price
// is valid. Standard is the grid of ordinary stocks, Topix500 that of the TOPIX500 stocks.
enum class TickGrid { OneYen, Standard, Topix500 };

// The tick of a price's level, the level being the first bound not below the price; a
// negative price lies in the first level, a price above the last bound in the last.
Money TickSize(TickGrid grid, Money price);

// The prices a target search tries, in increasing order: under OneYen buyPrice + i yen for
// i = 0 … steps; under a grid the valid prices from the smallest one not below buyPrice up
// to buyPrice + steps yen. Negative steps: none. Prices past the Money range are counted
// on the last level's tick; reaching one raises, as a scan reaching it would.
class SaleCandidates {
  public:
    SaleCandidates(TickGrid grid, Money buyPrice, std::int64_t steps);
    // The same candidates with those below the buy price from `from` on put before them:
    // under OneYen whole-yen steps from `from` while below the buy price, under a grid the
    // valid prices from the smallest one not below `from`. A `from` not below the buy price
    // adds none.
    SaleCandidates(TickGrid grid, Money from, Money buyPrice, std::int64_t steps);

    // Capped at the 64-bit maximum, which no scan reaches: long before it the prices leave
    // the Money range.
    std::int64_t Count() const;
    // The price at 0 <= index < Count(); raises InvalidFloatOperation when it has no Money
    // form (under OneYen buyPrice + index yen, exactly), std::out_of_range for
    // an index outside the candidates.
    Money PriceAt(std::int64_t index) const;
    // The index of the first candidate not below the price; Count() when there is none.
    std::int64_t FirstAtOrAbove(Money price) const;

  private:
    // Candidates firstIndex, firstIndex + 1, … at firstPrice, firstPrice + tick, … up to the
    // next run or the end: one run per tick level the candidates cross.
    struct Run {
        Int128 firstIndex = 0;
        Int128 firstPrice = 0;
        std::int64_t tick = 0;
    };
    static constexpr std::size_t kMaxRuns = 11;

    std::size_t RunAt(Int128 price) const;  // the last run starting at or below the price

    std::array<Run, kMaxRuns> runs_{};
    std::size_t runCount_ = 0;
    Int128 count_ = 0;
};

}  // namespace tesuro
