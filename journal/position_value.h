#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "journal/positions.h"

namespace tesuro {

// Each code's latest price dated on or before the date, of prices in the order of code and date
// (as Journal::Prices gives them); Journal::PricesOn asks the file the same.
std::map<std::string, IssuePrice> LatestPricesOn(const std::vector<IssuePrice>& prices, Date date);

// The price of the position's code in the prices, if any.
std::optional<IssuePrice> PriceOf(const Position& position,
                                  const std::map<std::string, IssuePrice>& prices);

// The cost of some positions, and the market value (MarketValueYen) and unrealized gain of the
// priced ones: none when none is priced.
struct PositionsTotal {
    std::int64_t cost = 0;
    std::optional<std::int64_t> marketValue;
    std::optional<std::int64_t> unrealized;

    void Add(const Position& position, const std::optional<IssuePrice>& price);
    void Add(const PositionsTotal& other);
};

}  // namespace tesuro
