#pragma once

#include <array>

#include "engine/decimal_rate.h"
#include "engine/fees.h"
#include "engine/trading_calendar.h"

namespace tesuro {

// The dated rules: which gains-tax rates and which consumption tax on a broker's fee were in
// force when. Each row holds from its start until the next row's. The calculator's rule sets
// name their row (the 2003 rules the first consumption-tax row, the 2014 rules the
// 2014-2047 gains-tax row); the journal and the planned sale ask by date.

// The two parts of the tax on a listed share's gain or dividend in one year: the national
// income tax (with the reconstruction surtax from 2013) and the local inhabitants' tax.
struct GainsTaxRates {
    DecimalRate national;  // percent
    DecimalRate local;     // percent

    bool operator==(const GainsTaxRates&) const = default;
};

// The rates from a settlement year on.
struct GainsTaxRow {
    int fromYear = 0;
    GainsTaxRates rates;
};

// 2003: the reduced rates, 7 % + 3 %. 2013: 7 % with the 2.1 % reconstruction surtax on it.
// 2014: 15 % with the surtax, + 5 %. From 2027 15 % with 1.1 % and 1 % surtaxes on it, the
// same 15.315 %, so no row. 2048: the 1 % surtax alone.
inline constexpr std::array<GainsTaxRow, 4> kGainsTaxRows{{
    {2003, {DecimalRateFromText("7"), DecimalRateFromText("3")}},
    {2013, {DecimalRateFromText("7.147"), DecimalRateFromText("3")}},
    {2014, {kNationalGainsTaxRate, kLocalGainsTaxRate}},
    {2048, {DecimalRateFromText("15.15"), kLocalGainsTaxRate}},
}};

// The first year the rates are known for (the reduced rates began in 2003).
inline constexpr int kFirstTaxYear = kGainsTaxRows.front().fromYear;

// The rates the 2014 rules take for a taxable account (20.315 %).
inline constexpr GainsTaxRates kGainsTaxRates2014 = kGainsTaxRows[2].rates;

// The consumption tax on a broker's fee from a trade date on, in percent.
struct ConsumptionTaxRow {
    CivilDate from;
    DecimalRate rate;
};

inline constexpr std::array<ConsumptionTaxRow, 3> kConsumptionTaxRows{{
    {CivilDate{1, 1, 1}, DecimalRateFromText("5")},
    {CivilDate{2014, 4, 1}, DecimalRateFromText("8")},
    {CivilDate{2019, 10, 1}, DecimalRateFromText("10")},
}};

// The rate the 2003 rules charge on every fee.
inline constexpr DecimalRate kConsumptionTax2003 = kConsumptionTaxRows.front().rate;

// The rates of a settlement year. A year before 2003 or after 9999 raises Error.
GainsTaxRates GainsTaxRatesOf(int year);

// The consumption tax on a fee of a trade on the date.
DecimalRate ConsumptionTaxRateOn(CivilDate tradeDate);

// What a broker's plan charges one trade of the amount on the trade date: the 2014 rules'
// ChargeOf at the consumption tax of the date, a tax-included plan split at that rate.
TradeCharge PlanChargeOn(const FeeTable& plan, CivilDate tradeDate, Money amount);

}  // namespace tesuro
