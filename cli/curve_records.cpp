/*
 * Writes a net-gain chart as CSV with a fixed header of seven columns. Each curve gives one row
 * for each point, followed by marked rows for its break-even, found price and target when they are
 * present. One final "buy" row ends the chart. Every cell goes through CsvCell. Rows are joined
 * with newlines, with none after the last.
 */
#include <string>

#include "calculator/rule_set_words.h"
#include "cli/outcome_records.h"
#include "cli/record_text.h"

namespace tesuro {
namespace {

// expression, schedule, regime, sale_price, net_gain, mark, error
std::string Row(std::string_view expression, std::string_view schedule, std::string_view regime,
                const std::optional<Money>& price, const std::optional<Money>& gain,
                std::string_view mark, std::string_view error = {}) {
    // A missing price or gain gives an empty cell, not zero.
    const std::string priceText = price ? DecimalYen(price->raw) : std::string();
    const std::string gainText = gain ? DecimalYen(gain->raw) : std::string();
    std::string line = CsvCell(expression);
    for (const std::string_view cell :
         {schedule, regime, std::string_view(priceText), std::string_view(gainText), mark, error}) {
        line += ',';
        line += CsvCell(cell);
    }
    return line;
}

}  // namespace

std::string CsvCurveHeader() {
    // The column order must match the order in which Row writes its cells.
    return "expression,schedule,regime,sale_price,net_gain,mark,error";
}

// An empty chart gives an empty string with no buy row.
std::string CsvCurveRows(std::string_view expression, const NetGainChart& chart) {
    std::string rows;
    auto add = [&](const std::string& row) {
        rows += rows.empty() ? "" : "\n";
        rows += row;
    };
    for (const NetGainCurve& curve : chart.curves) {
        const RuleSetWords& words = WordsOf(chart.rules, Language::Japanese);  // keys only
        const std::string_view schedule = ScheduleKey(words, curve.mini);
        const std::string_view regime = RegimeKey(words, curve.regime);
        for (const CurvePoint& p : curve.points) {
            add(Row(expression, schedule, regime, p.price, p.netGain, ""));
        }
        if (curve.breakEven) {
            add(Row(expression, schedule, regime, curve.breakEven->price, curve.breakEven->netGain,
                    "break_even"));
        }
        if (curve.found) {
            add(Row(expression, schedule, regime, curve.found->price, curve.found->netGain,
                    "found"));
        }
        if (curve.target) {
            // A target row leaves sale_price empty and puts the target gain in the net_gain
            // column.
            add(Row(expression, schedule, regime, std::nullopt, curve.target, "target"));
        }
    }
    if (!chart.curves.empty()) {
        add(Row(expression, "", "", chart.buyPrice, std::nullopt, "buy"));
    }
    return rows;
}

// A failed chart is a single row holding the expression and the message in the error column.
std::string CsvCurveFailed(std::string_view expression, std::string_view message) {
    return Row(expression, "", "", std::nullopt, std::nullopt, "", message);
}

}  // namespace tesuro
