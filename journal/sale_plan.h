#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "engine/decimal_rate.h"
#include "engine/planned_sale.h"
#include "journal/entry.h"
#include "journal/entry_needs.h"

namespace tesuro {

// A sale to plan out of what an account holds of an issue on a trade date.
struct SalePlanQuery {
    Account account;
    std::string code;
    std::int64_t shares = 0;
    std::variant<DecimalRate, std::int64_t> target;  // a rate in percent, or an amount in yen
    Date date{};                                     // the planned trade date
    TickGrid grid = TickGrid::Standard;
};

// The planned sale against the position held on the date, taxed as the account is: in a
// withholding account by the change of the tax due given the sales of the settlement year
// settled by the planned settlement date. Raises for shares beyond those held.
PlannedSale PlanSale(const std::vector<Entry>& entries, const SalePlanQuery& query);
// What PlanSale needs: the issue through the date and, in a withholding account, the sales of
// the account settled in the settlement year (the date's year or the next) with their issues.
EntryNeeds PlanNeeds(const SalePlanQuery& query);

}  // namespace tesuro
