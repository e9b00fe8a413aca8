#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tesuro {

// The growth allowance (成長投資枠) of the NISA from 2024.
inline constexpr int kFirstNisaYear = 2024;
inline constexpr std::int64_t kNisaYearLimit = 2400000;
inline constexpr std::int64_t kNisaLifetimeLimit = 12000000;

// A NISA buy or sale, by the year it counts in (the journal passes the settlement year).
struct NisaEvent {
    int year = kFirstNisaYear;
    std::int64_t bought = 0;    // a buy: price x shares in yen, fees excluded
    std::int64_t soldBook = 0;  // a sale: the book value of the shares sold (their average
                                // cost without fees), freed in the next calendar year
};

// The part of one buy beyond the allowance it met (recorded all the same).
struct NisaExcess {
    std::size_t event = 0;  // the index among the events given
    std::int64_t amount = 0;
};

struct NisaYear {
    int year = 0;
    std::int64_t used = 0;          // the year's buys
    std::int64_t left = 0;          // max(0, 2,400,000 - used)
    std::int64_t lifetimeUsed = 0;  // book value held: buys so far - sales of earlier years
    std::int64_t lifetimeLeft = 0;  // max(0, 12,000,000 - lifetimeUsed)
    std::int64_t excess = 0;        // the year's buys beyond what was left when made
};

struct NisaAllowance {
    std::vector<NisaYear> years;  // every year from the first event's to lastYear
    std::vector<NisaExcess> excesses;
};

// The allowance year by year up to lastYear (the year to report; later events are ignored).
// Events are applied by year, each year's in the order given; a buy takes what is left of
// both limits, the rest is its excess. The book value held never falls below 0 (a unit cost
// rounded up may free a little more than was bought). A year before 2024 or an amount below 0
// raises Error.
NisaAllowance NisaAllowanceThrough(std::span<const NisaEvent> events, int lastYear);

}  // namespace tesuro
