#pragma once

// The generated journal the journal benchmarks read and import, as Tesuro's CSV.
#include <map>
#include <string>
#include <utility>

#include "engine/trading_calendar.h"

namespace tesuro::bench {

constexpr const char* kAccounts[][2] = {
    {"特定", "withholding"}, {"特定なし", "specified"}, {"一般", "general"}, {"NISA", "nisa"}};

// Buys and sales of 50 issues in four accounts over 2020-2024, in date order, every sale of
// shares held: per account and issue two buys of 100, then a sale of 100.
inline std::string RowsOf(int rows) {
    std::string csv = "kind,account,account_kind,date,code,shares,price,fee,fee_tax\n";
    std::map<std::pair<int, int>, int> seen;
    const std::int64_t first = DayNumber(CivilDate{2020, 1, 6});
    for (int i = 0; i < rows; ++i) {
        const int account = i % 4;
        const int code = 1000 + (i / 4) % 50;
        const bool sale = ++seen[{account, code}] % 3 == 0;
        const CivilDate date = CivilDateOfDay(first + std::int64_t{i} * 1820 / rows);
        csv += std::string(sale ? "sell," : "buy,") + kAccounts[account][0] + "," +
               kAccounts[account][1] + "," + CivilDateText(date) + "," + std::to_string(code) +
               ",100," + std::to_string(1000 + i % 700) + "," + std::to_string(100 + i % 50) + "," +
               std::to_string(10 + i % 5) + "\n";
    }
    return csv;
}

}  // namespace tesuro::bench
