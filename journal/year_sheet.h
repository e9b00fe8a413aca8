#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "journal/entry.h"

namespace tesuro {

// One account's line of the return's working sheet for a year, by settlement date. Losses
// and refunds are amounts (0 or above).
struct YearSheetRow {
    Account account;
    std::int64_t gains = 0;   // the sales settled at a gain, added up
    std::int64_t losses = 0;  // those settled at a loss
    std::int64_t net = 0;
    std::int64_t dividends = 0;
    // Withholding accounts: the tax on sales withheld and refunded along the year; elsewhere
    // the tax withheld from the dividends and no refund.
    std::int64_t withheld = 0;
    std::int64_t refunded = 0;
    std::int64_t tax = 0;                  // the year's tax after the year-end netting
    std::optional<std::int64_t> nisaLeft;  // NISA: the growth allowance left
};

std::vector<YearSheetRow> YearSheet(const std::vector<Entry>& entries,
                                    const std::vector<Account>& accounts, int year);

// The sheet as CSV: a header of account, kind, year, gains, losses, net, dividends, withheld,
// refunded, tax, then a row an account, in whole yen.
std::string YearSheetCsv(const std::vector<YearSheetRow>& rows, int year);

}  // namespace tesuro
