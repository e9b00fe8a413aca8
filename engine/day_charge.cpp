/*
 * Shares one day's fee and consumption tax out to that day's trades in proportion to their
 * amounts. ShareOf rounds each share down to whole yen, and the last trade takes whatever is left.
 */
#include "engine/day_charge.h"

#include "engine/wide_int.h"

namespace tesuro {
namespace {

constexpr std::int64_t kYen = Money::kRawPerYen;

// trunc(part x amount / total) whole yen of a whole-yen part.
Money ShareOf(Money part, std::int64_t amount, Int128 total) {
    // Any sub-yen part of the charge is dropped before scaling.
    const Int128 yen = Int128{part.raw / kYen} * amount / total;
    return CheckedMoney(yen * kYen);
}

}  // namespace

std::vector<TradeCharge> DayChargeShares(TradeCharge day,
                                         std::span<const std::int64_t> amountsYen) {
    std::vector<TradeCharge> shares(amountsYen.size());
    // An empty list returns here, since shares.back() needs at least one element.
    if (shares.empty()) {
        return shares;
    }
    Int128 total = 0;
    for (const std::int64_t a : amountsYen) {
        total += a;
    }
    TradeCharge left = day;
    if (total > 0) {
        // A 100-yen fee on amounts 1, 1, 1 gives 33, 33, and 34 for the last trade. When the total
        // is 0, the earlier trades stay zero.
        for (std::size_t i = 0; i + 1 < shares.size(); ++i) {
            shares[i] = {ShareOf(day.fee, amountsYen[i], total),
                         ShareOf(day.consumptionTax, amountsYen[i], total)};
            left.fee = left.fee - shares[i].fee;
            left.consumptionTax = left.consumptionTax - shares[i].consumptionTax;
        }
    }
    shares.back() = left;
    return shares;
}

}  // namespace tesuro
