#include "engine/tax_year.h"

#include <string>

#include "engine/error.h"
#include "engine/money.h"

namespace tesuro {

GainsTaxRates GainsTaxRatesOf(int year) {
    if (year < kFirstTaxYear || year > 9999) {
        throw Error(ErrorKind::Other,
                    std::to_string(year) + " 年の税率はありません (" +
                        std::to_string(kFirstTaxYear) + " 年から)",
                    "No tax rates for " + std::to_string(year) + " (they start in " +
                        std::to_string(kFirstTaxYear) + ")");
    }
    constexpr DecimalRate kLocal2003 = DecimalRateFromText("3");
    if (year <= 2012) {
        return {DecimalRateFromText("7"), kLocal2003};
    }
    if (year == 2013) {  // 7 % with the 2.1 % reconstruction surtax on it
        return {DecimalRateFromText("7.147"), kLocal2003};
    }
    if (year <= 2047) {  // from 2027 15 % with 1.1 % and 1 % surtaxes on it: the same 15.315 %
        return {kNationalGainsTaxRate, kLocalGainsTaxRate};
    }
    return {DecimalRateFromText("15.15"), kLocalGainsTaxRate};  // the 1 % surtax alone
}

TaxParts GainsTaxOn(std::int64_t amountYen, const GainsTaxRates& rates) {
    if (amountYen <= 0) {
        return {};
    }
    const Money amount = Money::FromYen(amountYen);
    return {TruncatedPercent(amount, rates.national).raw / Money::kRawPerYen,
            TruncatedPercent(amount, rates.local).raw / Money::kRawPerYen};
}

}  // namespace tesuro
