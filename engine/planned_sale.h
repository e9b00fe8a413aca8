#pragma once

#include <cstdint>
#include <optional>

#include "engine/decimal_rate.h"
#include "engine/fee_table.h"
#include "engine/money.h"
#include "engine/tax_year.h"
#include "engine/tick_grid.h"
#include "engine/wide_int.h"

namespace tesuro {

// How a sale is taxed: by the change in the withholding account's tax due given the year so
// far, not at all in NISA, or by the 20.315 % estimate of a positive gain in the other
// taxable accounts (the specified account without withholding, the general account).
enum class SaleTaxing { Withholding, Nisa, Estimate };

struct SaleTaxContext {
    SaleTaxing taxing = SaleTaxing::Estimate;
    GainsTaxRates rates = GainsTaxRatesOf(2014);  // the settlement year's rates
    std::int64_t yearNetBefore = 0;  // Withholding: the year's net settled before this sale
};

// A planned sale of shares out of a position whose unit cost (AveragePosition::UnitCost) is
// unitCost yen.
struct PlannedSaleRequest {
    std::int64_t shares = 0;    // >= 1
    std::int64_t unitCost = 0;  // >= 0
    // The account's plan, charging the trade value as a trade of the sale's date
    // (TableCharge2014 at consumptionTaxRate; a daily plan as the day's only trade). None: no
    // fee.
    std::optional<FeeTable> fees;
    DecimalRate consumptionTaxRate = kConsumptionTaxRows.back().rate;
    TickGrid grid = TickGrid::Standard;
    SaleTaxContext tax;
};

// Every figure of the sale at one price, in whole yen.
struct PlannedSaleFigures {
    Money price;
    std::int64_t value = 0;  // TradeValueYen(price, shares)
    std::int64_t fee = 0;
    std::int64_t feeTax = 0;
    std::int64_t proceeds = 0;  // value - fee - feeTax
    std::int64_t cost = 0;      // unitCost x shares
    std::int64_t gain = 0;      // proceeds - cost
    TaxParts tax;               // what this sale changes (below 0: a refund)
    std::int64_t netGain = 0;   // gain - tax

    bool operator==(const PlannedSaleFigures&) const = default;
};

// The figures at one price. Raises Error for a share count below 1, a unit cost below 0, a
// cost or year's net beyond kPlanValueLimit, and a figure beyond the Money range.
PlannedSaleFigures PlannedSaleAt(const PlannedSaleRequest& request, Money price);

// The least net gain that reaches a target: a rate in percent of the sold shares' cost,
// ceil(cost x rate / 100), or an amount. Far beyond any net gain a threshold saturates.
Int128 RateThreshold(std::int64_t cost, DecimalRate rate);

// The candidate prices: the grid's valid prices above 0 (one-yen steps from 1 yen under
// OneYen) up to PlanPriceCap: 101 x the unit cost + 10,000 yen, which leaves room for any
// rate up to 10,000 % and for fees of a few thousand yen a share on the cheapest, and no
// price whose trade value passes kPlanValueLimit.
Money PlanPriceCap(std::int64_t unitCost, std::int64_t shares);

// 100 trillion yen: the largest trade value, cost and year's net a plan takes (a larger cost
// or year's net raises Error), so that no figure of a candidate leaves the Money range.
inline constexpr std::int64_t kPlanValueLimit = 100000000000000;

// The lowest candidate whose net gain is at least the threshold, nullopt when none is.
// Bound-based skipping over the plain scan (planned_sale.cpp says why it is exact).
std::optional<PlannedSaleFigures> LowestSaleReaching(const PlannedSaleRequest& request,
                                                     Int128 threshold);
// The plain scan over every candidate: the reference LowestSaleReaching must agree with.
std::optional<PlannedSaleFigures> LowestSaleReachingScan(const PlannedSaleRequest& request,
                                                         Int128 threshold);

struct PlannedSale {
    std::optional<PlannedSaleFigures> atTarget;
    std::optional<PlannedSaleFigures> breakEven;  // the lowest net gain >= 0
};

// A target rate (percent of cost) or amount in yen, and the break-even price.
PlannedSale PlanSaleForRate(const PlannedSaleRequest& request, DecimalRate rate);
PlannedSale PlanSaleForAmount(const PlannedSaleRequest& request, std::int64_t amount);

}  // namespace tesuro
