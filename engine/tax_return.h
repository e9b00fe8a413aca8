#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/tax_year.h"

namespace tesuro {

// One year's figures entering the return (確定申告): the net of the accounts it covers and
// the dividends declared for separate taxation (申告分離課税), in whole yen.
struct ReturnYearFigures {
    int year = 0;
    std::int64_t net = 0;
    std::int64_t dividends = 0;  // >= 0
};

// A loss of a year still to be carried forward.
struct CarriedLoss {
    int fromYear = 0;
    std::int64_t amount = 0;  // > 0
};

// A year can use the losses of the three years before it.
inline constexpr int kLossCarryYears = 3;

struct ReturnYear {
    int year = 0;
    std::int64_t net = 0;
    std::int64_t dividends = 0;
    std::int64_t lossAgainstDividends = 0;     // this year's own loss netted with its dividends
    std::vector<CarriedLoss> carriedIn;        // usable this year, oldest first
    std::int64_t carriedAgainstGains = 0;      // carried losses used against the gains
    std::int64_t carriedAgainstDividends = 0;  // then against the dividends
    std::int64_t taxableGains = 0;
    std::int64_t taxableDividends = 0;
    std::vector<CarriedLoss> carriedOut;  // usable next year, oldest first (new loss last)
    std::int64_t expired = 0;             // what is left of the loss of year - 3
    TaxParts tax;  // GainsTaxOn(taxableGains + taxableDividends), the year's rates
};

// The returns of every year from the first given to the last, a year not given counting as
// none (net 0): the year's loss netted with its own dividends, the losses of the three
// previous years applied oldest first against the gains, then against the dividends, and the
// rest carried out; a loss left after its third following year expires. Assumes a return is
// filed every year. Years must be given in increasing order, each once (else Error).
std::vector<ReturnYear> TaxReturns(std::span<const ReturnYearFigures> years);

}  // namespace tesuro
