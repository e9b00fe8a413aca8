#include "journal/sale_plan.h"

#include <algorithm>

#include "engine/error.h"
#include "engine/fee_table.h"
#include "engine/tax_year.h"
#include "journal/positions.h"

namespace tesuro {

PlannedSale PlanSale(const std::vector<Entry>& entries, const SalePlanQuery& query) {
    std::vector<Entry> mine;
    for (const Entry& e : entries) {
        if (e.account == query.account.id) {
            mine.push_back(e);
        }
    }
    std::int64_t held = 0;
    std::int64_t unitCost = 0;
    for (const Position& p : PositionsOf(mine, query.date)) {
        if (p.code == query.code) {
            held = p.shares;
            unitCost = p.unitCost;
        }
    }
    if (query.shares < 1 || query.shares > held) {
        throw Error(
            ErrorKind::Other,
            "口座 '" + query.account.name + "' の " + query.code + " は " + std::to_string(held) +
                " 株です（" + std::to_string(query.shares) + " 株は売れません）",
            "Account '" + query.account.name + "' holds " + std::to_string(held) + " shares of " +
                query.code + " (" + std::to_string(query.shares) + " cannot be sold)");
    }
    const Date settle = SettlementDate(query.date);
    PlannedSaleRequest request;
    request.shares = query.shares;
    request.unitCost = unitCost;
    request.fees = FeeTableFromText(query.account.plan);
    request.grid = query.grid;
    request.tax.rates = GainsTaxRatesOf(settle.year);
    switch (query.account.kind) {
        case AccountKind::kWithholding:
            request.tax.taxing = SaleTaxing::Withholding;
            for (const CostedSale& s : CostedSales(mine)) {
                if (s.entry.settle.year == settle.year && !(settle < s.entry.settle)) {
                    request.tax.yearNetBefore += s.gain;
                }
            }
            break;
        case AccountKind::kNisa:
            request.tax.taxing = SaleTaxing::Nisa;
            break;
        case AccountKind::kSpecified:
        case AccountKind::kGeneral:
            request.tax.taxing = SaleTaxing::Estimate;
            break;
    }
    if (const DecimalRate* rate = std::get_if<DecimalRate>(&query.target)) {
        return PlanSaleForRate(request, *rate);
    }
    return PlanSaleForAmount(request, std::get<std::int64_t>(query.target));
}

EntryNeeds PlanNeeds(const SalePlanQuery& query) {
    EntryNeeds needs;
    needs.issues.push_back(IssueThrough{query.account.id, query.code, query.date});
    if (query.account.kind == AccountKind::kWithholding) {
        // The settlement date is at most a few business days on, the year-end holidays
        // included: well within two weeks.
        const Date last = std::min(AddDays(query.date, 14), Date{9999, 12, 31});
        needs.sales.push_back(SettledSpan{Date{query.date.year, 1, 1}, last, {query.account.id}});
    }
    return needs;
}

}  // namespace tesuro
