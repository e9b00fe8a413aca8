/*
 * Plans the sale of part of one account's position in an issue and returns a PlannedSale. PlanSale
 * works from a full list of entries, keeping only the account's. ReadPlanSale asks the journal for
 * just the issue's entries through the date. Both take the unit cost from UnitCostHeld, build a
 * request with SaleRequestFor, and plan by rate or by yen amount. The net of the year's earlier
 * sales is passed as a callback that SaleRequestFor runs only for a withholding account, so other
 * accounts never compute it.
 */
#include "journal/sale_plan.h"

#include <functional>

#include "engine/error.h"
#include "engine/fee_table.h"
#include "engine/tax_year.h"
#include "journal/journal.h"
#include "journal/positions.h"

namespace tesuro {
namespace {

// What the account holds of the issue on the planned date: the shares and the unit a sale
// takes. Raises for a sale of shares beyond them.
std::int64_t UnitCostHeld(const std::vector<Entry>& entries, const SalePlanQuery& query) {
    std::int64_t held = 0;
    std::int64_t unitCost = 0;
    // If several positions match, the last one wins. If none matches, held stays 0 and every sale
    // is refused.
    for (const Position& p : PositionsOf(entries, query.date)) {
        if (p.account == query.account.id && p.code == query.code) {
            held = p.shares;
            unitCost = p.unitCost;
        }
    }
    // With 100 shares held, a query for 0 or 101 shares raises and 1 to 100 pass. A count below 1
    // is refused even when shares are held.
    if (query.shares < 1 || query.shares > held) {
        throw Error(
            ErrorKind::Other,
            "口座 '" + query.account.name + "' の " + query.code + " は " + std::to_string(held) +
                " 株です（" + std::to_string(query.shares) + " 株は売れません）",
            "Account '" + query.account.name + "' holds " + std::to_string(held) + " shares of " +
                query.code + " (" + std::to_string(query.shares) + " cannot be sold)");
    }
    return unitCost;
}

// The plan from the unit cost held and, in a withholding account only, the net of the year's
// sales before it (yearNetBefore).
PlannedSale Planned(const SalePlanQuery& query, std::int64_t unitCost,
                    const std::function<std::int64_t()>& yearNetBefore) {
    PlannedSaleRequest request =
        SaleRequestFor(query.account, query.shares, unitCost, query.date, yearNetBefore);
    // SaleRequestFor leaves the grid at its default, so the query's tick grid is copied in
    // afterwards.
    request.grid = query.grid;
    // A DecimalRate target plans by rate. Any other target is the int64 alternative, a yen amount.
    if (const DecimalRate* rate = std::get_if<DecimalRate>(&query.target)) {
        return PlanSaleForRate(request, *rate);
    }
    return PlanSaleForAmount(request, std::get<std::int64_t>(query.target));
}

}  // namespace

bool SettledBefore(const CostedSale& s, Date settle) {
    // Ties count. A sale settled on the same day as `settle` is included; one settled a day later,
    // or in an earlier year, is not.
    return s.entry.settle.year == settle.year && !(settle < s.entry.settle);
}

PlannedSaleRequest SaleRequestFor(const Account& account, std::int64_t shares,
                                  std::int64_t unitCost, Date date,
                                  const std::function<std::int64_t()>& yearNetBefore) {
    // The tax rates follow the settlement year, not the trade year, because a trade late in a year
    // can settle in the next one.
    const Date settle = SettlementDate(date);
    PlannedSaleRequest request;
    request.shares = shares;
    request.unitCost = unitCost;
    request.fees = FeeTableFromText(account.plan);
    request.consumptionTaxRate = ConsumptionTaxRateOn(date);
    request.tax.rates = GainsTaxRatesOf(settle.year);
    switch (account.kind) {
        case AccountKind::kWithholding:
            request.tax.taxing = SaleTaxing::Withholding;
            // This is the only call of yearNetBefore, so the cost of the year's sales is paid for
            // withholding accounts alone.
            request.tax.yearNetBefore = yearNetBefore();
            break;
        case AccountKind::kNisa:
            request.tax.taxing = SaleTaxing::Nisa;
            break;
        case AccountKind::kSpecified:
        case AccountKind::kGeneral:
            request.tax.taxing = SaleTaxing::Estimate;
            break;
    }
    return request;
}

PlannedSale PlanSale(const std::vector<Entry>& entries, const SalePlanQuery& query) {
    // CostedSales and the position lookup then see only this account's entries.
    std::vector<Entry> mine;
    for (const Entry& e : entries) {
        if (e.account == query.account.id) {
            mine.push_back(e);
        }
    }
    const std::int64_t unitCost = UnitCostHeld(mine, query);
    const Date settle = SettlementDate(query.date);
    // The lambda captures `mine` and `settle` by reference. That holds because Planned calls it
    // before PlanSale returns.
    return Planned(query, unitCost, [&] {
        std::int64_t net = 0;
        for (const CostedSale& s : CostedSales(mine)) {
            if (SettledBefore(s, settle)) {
                net += s.gain;
            }
        }
        return net;
    });
}

PlannedSale ReadPlanSale(Journal& journal, const SalePlanQuery& query) {
    EntryNeeds issue;
    issue.issues.push_back(IssueThrough{query.account.id, query.code, query.date});
    const std::int64_t unitCost = UnitCostHeld(journal.EntriesDeciding(issue), query);
    const Date settle = SettlementDate(query.date);
    return Planned(query, unitCost, [&] {
        std::int64_t net = 0;
        // The span runs from January 1 of the settlement year to the planned settlement date, for
        // this account only. Each call gets one issue's entries, and SettledBefore keeps only the
        // costed sales inside that span.
        journal.ForEachIssueSold(SettledSpan{Date{settle.year, 1, 1}, settle, {query.account.id}},
                                 [&](const std::vector<Entry>& sold) {
                                     for (const CostedSale& s : CostedSales(sold)) {
                                         if (SettledBefore(s, settle)) {
                                             net += s.gain;
                                         }
                                     }
                                 });
        return net;
    });
}

}  // namespace tesuro
