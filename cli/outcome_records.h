#pragma once

#include <string>
#include <string_view>

#include "calculator/active_settings.h"
#include "calculator/net_gain_curve.h"
#include "calculator/outcome.h"

namespace tesuro {

// The machine-readable records of one outcome, each without its line end. Money is exact
// decimal yen in strings ("502100", "-1234.5"), never a binary float. A record carries the
// sections and regimes the settings show, as the report does.

// A failed request's message in the run's language, and its kind as a stable English word
// (ErrorCodeOf).
struct FailureText {
    std::string_view message;
    std::string_view code;
};

// JSON Lines: one object per outcome (docs/tesuro-calc.schema.json).
std::string JsonComputed(std::string_view expression, const Outcome& outcome,
                         const ActiveSettings& settings);
std::string JsonFailed(std::string_view expression, const Request& request,
                       const FailureText& failure, int status, const ActiveSettings& settings);
std::string JsonUnselected(std::string_view expression, int status);

// CSV: one fixed set of columns for every kind under a rule set, a cell empty where the kind
// or the settings have no figure. The 2003 rules' columns name the regimes "declared" and
// "withholding" and carry the schedule's figures; today's rules' carry a trade's four figures
// per schedule, then every figure of the itemised reports per regime ("unit_taxable_fee_buy",
// …, "mini_nisa_break_even"). A run's settings fix its rule set, so its header is one of the two.
std::string CsvHeader(const ActiveSettings& settings);
std::string CsvComputed(std::string_view expression, const Outcome& outcome,
                        const ActiveSettings& settings);
std::string CsvFailed(std::string_view expression, const Request& request,
                      const FailureText& failure, int status, const ActiveSettings& settings);
std::string CsvUnselected(std::string_view expression, int status, const ActiveSettings& settings);

// CSV of the net gain curves (--curve): a row per point of each curve the report shows
// (schedule "unit" or "mini", regime "declared" or "withholding", today "taxable" or "nisa",
// sale price and net gain),
// then that curve's marks in the mark column ("break_even", "found"; "target" with the least
// net gain reaching it and no price), and the chart's "buy" price. Rows joined by line breaks;
// empty for a request without a sale price. A failed or unselected request: one row with the
// error.
std::string CsvCurveHeader();
std::string CsvCurveRows(std::string_view expression, const NetGainChart& chart);
std::string CsvCurveFailed(std::string_view expression, std::string_view message);

}  // namespace tesuro
