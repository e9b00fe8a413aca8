/*
 * Works out the NISA growth allowance year by year from a list of buys and sales.
 * NisaAllowanceThrough first checks every event's year and amounts. It then sorts event indices by
 * year and walks each calendar year from the earliest event's year through lastYear. At the start
 * of each year it frees the book value sold in the year before, then applies that year's events.
 * It records one NisaYear per year and one NisaExcess per buy that went past the room left. Every
 * sum goes through Add, so a total past 64 bits raises AmountBeyond64Bits instead of wrapping.
 */
#include "engine/nisa_allowance.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/error.h"

namespace tesuro {
namespace {

std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        throw AmountBeyond64Bits();
    }
    return sum;
}

}  // namespace

NisaAllowance NisaAllowanceThrough(std::span<const NisaEvent> events, int lastYear) {
    for (const NisaEvent& event : events) {
        if (event.year < kFirstNisaYear || event.year > 9999) {
            throw Error(ErrorKind::Other,
                        std::to_string(event.year) + " 年は NISA の成長投資枠の年ではありません (" +
                            std::to_string(kFirstNisaYear) + " 年から)",
                        std::to_string(event.year) +
                            " is not a year of NISA's growth allowance (it starts in " +
                            std::to_string(kFirstNisaYear) + ")");
        }
        if (event.bought < 0 || event.soldBook < 0) {
            throw Error(ErrorKind::Other, "NISA の買付額と売却簿価は 0 円以上です",
                        "NISA buys and the book value of NISA sales are 0 yen or more");
        }
    }
    std::vector<std::size_t> order(events.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A stable sort keeps events of one year in the order given, and that order decides which buy
    // gets the excess. For example, with two buys of 2,000,000 in one year, the first fits and the
    // second meets a room of 400,000, leaving an excess of 1,600,000.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return events[a].year < events[b].year; });

    NisaAllowance result;
    // With no events, or when the first event falls after lastYear, the result holds no years at
    // all.
    if (order.empty() || events[order.front()].year > lastYear) {
        return result;
    }
    std::int64_t held = 0;      // book value bought less book value sold in earlier years
    std::int64_t soldLast = 0;  // book value sold in the year before, freed this year
    std::size_t next = 0;
    // Years without events still get an entry. Events later than lastYear are never reached,
    // because the loop ends first.
    for (int year = events[order.front()].year; year <= lastYear; ++year) {
        // The unit cost rounded up can take a yen or so more book value than was paid.
        held = std::max<std::int64_t>(0, held - soldLast);
        soldLast = 0;
        NisaYear y;
        y.year = year;
        for (; next < order.size() && events[order[next]].year == year; ++next) {
            const NisaEvent& event = events[order[next]];
            if (event.bought > 0) {
                // The room is the smaller of what is left of the year limit and of the lifetime
                // limit, clamped at 0 once either is passed. For example, with 11,000,000 held and
                // nothing used this year, the room is min(2,400,000, 1,000,000) = 1,000,000.
                const std::int64_t room = std::max<std::int64_t>(
                    0, std::min(kNisaYearLimit - y.used, kNisaLifetimeLimit - held));
                if (event.bought > room) {
                    result.excesses.push_back({order[next], event.bought - room});
                    y.excess = Add(y.excess, event.bought - room);
                }
                // Used and held take the whole buy, excess included, so a later buy in the same
                // year finds no room.
                y.used = Add(y.used, event.bought);
                held = Add(held, event.bought);
            }
            // This year's sales free nothing until the next year's iteration begins, so they never
            // widen this year's room.
            soldLast = Add(soldLast, event.soldBook);
        }
        y.left = std::max<std::int64_t>(0, kNisaYearLimit - y.used);
        y.lifetimeUsed = held;
        y.lifetimeLeft = std::max<std::int64_t>(0, kNisaLifetimeLimit - held);
        result.years.push_back(y);
    }
    return result;
}

}  // namespace tesuro
