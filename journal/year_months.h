#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "journal/account_year.h"
#include "journal/entry.h"

namespace tesuro {

// One month of a tax year, by settlement date, over every account.
struct MonthFigures {
    std::int64_t net = 0;  // the net of the sales settled in the month
    // The tax on sales withheld in the withholding accounts through the month's end, less what
    // they refunded.
    std::int64_t taxSoFar = 0;
};

// The year's twelve months, January first, from the sales and the accounts' years.
std::array<MonthFigures, 12> YearByMonth(const std::vector<Entry>& entries,
                                         const std::vector<AccountYear>& years, int year);

}  // namespace tesuro
