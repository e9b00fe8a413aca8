/*
 * Date arithmetic on Gregorian dates through day numbers where 1970-01-01 is day 0, with text
 * parsing and formatting fixed to YYYY-MM-DD. National holidays are worked out per year in three
 * stages: the holidays proper, then the Sunday substitutes, then the single days lying between two
 * holidays. IsNationalHoliday turns all the supported years into one lazily built bitmap. Business
 * days skip weekends, 31 December to 3 January, and holidays, and the settlement date counts 2 or
 * 3 business days depending on the trade date.
 */
#include "engine/trading_calendar.h"

#include <algorithm>
#include <array>

#include "engine/error.h"

namespace tesuro {
namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Assumes a month of 1 to 12; IsValidCivilDate checks the month before it reaches here.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

Error NotADate(std::string_view text) {
    const std::string quoted = "'" + std::string(text) + "'";
    return Error(ErrorKind::NotANumber, quoted + " は日付 (YYYY-MM-DD) ではありません",
                 quoted + " is not a date (YYYY-MM-DD)");
}

void RequireHolidayYear(int year) {
    if (year < kFirstHolidayYear || year > kLastHolidayYear) {
        const std::string years =
            std::to_string(kFirstHolidayYear) + "-" + std::to_string(kLastHolidayYear);
        throw Error(
            ErrorKind::Other,
            std::to_string(year) + " 年の祝日は計算できません (" + years + " 年のみ)",
            "The holidays of " + std::to_string(year) + " are not known (" + years + " only)");
    }
}

// The n-th Monday of a month (Happy Monday days).
CivilDate NthMonday(int year, int month, int n) {
    const CivilDate first{year, month, 1};
    // Weekday returns 0 for Sunday. A Sunday first needs 1 day to reach Monday, a Monday first
    // needs 0, and a Tuesday first needs 6.
    const int toMonday = (8 - Weekday(first)) % 7;
    return CivilDate{year, month, 1 + toMonday + 7 * (n - 1)};
}

// The equinox days by the formula the almanac's dates follow for 1980-2099:
// floor(base + 0.242194 (y - 1980)) - floor((y - 1980) / 4), in millionths to stay exact.
int EquinoxDay(int year, std::int64_t baseMillionths) {
    const std::int64_t y = year - 1980;
    // For 2024 with the March base: y = 44, (20843100 + 10656536) / 1000000 = 31, minus 44 / 4 =
    // 11, which gives the 20th.
    return static_cast<int>((baseMillionths + 242194 * y) / 1000000 - y / 4);
}

// The days a law of its own made holidays, or moved from their usual date.
struct SpecialYear {
    int year;
    std::array<CivilDate, 2> added;
    int addedCount;
    int marineDay;    // July, or 0: the usual third Monday
    int sportsDay;    // July, or 0: the usual second Monday of October
    int mountainDay;  // August, or 0: the usual 11th
};

// Marine and sports days fall in July here; mountainDay is an August day.
constexpr std::array<SpecialYear, 3> kSpecialYears = {{
    // The imperial succession: the enthronement day and the enthronement ceremony; 30 April
    // and 2 May follow as citizens' holidays between them and the usual holidays.
    {2019, {{{2019, 5, 1}, {2019, 10, 22}}}, 2, 0, 0, 0},
    // The holidays moved around the Olympic Games.
    {2020, {}, 0, 23, 24, 10},
    {2021, {}, 0, 22, 23, 8},
}};

const SpecialYear* SpecialYearOf(int year) {
    for (const SpecialYear& special : kSpecialYears) {
        if (special.year == year) {
            return &special;
        }
    }
    return nullptr;
}

// The national holidays proper (国民の祝日) of a year, unordered.
std::vector<CivilDate> HolidaysProper(int year) {
    const SpecialYear* special = SpecialYearOf(year);
    std::vector<CivilDate> days = {
        {year, 1, 1},
        NthMonday(year, 1, 2),  // 成人の日
        {year, 2, 11},
        {year, 3, EquinoxDay(year, 20843100)},
        {year, 4, 29},  // みどりの日, from 2007 昭和の日
        {year, 5, 3},
        {year, 5, 5},
        {year, 9, EquinoxDay(year, 23248800)},
        {year, 11, 3},
        {year, 11, 23},
    };
    // In 2019 neither branch below applies, so that year has no emperor's birthday.
    if (year >= 2007) {
        days.push_back({year, 5, 4});  // みどりの日
    }
    if (year >= 2020) {
        days.push_back({year, 2, 23});  // 天皇誕生日
    } else if (year <= 2018) {
        days.push_back({year, 12, 23});
    }
    // 海の日 and 敬老の日 became Happy Monday days in 2003, 体育の日 in 2000.
    if (special && special->marineDay) {
        days.push_back({year, 7, special->marineDay});
    } else {
        days.push_back(year >= 2003 ? NthMonday(year, 7, 3) : CivilDate{year, 7, 20});
    }
    days.push_back(year >= 2003 ? NthMonday(year, 9, 3) : CivilDate{year, 9, 15});
    // A special year's sports day in July takes the place of the October Monday.
    if (special && special->sportsDay) {
        days.push_back({year, 7, special->sportsDay});
    } else {
        days.push_back(NthMonday(year, 10, 2));
    }
    if (year >= 2016) {  // 山の日
        days.push_back({year, 8, special && special->mountainDay ? special->mountainDay : 11});
    }
    if (special) {
        // `addedCount` limits the copy to the filled slots of the two-entry array.
        days.insert(days.end(), special->added.begin(),
                    special->added.begin() + special->addedCount);
    }
    // Sorted so that Contains can binary-search and holidays one day apart sit next to each other.
    std::sort(days.begin(), days.end());
    return days;
}

// Needs a sorted vector.
bool Contains(const std::vector<CivilDate>& sorted, CivilDate date) {
    return std::binary_search(sorted.begin(), sorted.end(), date);
}

}  // namespace

bool IsValidCivilDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

CivilDate ParseCivilDate(std::string_view text) {
    // Indexes `text` without bounds checks, so it is only called after the length check below.
    auto digits = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                throw NotADate(text);
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        throw NotADate(text);
    }
    const CivilDate date{digits(0, 4), digits(5, 2), digits(8, 2)};
    // Catches well-formed but impossible dates such as 2023-02-29 or month 13.
    if (!IsValidCivilDate(date.year, date.month, date.day)) {
        throw NotADate(text);
    }
    return date;
}

std::string CivilDateText(CivilDate date) {
    if (!IsValidCivilDate(date.year, date.month, date.day)) {
        const std::string parts = std::to_string(date.year) + "-" + std::to_string(date.month) +
                                  "-" + std::to_string(date.day);
        throw Error(ErrorKind::Other, "日付ではありません (" + parts + ")",
                    "Not a date (" + parts + ")");
    }
    // A fixed template filled from the right, so every part is zero-padded: month 3 becomes "03".
    std::string text = "0000-00-00";
    auto put = [&](std::size_t last, std::size_t width, int value) {
        for (std::size_t i = 0; i < width; ++i, value /= 10) {
            text[last - i] = static_cast<char>('0' + value % 10);
        }
    };
    put(3, 4, date.year);
    put(6, 2, date.month);
    put(9, 2, date.day);
    return text;
}

// Howard Hinnant's days_from_civil and civil_from_days.
std::int64_t DayNumber(CivilDate date) {
    // Counting years from March puts the leap day at the end of the year. The `y - 399` floors the
    // era for negative years, and 719468 shifts the count so 1970-01-01 is day 0.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (date.month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of DayNumber. Years outside 1 to 9999 raise, so every result is a valid CivilDate.
CivilDate CivilDateOfDay(std::int64_t dayNumber) {
    const std::int64_t z = dayNumber + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    if (year < 1 || year > 9999) {
        throw Error(ErrorKind::Other, "日付が 1-9999 年の範囲を超えています",
                    "The date is beyond the years 1-9999");
    }
    return CivilDate{static_cast<int>(year), month, day};
}

CivilDate AddDays(CivilDate date, std::int64_t days) {
    return CivilDateOfDay(DayNumber(date) + days);
}

int Weekday(CivilDate date) {
    const std::int64_t n = DayNumber(date);  // 1970-01-01 was a Thursday
    // The second modulo keeps negative day numbers in 0 to 6. Day -5, 1969-12-27, gives (-1 + 7) %
    // 7 = 6, Saturday.
    return static_cast<int>(((n + 4) % 7 + 7) % 7);
}

std::vector<CivilDate> NationalHolidays(int year) {
    RequireHolidayYear(year);
    const std::vector<CivilDate> proper = HolidaysProper(year);
    std::vector<CivilDate> days = proper;
    // 振替休日: a holiday on a Sunday gives the next day that is no holiday (until 2006: the
    // Monday after it, which was never a holiday then).
    for (const CivilDate& day : proper) {
        if (Weekday(day) != 0) {
            continue;
        }
        CivilDate next = AddDays(day, 1);
        // Only holidays proper are skipped: if a Sunday 3 May is followed by holidays on 4 and 5
        // May, the substitute falls on 6 May.
        while (Contains(proper, next)) {
            next = AddDays(next, 1);
        }
        days.push_back(next);
    }
    // 国民の休日: a day that is no holiday between two holidays proper (until 2006: not a
    // Sunday and not a substitute holiday either).
    for (std::size_t i = 0; i + 1 < proper.size(); ++i) {
        // Only holidays proper exactly two days apart leave a single day between them.
        const CivilDate between = AddDays(proper[i], 1);
        if (AddDays(between, 1) != proper[i + 1]) {
            continue;
        }
        // `days` already holds the substitutes added above, so before 2007 a day that is already a
        // substitute is not added again here.
        const bool excluded =
            year < 2007 &&
            (Weekday(between) == 0 || std::find(days.begin(), days.end(), between) != days.end());
        if (!excluded) {
            days.push_back(between);
        }
    }
    // The substitutes were appended out of order and may repeat a day already present; sorting and
    // deduplicating restores a sorted, unique list.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

bool IsNationalHoliday(CivilDate date) {
    // Checked first so the index into the bitmap stays within the computed years.
    RequireHolidayYear(date.year);
    // Every day of the computed years, worked out once.
    static const std::vector<bool> kHoliday = [] {
        const std::int64_t first = DayNumber({kFirstHolidayYear, 1, 1});
        std::vector<bool> holiday(
            static_cast<std::size_t>(DayNumber({kLastHolidayYear, 12, 31}) - first + 1));
        for (int year = kFirstHolidayYear; year <= kLastHolidayYear; ++year) {
            for (const CivilDate& day : NationalHolidays(year)) {
                holiday[static_cast<std::size_t>(DayNumber(day) - first)] = true;
            }
        }
        return holiday;
    }();
    return kHoliday[static_cast<std::size_t>(DayNumber(date) -
                                             DayNumber({kFirstHolidayYear, 1, 1}))];
}

bool IsBusinessDay(CivilDate date) {
    const int weekday = Weekday(date);
    if (weekday == 0 || weekday == 6) {
        return false;
    }
    // Closed whatever the weekday. A weekend or closure date returns before the holiday lookup, so
    // it never raises for a year outside the holiday range.
    if ((date.month == 12 && date.day == 31) || (date.month == 1 && date.day <= 3)) {
        return false;
    }
    return !IsNationalHoliday(date);
}

CivilDate BusinessDayAfter(CivilDate date, int n) {
    if (n < 1) {
        throw Error(ErrorKind::Other, "営業日の数は 1 以上です",
                    "The number of business days is 1 or more");
    }
    CivilDate day = date;
    // The start date itself never counts; `counted` grows only on business days.
    for (int counted = 0; counted < n;) {
        day = AddDays(day, 1);
        if (IsBusinessDay(day)) {
            ++counted;
        }
    }
    return day;
}

CivilDate SettlementDate(CivilDate tradeDate) {
    // Uses T+2 from kFirstTPlus2TradeDate onward and T+3 before it, by CivilDate ordering.
    return BusinessDayAfter(tradeDate, tradeDate >= kFirstTPlus2TradeDate ? 2 : 3);
}

}  // namespace tesuro
