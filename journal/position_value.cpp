/*
 * Picks each code's latest price up to a date, and sums the cost of positions with the market
 * value and unrealized gain of only the priced ones.
 */
#include "journal/position_value.h"

#include "engine/year_end.h"

namespace tesuro {

std::map<std::string, IssuePrice> LatestPricesOn(const std::vector<IssuePrice>& prices, Date date) {
    std::map<std::string, IssuePrice> latest;
    for (const IssuePrice& p : prices) {
        // A price is kept when its date is not after the date; each later price of a code
        // overwrites the earlier, so dates must ascend within each code.
        if (!(date < p.date)) {
            latest[p.code] = p;  // a later date of the code comes later
        }
    }
    return latest;
}

std::optional<IssuePrice> PriceOf(const Position& position,
                                  const std::map<std::string, IssuePrice>& prices) {
    const auto found = prices.find(position.code);
    return found == prices.end() ? std::nullopt : std::optional<IssuePrice>(found->second);
}

void PositionsTotal::Add(const Position& p, const std::optional<IssuePrice>& price) {
    cost += p.cost;
    if (price) {
        const std::int64_t value = MarketValueYen(p.shares, price->price);
        // value_or(0) turns a total from none into a number at the first priced position; unpriced
        // ones add to cost only.
        marketValue = marketValue.value_or(0) + value;
        unrealized = unrealized.value_or(0) + (value - p.cost);
    }
}

void PositionsTotal::Add(const PositionsTotal& other) {
    cost += other.cost;
    // Add sets other's unrealized whenever it sets its marketValue, so both are there together.
    if (other.marketValue) {
        marketValue = marketValue.value_or(0) + *other.marketValue;
        unrealized = unrealized.value_or(0) + *other.unrealized;
    }
}

}  // namespace tesuro
