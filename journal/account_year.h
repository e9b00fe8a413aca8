#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/nisa_allowance.h"
#include "engine/tax_return.h"
#include "engine/withholding_account.h"
#include "journal/entry.h"

namespace tesuro {

class Journal;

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

// The same, read issue by issue from the journal: only the issues with a sale settled in the
// year (or, for NISA, from the growth allowance's first year), each up to its last such sale,
// and the year's dividends and NISA buys; one issue is held at a time.
std::vector<AccountYear> ReadAccountYears(Journal& journal, const std::vector<Account>& accounts,
                                          int year);

// The return's estimate for a year: the specified and general accounts and the withholding
// accounts named in `included`, their nets and dividends added up year by year from the
// first year with an entry, then TaxReturns. The last element is `year`'s.
std::vector<ReturnYear> ReturnEstimate(const std::vector<Entry>& entries,
                                       const std::vector<Account>& accounts, int year,
                                       const std::vector<std::int64_t>& included);
// The same, read issue by issue: the covered accounts' issues with a sale settled up to the
// year's end and their dividends.
std::vector<ReturnYear> ReadReturnEstimate(Journal& journal, const std::vector<Account>& accounts,
                                           int year, const std::vector<std::int64_t>& included);

}  // namespace tesuro
