/*
 * Builds the CSV lines of the calculator's reports: one header and one row for each computed,
 * failed or unselected request. The column names come from the fixed lists below, joined with the
 * schedule and regime keys of the tax rules, and are built once for each of the two rule sets. The
 * header and every row read that same list. A row is a CsvRow that Head starts with the
 * expression, kind and status. RequestCells then fills the request's inputs, and a ScheduleCells
 * overload fills the figures, chosen by std::visit on the outcome's type. Any cell left unset
 * stays empty.
 */
#include <algorithm>
#include <array>
#include <stdexcept>

#include "calculator/rule_set_words.h"
#include "cli/command.h"
#include "cli/outcome_records.h"
#include "cli/record_text.h"

namespace tesuro {
namespace {

// The columns of every row. A schedule's columns carry its prefix ("unit_", "mini_").
constexpr std::array<std::string_view, 10> kRequestColumns{
    "expression",           "kind",     "status", "price",
    "sell_price",           "quantity", "target", "tax_rules",
    "consumption_tax_rate", "tick_grid"};
// The columns of one schedule when the rules are not itemised. The regime columns such as
// "declared_tax" must match the names ScheduleCells builds from RegimeKey plus "_tax", "_net_gain"
// or "_price"; otherwise Set throws.
constexpr std::array<std::string_view, 14> kScheduleColumns{"amount",
                                                            "fee",
                                                            "consumption_tax",
                                                            "total",
                                                            "purchase_cost",
                                                            "sale_proceeds",
                                                            "gain",
                                                            "declared_tax",
                                                            "declared_net_gain",
                                                            "withholding_tax",
                                                            "withholding_net_gain",
                                                            "target_gain",
                                                            "declared_price",
                                                            "withholding_price"};
// Today's rules itemise each regime: a trade's columns per schedule, then these per regime
// ("unit_taxable_fee_buy", …, "mini_nisa_break_even").
constexpr std::array<std::string_view, 4> kTradeColumns{"amount", "fee", "consumption_tax",
                                                        "total"};
// The columns written once for each regime under itemised rules, after the schedule prefix and the
// regime key, as in "unit_" + key + "_fee_buy".
constexpr std::array<std::string_view, 13> kItemisedRegimeColumns{
    "fee_buy",       "consumption_tax_buy",
    "fee_sell",      "consumption_tax_sell",
    "purchase_cost", "sale_proceeds",
    "gain",          "national_tax",
    "local_tax",     "net_gain",
    "target_gain",   "price",
    "break_even"};
// Always the last column. Only CsvFailed fills it.
constexpr std::string_view kErrorColumn = "error";
// Written in a price or break-even cell when the search gave no value. A net gain with no value is
// left empty instead.
constexpr std::string_view kNotFound = "not found";

// The order is: the request columns, then the unit schedule (mini false), then the mini schedule,
// then error. Without itemising there are 10 + 2 × 14 + 1 = 39 names. With itemising each schedule
// has 4 trade columns plus 2 regimes × 13, so the total is 10 + 2 × 30 + 1 = 71.
std::vector<std::string> ColumnNames(TaxRules rules) {
    const RuleSetWords& words =
        WordsOf(rules, Language::Japanese);  // keys only: the same in every language
    std::vector<std::string> names(kRequestColumns.begin(), kRequestColumns.end());
    for (const bool mini : {false, true}) {
        const std::string prefix = std::string(ScheduleKey(words, mini)) + "_";
        if (!words.itemised) {
            for (const std::string_view column : kScheduleColumns) {
                names.push_back(prefix + std::string(column));
            }
            continue;
        }
        for (const std::string_view column : kTradeColumns) {
            names.push_back(prefix + std::string(column));
        }
        // Declared comes before withholding for every schedule, whichever regimes a report shows.
        for (const Regime regime : {Regime::Declared, Regime::Withholding}) {
            for (const std::string_view column : kItemisedRegimeColumns) {
                names.push_back(prefix + std::string(RegimeKey(words, regime)) + "_" +
                                std::string(column));
            }
        }
    }
    names.emplace_back(kErrorColumn);
    return names;
}

// CsvRow keeps a reference to the list returned here, so the lists are function-local statics that
// live to the end of the program. Any rules other than Of2003 get the 2014 list.
const std::vector<std::string>& Columns(TaxRules rules) {
    static const std::vector<std::string> columns2003 = ColumnNames(TaxRules::Of2003);
    static const std::vector<std::string> columns2014 = ColumnNames(TaxRules::Of2014);
    return rules == TaxRules::Of2003 ? columns2003 : columns2014;
}

// A row filled by column name, so the cells cannot drift from the header.
class CsvRow {
  public:
    // Every cell starts as an empty string, one for each column name.
    explicit CsvRow(TaxRules rules) : names_(Columns(rules)), cells_(names_.size()) {}
    // Finds the column by a linear search of the names. An unknown name is an error in this code,
    // not in the input, hence std::logic_error. Setting the same column again replaces the earlier
    // cell.
    CsvRow& Set(std::string_view column, std::string_view text) {
        const auto& names = names_;
        const auto at = std::find(names.begin(), names.end(), column);
        if (at == names.end()) {
            throw std::logic_error("no CSV column " + std::string(column));
        }
        cells_[static_cast<std::size_t>(at - names.begin())] = CsvCell(text);
        return *this;
    }
    // Joins prefix and column, so ("unit_", "amount") sets "unit_amount".
    CsvRow& Set(std::string_view prefix, std::string_view column, std::string_view text) {
        return Set(std::string(prefix) + std::string(column), text);
    }
    // Joins the cells with commas and adds no line end. Empty cells still give empty fields, so
    // every row has as many fields as the header.
    std::string Text() const {
        std::string line;
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            line += i == 0 ? "" : ",";
            line += cells_[i];
        }
        return line;
    }

  private:
    const std::vector<std::string>& names_;
    std::vector<std::string> cells_;
};

// The status is written as a decimal number: kExitReport (0) for a computed row, or the status the
// caller passes for the others.
CsvRow Head(std::string_view expression, std::string_view kind, int status,
            const ActiveSettings& settings) {
    CsvRow row(settings.Rules.tax);
    row.Set("expression", expression).Set("kind", kind).Set("status", std::to_string(status));
    return row;
}

// Price, quantity and the rule settings are filled for every calculation. sell_price is filled
// only for a capital gain and target only for the two price searches; both stay empty otherwise.
void RequestCells(CsvRow& row, const Request& r, const ActiveSettings& settings) {
    row.Set("price", r.price).Set("quantity", r.quantity);
    if (r.calculation == Calculation::CapitalGain) {
        row.Set("sell_price", r.sellPrice);
    }
    if (r.calculation == Calculation::PriceForRate ||
        r.calculation == Calculation::PriceForAmount) {
        row.Set("target", r.target);
    }
    row.Set("tax_rules", TaxRulesName(settings.Rules.tax))
        .Set("consumption_tax_rate", ConsumptionTaxRateText(settings.Rules))
        .Set("tick_grid", TickGridName(settings.Rules.tick));
}

std::string Yen(Money m) {
    return DecimalYen(m.raw);
}

// A single trade fills only the four trade columns of the chosen schedule. The settings are not
// needed.
void ScheduleCells(CsvRow& row, std::string_view p, const TradeOutcome& outcome, bool mini,
                   const ActiveSettings&) {
    const TradeFigures& f = mini ? outcome.mini : outcome.unit;
    row.Set(p, "amount", Yen(f.amount))
        .Set(p, "fee", Yen(f.fee))
        .Set(p, "consumption_tax", Yen(f.consumptionTax))
        .Set(p, "total", Yen(f.total));
}

// Only the regimes ShownRegimes returns are filled. Under itemised rules the target_gain, price
// and break_even columns of a round trip stay empty.
void ScheduleCells(CsvRow& row, std::string_view p, const RoundTripOutcome& outcome, bool mini,
                   const ActiveSettings& settings) {
    const RoundTripFigures& f = mini ? outcome.mini : outcome.unit;
    const RuleSetWords& words = WordsOf(settings.Rules.tax, settings.language);
    if (words.itemised) {
        for (const Regime regime : ShownRegimes(settings)) {
            const RegimeFigures& r = regime == Regime::Declared ? f.declared : f.withholding;
            const std::string q = std::string(p) + std::string(RegimeKey(words, regime)) + "_";
            row.Set(q, "fee_buy", Yen(r.purchase.fee))
                .Set(q, "consumption_tax_buy", Yen(r.purchase.consumptionTax))
                .Set(q, "fee_sell", Yen(r.sale.fee))
                .Set(q, "consumption_tax_sell", Yen(r.sale.consumptionTax))
                .Set(q, "purchase_cost", Yen(r.purchase.total))
                .Set(q, "sale_proceeds", Yen(r.sale.total))
                .Set(q, "gain", Yen(r.gain))
                .Set(q, "national_tax", Yen(r.nationalTax))
                .Set(q, "local_tax", Yen(r.localTax))
                .Set(q, "net_gain", Yen(r.netGain));
        }
        return;
    }
    // Without itemising, the cost, proceeds and gain are the same for both regimes and are written
    // once for each schedule.
    row.Set(p, "purchase_cost", Yen(f.purchase.total))
        .Set(p, "sale_proceeds", Yen(f.sale.total))
        .Set(p, "gain", Yen(f.gain));
    for (const Regime regime : ShownRegimes(settings)) {
        const RegimeFigures& r = regime == Regime::Declared ? f.declared : f.withholding;
        const std::string name(RegimeKey(WordsOf(settings.Rules.tax, settings.language), regime));
        row.Set(p, name + "_tax", Yen(r.tax)).Set(p, name + "_net_gain", Yen(r.netGain));
    }
}

// A price search fills the target gain and the price found for each shown regime. Under itemised
// rules it also fills the net gain at that price and the break-even price.
void ScheduleCells(CsvRow& row, std::string_view p, const TargetOutcome& outcome, bool mini,
                   const ActiveSettings& settings) {
    const RuleSetWords& words = WordsOf(settings.Rules.tax, settings.language);
    if (words.itemised) {
        for (const Regime regime : ShownRegimes(settings)) {
            const std::string q = std::string(p) + std::string(RegimeKey(words, regime)) + "_";
            const std::optional<Money>& price = FoundPrice(outcome, mini, regime);
            const std::optional<Money>& gain = NetGainAtFound(outcome, mini, regime);
            const std::optional<Money>& breakEven = BreakEven(outcome, mini, regime);
            // A target with no text leaves the cell empty rather than writing kNotFound.
            row.Set(q, "target_gain",
                    TargetGainText(TargetOf(outcome.inputs, mini, regime)).value_or(""))
                .Set(q, "price", price ? Yen(*price) : kNotFound)
                .Set(q, "net_gain", gain ? Yen(*gain) : "")
                .Set(q, "break_even", breakEven ? Yen(*breakEven) : kNotFound);
        }
        return;
    }
    row.Set(
        p, "target_gain",
        TargetGainText(mini ? outcome.inputs.miniTarget : outcome.inputs.unitTarget).value_or(""));
    for (const Regime regime : ShownRegimes(settings)) {
        const std::optional<Money>& price = FoundPrice(outcome, mini, regime);
        row.Set(p,
                std::string(RegimeKey(WordsOf(settings.Rules.tax, settings.language), regime)) +
                    "_price",
                price ? Yen(*price) : kNotFound);
    }
}

}  // namespace

// Writes the same list the rows fill, in the same order. Names are written as they stand, not
// through CsvCell.
std::string CsvHeader(const ActiveSettings& settings) {
    std::string line;
    for (const std::string& column : Columns(settings.Rules.tax)) {
        line += line.empty() ? "" : ",";
        line += column;
    }
    return line;
}

// Each shown schedule gets its own prefix. The std::visit call picks the ScheduleCells overload
// that matches the type of the outcome's figures.
std::string CsvComputed(std::string_view expression, const Outcome& outcome,
                        const ActiveSettings& settings) {
    CsvRow row =
        Head(expression, CalculationName(outcome.request.calculation), kExitReport, settings);
    RequestCells(row, outcome.request, settings);
    for (const bool mini : ShownSchedules(settings)) {
        const std::string prefix =
            std::string(ScheduleKey(WordsOf(settings.Rules.tax, settings.language), mini)) + "_";
        std::visit(
            [&](const auto& figures) { ScheduleCells(row, prefix, figures, mini, settings); },
            outcome.figures);
    }
    return row.Text();
}

// The request's inputs are still written, so a failed row shows what was asked, followed by the
// message in the error column.
std::string CsvFailed(std::string_view expression, const Request& request,
                      const FailureText& failure, int status, const ActiveSettings& settings) {
    CsvRow row = Head(expression, CalculationName(request.calculation), status, settings);
    RequestCells(row, request, settings);
    row.Set(kErrorColumn, failure.message);
    return row.Text();
}

// Only expression, status and the kind "none" are filled; every other column is empty.
std::string CsvUnselected(std::string_view expression, int status, const ActiveSettings& settings) {
    return Head(expression, "none", status, settings).Text();
}

}  // namespace tesuro
