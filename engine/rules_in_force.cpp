/*
 * Looks up which dated rule row was in force for a year or a date, and charges a broker's plan at
 * the trade date's consumption tax. Each lookup takes the last row that starts on or before what
 * is asked.
 */
#include "engine/rules_in_force.h"

#include <algorithm>
#include <string>

#include "engine/error.h"

namespace tesuro {

GainsTaxRates GainsTaxRatesOf(int year) {
    if (year < kFirstTaxYear || year > 9999) {
        throw Error(ErrorKind::Other,
                    std::to_string(year) + " 年の税率はありません (" +
                        std::to_string(kFirstTaxYear) + " 年から)",
                    "No tax rates for " + std::to_string(year) + " (they start in " +
                        std::to_string(kFirstTaxYear) + ")");
    }
    // upper_bound finds the first row starting after the year, and its predecessor is the row in
    // force: for 2020 that is 2048's predecessor, the 2014 row. The check above keeps the year at
    // or after the first row, so a predecessor exists.
    const auto after =
        std::upper_bound(kGainsTaxRows.begin(), kGainsTaxRows.end(), year,
                         [](int y, const GainsTaxRow& row) { return y < row.fromYear; });
    return std::prev(after)->rates;
}

DecimalRate ConsumptionTaxRateOn(CivilDate tradeDate) {
    // The first row starts at 1-1-1, so any later date has a predecessor here.
    const auto after =
        std::upper_bound(kConsumptionTaxRows.begin(), kConsumptionTaxRows.end(), tradeDate,
                         [](CivilDate d, const ConsumptionTaxRow& row) { return d < row.from; });
    return std::prev(after)->rate;
}

TradeCharge PlanChargeOn(const FeeTable& plan, CivilDate tradeDate, Money amount) {
    return TableCharge2014(plan, ConsumptionTaxRateOn(tradeDate), amount);
}

}  // namespace tesuro
