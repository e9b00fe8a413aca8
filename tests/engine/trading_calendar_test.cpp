/*
 * Checks the trading calendar from the bottom up. Strict YYYY-MM-DD dates are parsed and printed,
 * and dates convert to and from day numbers counted from 1970-01-01. The computed national
 * holidays are compared with a published fixture file. Business days and settlement dates are then
 * built on those holidays, so a holiday error shows up in the later tests too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "engine/error.h"
#include "engine/trading_calendar.h"

namespace tesuro {
namespace {

CivilDate D(const char* text) {
    return ParseCivilDate(text);
}

TEST(TradingCalendar, DatesReadAndPrintAsYearMonthDay) {
    for (const char* text :
         {"2000-01-01", "2024-02-29", "1999-12-31", "0001-01-01", "9999-12-31"}) {
        // Each text must print back exactly as it was read, so parsing and printing are inverses
        // across the whole range from year 1 to 9999.
        EXPECT_EQ(CivilDateText(ParseCivilDate(text)), text);
    }
    EXPECT_EQ(D("2024-02-29"), (CivilDate{2024, 2, 29}));
    // The list covers impossible days, including 2100, which is a century year and not a leap
    // year. It also covers missing zero padding, other separators, year zero, trailing spaces and
    // a sign.
    for (const char* bad :
         {"2023-02-29", "2100-02-29", "2024-13-01", "2024-00-10", "2024-04-31", "2024-1-01",
          "2024-01-1", "2024/01/01", "20240101", "", "0000-01-01", "2024-01-01 ", "+024-01-01"}) {
        EXPECT_THROW(ParseCivilDate(bad), Error) << bad;
    }
    EXPECT_THROW(CivilDateText({2023, 2, 29}), Error);
    EXPECT_THROW(CivilDateText({10000, 1, 1}), Error);
    // If the parse did not throw, the catch is skipped and this block checks nothing; the throw
    // itself is already covered above.
    try {
        ParseCivilDate("2023-02-29");
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "'2023-02-29' は日付 (YYYY-MM-DD) ではありません");
    }
}

TEST(TradingCalendar, DayNumbersAndWeekdays) {
    // Weekday counts Sunday as 0, as the 1969-12-28 case shows, so 1970-01-01 is a Thursday, 4.
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(Weekday({1970, 1, 1}), 4);
    EXPECT_EQ(Weekday({2026, 12, 17}), 4);
    EXPECT_EQ(Weekday({1969, 12, 28}), 0);
    EXPECT_EQ(Weekday({2000, 2, 29}), 2);
    EXPECT_EQ(AddDays({2024, 2, 28}, 1), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(AddDays({2023, 12, 31}, 1), (CivilDate{2024, 1, 1}));
    EXPECT_EQ(AddDays({2024, 3, 1}, -1), (CivilDate{2024, 2, 29}));
    // Stepping by 13, which shares no factor with 7, samples every weekday and month over two
    // centuries. Each sampled day must be valid, map back to its own number, and agree with
    // AddDays on the next day.
    for (std::int64_t n = DayNumber({1899, 1, 1}); n < DayNumber({2101, 1, 1}); n += 13) {
        const CivilDate date = CivilDateOfDay(n);
        ASSERT_TRUE(IsValidCivilDate(date.year, date.month, date.day));
        ASSERT_EQ(DayNumber(date), n);
        ASSERT_EQ(AddDays(date, 1), CivilDateOfDay(n + 1));
    }
}

// The Cabinet Office's list, 2000-2027, against the rules.
TEST(TradingCalendar, HolidaysAreThePublishedListFrom2000To2027) {
    // Each fixture line holds a date before an optional tab; only that date is read.
    std::ifstream file(TESURO_HOLIDAY_FIXTURE);
    ASSERT_TRUE(file) << TESURO_HOLIDAY_FIXTURE;
    std::set<CivilDate> published;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty()) {
            published.insert(ParseCivilDate(line.substr(0, line.find('\t'))));
        }
    }
    // A floor on the count keeps an empty or truncated fixture from passing with nothing compared.
    ASSERT_GT(published.size(), 400u);
    std::set<CivilDate> computed;
    for (int year = 2000; year <= 2027; ++year) {
        for (const CivilDate& day : NationalHolidays(year)) {
            EXPECT_EQ(day.year, year);
            computed.insert(day);
        }
    }
    for (const CivilDate& day : published) {
        EXPECT_TRUE(computed.contains(day)) << "missing " << CivilDateText(day);
        EXPECT_TRUE(IsNationalHoliday(day)) << CivilDateText(day);
    }
    for (const CivilDate& day : computed) {
        EXPECT_TRUE(published.contains(day)) << "extra " << CivilDateText(day);
    }
    // Every day of the 28 years is checked both ways, so a computed holiday missing from the list
    // fails, and so does a listed day the computation skips.
    for (CivilDate day{2000, 1, 1}; day.year <= 2027; day = AddDays(day, 1)) {
        ASSERT_EQ(IsNationalHoliday(day), published.contains(day)) << CivilDateText(day);
    }
}

TEST(TradingCalendar, HolidaysOutsideTheComputedYearsAreRefused) {
    EXPECT_THROW(NationalHolidays(1999), Error);
    EXPECT_THROW(NationalHolidays(2100), Error);
    // A business-day query needs that year's holidays, so it is refused wherever the holidays are.
    EXPECT_THROW(IsBusinessDay({1999, 12, 30}), Error);
    EXPECT_NO_THROW(NationalHolidays(2099));
    // Beyond the fixture: the equinoxes of 2050 and 2099 by the formula, a substitute day.
    const auto y2050 = NationalHolidays(2050);
    EXPECT_TRUE(std::ranges::count(y2050, CivilDate{2050, 3, 20}));
    EXPECT_TRUE(std::ranges::count(y2050, CivilDate{2050, 9, 23}));
    EXPECT_TRUE(IsNationalHoliday({2099, 3, 20}));
    EXPECT_TRUE(IsNationalHoliday({2099, 9, 23}));
    EXPECT_TRUE(IsNationalHoliday({2032, 9, 21}));  // between 敬老の日 and 秋分の日
}

TEST(TradingCalendar, BusinessDays) {
    // The cases include the 31 December to 3 January closure, weekends, and substitute and one-off
    // holidays.
    const std::pair<const char*, bool> cases[] = {
        {"2024-12-27", true},  {"2024-12-30", true},  {"2024-12-31", false}, {"2025-01-01", false},
        {"2025-01-02", false}, {"2025-01-03", false}, {"2025-01-06", true},  {"2025-01-04", false},
        {"2025-01-05", false}, {"2025-05-06", false}, {"2019-04-30", false}, {"2019-10-22", false},
        {"2020-07-24", false}, {"2020-10-12", true},  {"2021-08-09", false},
    };
    for (auto [date, business] : cases) {
        EXPECT_EQ(IsBusinessDay(D(date)), business) << date;
    }
}

// T+3 applies to trades up to 2019-07-12 and T+2 from 2019-07-16, so the two trade dates settle on
// the same day.
TEST(TradingCalendar, SettlementIsThreeBusinessDaysUntilTheSwitchAndTwoFromIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"2019-07-11", "2019-07-17"},  // T+3 over 海の日
        {"2019-07-12", "2019-07-18"},  // the last T+3 trade date
        {"2019-07-16", "2019-07-18"},  // the first T+2: both settle together
        {"2019-07-17", "2019-07-19"},
        {"2018-12-27", "2019-01-07"},  // over the year end, T+3
        {"2018-12-28", "2019-01-08"},
        {"2024-12-27", "2025-01-06"},  // over the year end, T+2
        {"2024-12-30", "2025-01-07"},
        {"2019-04-25", "2019-05-08"},  // Golden Week of the succession, ten days closed
        {"2025-05-01", "2025-05-07"},  // 6 May substitutes for Sunday 4 May
        {"2020-07-21", "2020-07-27"},  // the Olympic holidays
        {"2021-08-05", "2021-08-10"},  // 8 August on a Sunday, 9 August substitute
        {"2024-12-28", "2025-01-06"},  // a Saturday counted from all the same
    };
    for (auto [trade, settle] : cases) {
        EXPECT_EQ(CivilDateText(SettlementDate(D(trade))), settle) << trade;
    }
    // The count must be at least 1; zero throws.
    EXPECT_EQ(BusinessDayAfter(D("2024-12-30"), 1), D("2025-01-06"));
    EXPECT_THROW(BusinessDayAfter(D("2024-12-30"), 0), Error);
}

}  // namespace
}  // namespace tesuro
