#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

#include "engine/decimal_rate.h"
#include "engine/planned_sale.h"
#include "journal/entry.h"
#include "journal/positions.h"

namespace tesuro {

class Journal;

// A sale to plan out of what an account holds of an issue on a trade date.
struct SalePlanQuery {
    Account account;
    std::string code;
    std::int64_t shares = 0;
    std::variant<DecimalRate, std::int64_t> target;  // a rate in percent, or an amount in yen
    Date date{};                                     // the planned trade date
    TickGrid grid = TickGrid::Standard;
};

// Whether a sale of the account counts in the withholding account's year before a sale settled
// on `settle`: settled in that settlement year, by that date.
bool SettledBefore(const CostedSale& sale, Date settle);

// A sale of the shares out of a position of the unit cost in the account on the trade date:
// charged by the account's plan at the date's consumption tax and taxed as the account is, at
// the settlement year's rates; yearNetBefore (asked only in a withholding account) gives the
// net of the account's sales settled in that year by the sale's settlement date.
PlannedSaleRequest SaleRequestFor(const Account& account, std::int64_t shares,
                                  std::int64_t unitCost, Date date,
                                  const std::function<std::int64_t()>& yearNetBefore);

// The planned sale against the position held on the date, taxed as the account is: in a
// withholding account by the change of the tax due given the sales of the settlement year
// settled by the planned settlement date. Raises for shares beyond those held.
PlannedSale PlanSale(const std::vector<Entry>& entries, const SalePlanQuery& query);
// The same, read from the journal: the issue through the date and, in a withholding account,
// the issues of the account with a sale settled in the settlement year by the planned
// settlement date, one at a time.
PlannedSale ReadPlanSale(Journal& journal, const SalePlanQuery& query);

}  // namespace tesuro
