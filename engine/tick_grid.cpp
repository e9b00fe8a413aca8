/*
 * Builds a price ladder of tick levels and finds the level of a given price. SaleCandidates turns
 * a price range into at most one run per level crossed, each run being a first index, a first
 * price and a tick. PriceAt and FirstAtOrAbove then map between indexes and prices using only
 * those runs, without listing the prices themselves. The level bounds are given in whole yen and
 * the ticks in raw units.
 */
#include "engine/tick_grid.h"

#include <algorithm>
#include <limits>
#include <span>
#include <stdexcept>

#include "engine/error.h"

namespace tesuro {
namespace {

constexpr std::int64_t kYen = Money::kRawPerYen;

// One level: prices up to upperYen (the last level: every larger price) step by tick.
struct TickLevel {
    std::int64_t upperYen;
    std::int64_t tick;  // raw
};

// Marks the last level; LevelOf never looks past that level, and the constructor uses `last` in
// place of its bound.
constexpr std::int64_t kAbove = std::numeric_limits<std::int64_t>::max();

constexpr std::array<TickLevel, 11> kStandardLevels = {{
    {3000, 1 * kYen},
    {5000, 5 * kYen},
    {30000, 10 * kYen},
    {50000, 50 * kYen},
    {300000, 100 * kYen},
    {500000, 500 * kYen},
    {3000000, 1000 * kYen},
    {5000000, 5000 * kYen},
    {30000000, 10000 * kYen},
    {50000000, 50000 * kYen},
    {kAbove, 100000 * kYen},
}};

constexpr std::array<TickLevel, 11> kTopix500Levels = {{
    {1000, kYen / 10},
    {3000, kYen / 2},
    {10000, 1 * kYen},
    {30000, 5 * kYen},
    {100000, 10 * kYen},
    {300000, 50 * kYen},
    {1000000, 100 * kYen},
    {3000000, 500 * kYen},
    {10000000, 1000 * kYen},
    {30000000, 5000 * kYen},
    {kAbove, 10000 * kYen},
}};

// Every bound is a whole multiple of its own tick and of the next level's, so each level's
// valid prices run from the bound below plus its tick up to its own bound.
constexpr bool BoundsOnBothTicks(std::span<const TickLevel> levels) {
    // Checked at compile time; this is what makes rounding a start up to its tick, and starting
    // the next level at bound + next tick, stay on the grid.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const std::int64_t bound = levels[i].upperYen * kYen;
        if (bound % levels[i].tick != 0 || bound % levels[i + 1].tick != 0) {
            return false;
        }
    }
    return true;
}
static_assert(BoundsOnBothTicks(kStandardLevels) && BoundsOnBothTicks(kTopix500Levels));

std::span<const TickLevel> LevelsOf(TickGrid grid) {
    return grid == TickGrid::Topix500 ? std::span<const TickLevel>(kTopix500Levels)
                                      : std::span<const TickLevel>(kStandardLevels);
}

bool IsLast(std::span<const TickLevel> levels, std::size_t level) {
    return level + 1 == levels.size();
}

Int128 UpperRaw(const TickLevel& level) {
    return Int128{level.upperYen} * kYen;
}

// Finds the first level whose bound is not below the price. Under Standard, 3000 yen stays in
// level 0 with a 1-yen tick, while 3001 yen moves to level 1 with a 5-yen tick.
std::size_t LevelOf(std::span<const TickLevel> levels, Int128 price) {
    std::size_t level = 0;
    while (!IsLast(levels, level) && price > UpperRaw(levels[level])) {
        ++level;
    }
    return level;
}

// Division rounding up, for a divisor above 0.
Int128 CeilDiv(Int128 a, Int128 d) {
    // Division truncates toward zero, so for a negative `a` the quotient is already the ceiling.
    // Only positive values with a remainder need + 1: CeilDiv(7, 5) = 2, CeilDiv(-7, 5) = -1.
    const Int128 q = a / d;
    return (a % d != 0 && a > 0) ? q + 1 : q;
}

}  // namespace

Money TickSize(TickGrid grid, Money price) {
    if (grid == TickGrid::OneYen) {
        return Money::FromRaw(kYen);
    }
    const auto levels = LevelsOf(grid);
    return Money::FromRaw(levels[LevelOf(levels, price.raw)].tick);
}

SaleCandidates::SaleCandidates(TickGrid grid, Money buyPrice, std::int64_t steps)
    : SaleCandidates(grid, buyPrice, buyPrice, steps) {}

SaleCandidates::SaleCandidates(TickGrid grid, Money from, Money buyPrice, std::int64_t steps) {
    if (steps < 0) {
        return;
    }
    // A `from` at or above the buy price collapses to the buy price, so no candidates are added
    // below it.
    const Int128 start = std::min(from.raw, buyPrice.raw);
    if (grid == TickGrid::OneYen) {
        Int128 index = 0;
        if (start < buyPrice.raw) {
            runs_[runCount_++] = Run{0, start, kYen};
            // With `from` at 100.5 yen and the buy price at 102.3 yen, ceil(1.8) = 2 candidates
            // (100.5 and 101.5) come before the buy price, which is index 2.
            index = CeilDiv(Int128{buyPrice.raw} - start, kYen);
        }
        runs_[runCount_++] = Run{index, buyPrice.raw, kYen};
        // The buy price itself plus `steps` whole-yen steps.
        count_ = index + Int128{steps} + 1;
        return;
    }
    const Int128 last = Int128{buyPrice.raw} + Int128{steps} * kYen;
    const auto levels = LevelsOf(grid);
    std::size_t level = LevelOf(levels, start);
    // Rounding up never passes the level's bound, because the bound is a multiple of the tick. If
    // the rounded price is above `last`, no run is made and the count is 0.
    Int128 price = CeilDiv(start, levels[level].tick) * levels[level].tick;
    Int128 index = 0;
    while (price <= last) {
        const std::int64_t tick = levels[level].tick;
        // `top` may lie off the grid; the floor division below then counts only the candidates at
        // or below it.
        const Int128 top = IsLast(levels, level) ? last : std::min(last, UpperRaw(levels[level]));
        runs_[runCount_++] = Run{index, price, tick};
        // Under Standard, starting at 2998 yen with `last` at 3020 yen: level 0 gives 2998, 2999,
        // 3000 (3 candidates). Level 1 starts at 3005 and gives (3020 - 3005) / 5 + 1 = 4, so the
        // total is 7.
        index += (top - price) / tick + 1;
        if (top == last) {
            break;
        }
        // The loop condition ends it if this first price of the next level already passes `last`.
        price = UpperRaw(levels[level]) + levels[level + 1].tick;
        ++level;
    }
    count_ = index;
}

// `count_` is Int128, so it is clamped before narrowing to 64 bits.
std::int64_t SaleCandidates::Count() const {
    return static_cast<std::int64_t>(
        std::min<Int128>(count_, std::numeric_limits<std::int64_t>::max()));
}

// A linear scan is enough with at most kMaxRuns runs.
std::size_t SaleCandidates::RunAt(Int128 price) const {
    std::size_t run = 0;
    while (run + 1 < runCount_ && runs_[run + 1].firstPrice <= price) {
        ++run;
    }
    return run;
}

Money SaleCandidates::PriceAt(std::int64_t index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("candidate index");
    }
    std::size_t run = 0;
    while (run + 1 < runCount_ && runs_[run + 1].firstIndex <= index) {
        ++run;
    }
    const Run& r = runs_[run];
    // CheckedMoney raises when the Int128 price has no Money form.
    return CheckedMoney(r.firstPrice + (index - r.firstIndex) * r.tick);
}

std::int64_t SaleCandidates::FirstAtOrAbove(Money price) const {
    // Any price at or below the first candidate maps to index 0.
    if (count_ == 0 || price.raw <= runs_[0].firstPrice) {
        return 0;
    }
    const std::size_t run = RunAt(price.raw);
    const Run& r = runs_[run];
    // A price past a run's last candidate and below the next run's first takes that first.
    const Int128 end = run + 1 < runCount_ ? runs_[run + 1].firstIndex : count_;
    // A price in the gap between two runs rounds up past this run's end; `end` clamps it to the
    // next run's first index.
    const Int128 index = std::min(end, r.firstIndex + CeilDiv(price.raw - r.firstPrice, r.tick));
    return static_cast<std::int64_t>(std::min<Int128>(index, Count()));
}

}  // namespace tesuro
