#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesuro {

// A day of the Gregorian calendar, years 1 to 9999.
struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;

    constexpr auto operator<=>(const CivilDate&) const = default;
};

// Whether year-month-day is a day of the calendar (years 1 to 9999).
bool IsValidCivilDate(int year, int month, int day);
// Reads "YYYY-MM-DD" (four, two and two digits); anything else, or a day the calendar does not
// have (2023-02-29), raises Error naming the text.
CivilDate ParseCivilDate(std::string_view text);
// "YYYY-MM-DD".
std::string CivilDateText(CivilDate date);

// Days since 1970-01-01 (negative before it), and back.
std::int64_t DayNumber(CivilDate date);
CivilDate CivilDateOfDay(std::int64_t dayNumber);
CivilDate AddDays(CivilDate date, std::int64_t days);
// 0 = Sunday … 6 = Saturday.
int Weekday(CivilDate date);

// The years whose holidays are computed: the rules below hold from 2000 (the Happy Monday
// law) to 2099 (the range of the equinox formula). A date outside raises Error.
inline constexpr int kFirstHolidayYear = 2000;
inline constexpr int kLastHolidayYear = 2099;

// Japan's national holidays (国民の祝日), substitute holidays (振替休日) and citizens'
// holidays (国民の休日) of a year, in order, by the law's rules and the special days of
// 2019-2021.
std::vector<CivilDate> NationalHolidays(int year);
bool IsNationalHoliday(CivilDate date);

// A day the exchange settles on: not a Saturday or Sunday, not a national holiday, not
// 31 December to 3 January.
bool IsBusinessDay(CivilDate date);
// The n-th business day after the date (n >= 1; the date itself never counts).
CivilDate BusinessDayAfter(CivilDate date, int n);

// The first trade date settled on the second business day (T+2); earlier ones on the third.
inline constexpr CivilDate kFirstTPlus2TradeDate{2019, 7, 16};
// The settlement date (受渡日) of a trade date. A trade date that is not a business day is
// counted from all the same (the journal may hold one typed by hand).
CivilDate SettlementDate(CivilDate tradeDate);

}  // namespace tesuro
