/*
 * Gathers a tax year month by month over all accounts: the net of the sales settled in each month,
 * and the sales tax moved in each settlement month, turned into a running total.
 */
#include "journal/year_months.h"

#include "journal/positions.h"

namespace tesuro {

std::array<MonthFigures, 12> YearByMonth(const std::vector<Entry>& entries,
                                         const std::vector<AccountYear>& years, int year) {
    std::array<MonthFigures, 12> months{};
    for (const CostedSale& s : CostedSales(entries)) {
        if (s.entry.settle.year == year) {
            months[std::size_t(s.entry.settle.month - 1)].net += s.gain;
        }
    }
    for (const AccountYear& y : years) {
        if (y.year != year) {
            continue;
        }
        for (const TaxMovement& m : y.movements) {
            months[std::size_t(m.settle.month - 1)].taxSoFar += m.national + m.local;
        }
    }
    // Running sum: January 100 and February -30 give February 70.
    for (std::size_t i = 1; i < months.size(); ++i) {
        months[i].taxSoFar += months[i - 1].taxSoFar;
    }
    return months;
}

}  // namespace tesuro
