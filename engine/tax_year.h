#pragma once

#include <cstdint>

#include "engine/rules_in_force.h"

namespace tesuro {

// A tax split into its parts, in whole yen.
struct TaxParts {
    std::int64_t national = 0;
    std::int64_t local = 0;

    std::int64_t Total() const { return national + local; }
    bool operator==(const TaxParts&) const = default;
};

// The tax on a gain in its parts: trunc(gain x national) and trunc(gain x local) to the yen,
// each on its own; 0 for a gain <= 0. The calculator's 2014 rules and the journal's figures
// both take it.
struct GainsTax {
    Money national;
    Money local;
};
GainsTax GainsTaxOn(Money gain, const GainsTaxRates& rates);
// The same on a whole-yen amount.
TaxParts GainsTaxOn(std::int64_t amountYen, const GainsTaxRates& rates);

}  // namespace tesuro
