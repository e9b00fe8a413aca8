/*
 * Tests the yearly report that NisaAllowanceThrough builds from buy and sell events up to a given
 * last year. Bought and Sold each make an event that sets only the amount bought or only the book
 * value sold, and ExpectYears compares every reported year field by field. The expected rows show
 * a yearly allowance of 2,400,000 and a lifetime limit of 12,000,000. A sold book value frees
 * lifetime room only from the next year on, and it never refills the year's allowance. Buys beyond
 * either limit stay held and are reported as excess.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/error.h"
#include "engine/nisa_allowance.h"

namespace tesuro {
namespace {

// Fills the event's fields in order: the year, the amount bought, and a book value sold of zero.
NisaEvent Bought(int year, std::int64_t amount) {
    return {year, amount, 0};
}

NisaEvent Sold(int year, std::int64_t book) {
    return {year, 0, book};
}

// The size check uses ASSERT so that a short report stops the test before the loop indexes past
// either vector.
void ExpectYears(const std::vector<NisaEvent>& events, int last,
                 const std::vector<NisaYear>& expected) {
    const NisaAllowance allowance = NisaAllowanceThrough(events, last);
    ASSERT_EQ(allowance.years.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A NisaYear's fields run year, used, left, lifetimeUsed, lifetimeLeft, excess, which is
        // the order of the braced expected rows.
        const NisaYear& a = allowance.years[i];
        const NisaYear& e = expected[i];
        EXPECT_EQ(a.year, e.year);
        EXPECT_EQ(a.used, e.used) << e.year;
        EXPECT_EQ(a.left, e.left) << e.year;
        EXPECT_EQ(a.lifetimeUsed, e.lifetimeUsed) << e.year;
        EXPECT_EQ(a.lifetimeLeft, e.lifetimeLeft) << e.year;
        EXPECT_EQ(a.excess, e.excess) << e.year;
    }
}

// The 2025 row still counts all 2,400,000 as held, because the sale of 1,200,000 frees lifetime
// room only in 2026 (10,800,000 left). The yearly allowance refills to 2,400,000 in each new year
// whatever was sold.
TEST(NisaAllowance, TheBookValueSoldComesBackTheNextYear) {
    // 200 shares for 2,400,000 yen, half of them sold the next year.
    ExpectYears({Bought(2024, 2400000), Sold(2025, 1200000)}, 2026,
                {{2024, 2400000, 0, 2400000, 9600000, 0},
                 {2025, 0, 2400000, 2400000, 9600000, 0},
                 {2026, 0, 2400000, 1200000, 10800000, 0}});
    // Sold in the year bought: the year's allowance stays used.
    ExpectYears(
        {Bought(2024, 1000000), Sold(2024, 1000000), Bought(2024, 1500000)}, 2025,
        {{2024, 2500000, 0, 2500000, 9500000, 100000}, {2025, 0, 2400000, 1500000, 10500000, 0}});
}

// The events get indexes 0 to 8, and the sell at index 7 counts in that numbering.
TEST(NisaAllowance, BuysBeyondEitherLimitAreKeptAndTheirExcessReported) {
    std::vector<NisaEvent> events = {Bought(2024, 2000000), Bought(2024, 500000)};
    for (int year = 2025; year <= 2028; ++year) {
        events.push_back(Bought(year, 2400000));
    }
    // The buy beyond 2024's allowance is held all the same: 2028's buy meets 2,300,000 of
    // lifetime left, 2029's none.
    events.push_back(Bought(2029, 1000000));
    events.push_back(Sold(2029, 2000000));
    events.push_back(Bought(2030, 2400000));
    const NisaAllowance allowance = NisaAllowanceThrough(events, 2030);
    // Traced: index 1 is 2024's second buy, 100,000 over the year. Index 5, in 2028, meets
    // 12,000,000 less 9,700,000 held, so 2,300,000 is left and 100,000 is over. Index 6 meets no
    // room, so its 1,000,000 is over. Index 8 meets 900,000 of room and 1,500,000 is over.
    const std::pair<std::size_t, std::int64_t> excesses[] = {
        {1, 100000}, {5, 100000}, {6, 1000000}, {8, 1500000}};
    ASSERT_EQ(allowance.excesses.size(), std::size(excesses));
    for (std::size_t i = 0; i < std::size(excesses); ++i) {
        EXPECT_EQ(allowance.excesses[i].event, excesses[i].first);
        EXPECT_EQ(allowance.excesses[i].amount, excesses[i].second);
    }
    // There are seven rows, 2024 to 2030, so 4 + i below starts at 2028.
    ASSERT_EQ(allowance.years.size(), 7u);
    // 2030: 13,100,000 held less the 2,000,000 sold in 2029 leaves 900,000 of lifetime.
    const std::vector<NisaYear> expected = {
        {2028, 2400000, 0, 12100000, 0, 100000},
        {2029, 1000000, 1400000, 13100000, 0, 1000000},
        {2030, 2400000, 0, 13500000, 0, 1500000},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const NisaYear& a = allowance.years[4 + i];
        EXPECT_EQ(a.year, expected[i].year);
        EXPECT_EQ(a.used, expected[i].used);
        EXPECT_EQ(a.left, expected[i].left);
        EXPECT_EQ(a.lifetimeUsed, expected[i].lifetimeUsed);
        EXPECT_EQ(a.lifetimeLeft, expected[i].lifetimeLeft);
        EXPECT_EQ(a.excess, expected[i].excess);
    }
}

// An empty event list gives no years at all, even with a last year set.
TEST(NisaAllowance, YearsWithoutEventsAndTheBoundsOfTheReport) {
    EXPECT_TRUE(NisaAllowanceThrough({}, 2030).years.empty());
    // The events are given out of year order, yet the report starts at 2024. The oversold 5 in
    // 2025 takes the holding to zero in 2026, not to -2, so 2026 holds just the 100 bought.
    const std::vector<NisaEvent> events = {Bought(2026, 100), Bought(2024, 3), Sold(2025, 5)};
    // Sold more book value than bought (a unit cost rounded up): none held, not less.
    ExpectYears(events, 2027,
                {{2024, 3, 2399997, 3, 11999997, 0},
                 {2025, 0, 2400000, 3, 11999997, 0},
                 {2026, 100, 2399900, 100, 11999900, 0},
                 {2027, 0, 2400000, 100, 11999900, 0}});
    // A last year equal to the first event's year limits the report to that single row.
    ExpectYears(events, 2024, {{2024, 3, 2399997, 3, 11999997, 0}});
    // A buy before 2024 and a negative amount are both refused with Error.
    EXPECT_THROW(NisaAllowanceThrough(std::vector{Bought(2023, 1)}, 2030), Error);
    EXPECT_THROW(NisaAllowanceThrough(std::vector{Bought(2024, -1)}, 2030), Error);
}

}  // namespace
}  // namespace tesuro
