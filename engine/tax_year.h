#pragma once

#include <cstdint>

#include "engine/decimal_rate.h"

namespace tesuro {

// The two parts of the tax on a listed share's gain or dividend in one year: the national
// income tax (with the reconstruction surtax from 2013) and the local inhabitants' tax.
struct GainsTaxRates {
    DecimalRate national;  // percent
    DecimalRate local;     // percent

    bool operator==(const GainsTaxRates&) const = default;
};

// The first year the rates are known for (the reduced rates began in 2003).
inline constexpr int kFirstTaxYear = 2003;

// The rates of a settlement year: 2003-2012 7 % + 3 %, 2013 7.147 % + 3 %, 2014-2047
// 15.315 % + 5 %, from 2048 15.15 % + 5 %. A year before 2003 or after 9999 raises Error.
GainsTaxRates GainsTaxRatesOf(int year);

// A tax split into its parts, in whole yen.
struct TaxParts {
    std::int64_t national = 0;
    std::int64_t local = 0;

    std::int64_t Total() const { return national + local; }
    bool operator==(const TaxParts&) const = default;
};

// floor(amount x national) and floor(amount x local), each on its own; 0 for an amount <= 0.
TaxParts GainsTaxOn(std::int64_t amountYen, const GainsTaxRates& rates);

}  // namespace tesuro
