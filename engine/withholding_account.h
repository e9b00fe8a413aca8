#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/tax_year.h"
#include "engine/trading_calendar.h"

namespace tesuro {

// A sale's gain (or loss, below 0) settled on a day, in whole yen.
struct SettledGain {
    CivilDate settle;
    std::int64_t gain = 0;
};

// The change of the tax due on one settlement day: withheld above 0, refunded below 0.
struct TaxMovement {
    CivilDate settle;
    std::int64_t national = 0;
    std::int64_t local = 0;
};

// The tax due after the sales settled so far in a year whose net is yearNet:
// B = max(0, yearNet), floor(B x national) and floor(B x local). The running total is
// truncated, not each day's change (the brokers' own explanation; no published statement
// settles it).
TaxParts WithholdingTaxDue(std::int64_t yearNet, const GainsTaxRates& rates);

// The withholding account's running tax on sales through one year: one movement per
// settlement day that has a sale, in date order, the gains of a day added together. Every
// gain must settle in that year (else Error); the year's rates apply (GainsTaxRatesOf).
std::vector<TaxMovement> WithholdingMovements(int year, std::span<const SettledGain> gains);

// A dividend paid into the account, with the tax withheld from it: by default the parts of
// GainsTaxOn(amount) for the payment's year; a broker's own figures when given.
struct DividendPayment {
    CivilDate paid;
    std::int64_t amount = 0;
    std::optional<TaxParts> withheld;
};

// The tax withheld from one payment: its own figures, or floor of each part.
TaxParts DividendWithholding(const DividendPayment& payment);

// A withholding account's year after the year-end netting (年末の損益通算).
struct WithholdingYear {
    int year = 0;
    std::int64_t net = 0;                // the year's net of sale gains and losses
    std::int64_t dividends = 0;          // the year's dividends paid into the account
    TaxParts gainsTax;                   // WithholdingTaxDue(net): what the movements add up to
    TaxParts dividendWithheld;           // the per-payment withholdings added up
    TaxParts dividendDue;                // on max(0, dividends + min(0, net)), per part
    TaxParts dividendRefund;             // with a loss in the year, per part
                                         // max(0, withheld - due); a shortfall of the
                                         // per-payment truncation is not collected
    TaxParts tax;                        // gainsTax + dividendWithheld - dividendRefund
    std::vector<TaxMovement> movements;  // WithholdingMovements
};

// Every sale and dividend must fall in the year, and no amount or tax withheld be below 0
// (else Error).
WithholdingYear WithholdingAccountYear(int year, std::span<const SettledGain> gains,
                                       std::span<const DividendPayment> dividends);

}  // namespace tesuro
