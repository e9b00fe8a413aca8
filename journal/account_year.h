#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/nisa_allowance.h"
#include "engine/tax_return.h"
#include "engine/withholding_account.h"
#include "journal/entry.h"
#include "journal/entry_needs.h"

namespace tesuro {

// One account's tax year, by settlement date.
struct AccountYear {
    Account account;
    int year = 0;
    std::int64_t net = 0;        // the net of the sales settled in the year
    std::int64_t dividends = 0;  // the dividends paid in the year
    // The year's tax after the year-end netting: a withholding account's (WithholdingYear::tax);
    // elsewhere what was withheld from the dividends (none from the sales).
    TaxParts tax;
    std::vector<TaxMovement> movements;  // withholding accounts
    std::optional<NisaYear> nisa;        // NISA accounts: the growth allowance
    // The NISA buys of the year beyond the allowance, each "<date> <code> <excess> 円".
    std::vector<std::string> warnings;
};

// Every account's year, in the order of accounts given.
std::vector<AccountYear> AccountYears(const std::vector<Entry>& entries,
                                      const std::vector<Account>& accounts, int year);

// What AccountYears needs of the year: the sales settled in it with their issues, the
// dividends paid in it and, for the NISA accounts from the growth allowance's first year, the
// buys and sales settled from then to its end.
EntryNeeds YearNeeds(const std::vector<Account>& accounts, int year);

// The return's estimate for a year: the specified and general accounts and the withholding
// accounts named in `included`, their nets and dividends added up year by year from the
// first year with an entry, then TaxReturns. The last element is `year`'s.
std::vector<ReturnYear> ReturnEstimate(const std::vector<Entry>& entries,
                                       const std::vector<Account>& accounts, int year,
                                       const std::vector<std::int64_t>& included);
// What ReturnEstimate needs: the sales and dividends of the accounts it covers settled up to
// the year's end.
EntryNeeds ReturnNeeds(const std::vector<Account>& accounts, int year,
                       const std::vector<std::int64_t>& included);

}  // namespace tesuro
