#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "journal/journal.h"

namespace tesuro {

// Tesuro's price CSV: a header naming the columns code, price and date (in any order, others
// ignored), then a row a price: the code, the price in yen (up to four decimals, above 0) and
// the date (YYYY-MM-DD or YYYY/M/D). UTF-8, with or without a byte order mark. Raises one
// refusal naming every bad row by its line, or the header when a column is missing.
std::vector<PriceRow> ReadPriceCsv(std::string_view bytes);

// The prices as that CSV, by code and date.
std::string PriceCsvOf(const std::vector<IssuePrice>& prices);

}  // namespace tesuro
