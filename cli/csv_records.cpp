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
constexpr std::string_view kErrorColumn = "error";
constexpr std::string_view kNotFound = "not found";

std::vector<std::string> ColumnNames() {
    std::vector<std::string> names(kRequestColumns.begin(), kRequestColumns.end());
    for (const std::string_view prefix : {"unit_", "mini_"}) {
        for (const std::string_view column : kScheduleColumns) {
            names.push_back(std::string(prefix) + std::string(column));
        }
    }
    names.emplace_back(kErrorColumn);
    return names;
}

const std::vector<std::string>& Columns() {
    static const std::vector<std::string> columns = ColumnNames();
    return columns;
}

// A row filled by column name, so the cells cannot drift from the header.
class CsvRow {
  public:
    CsvRow() : cells_(Columns().size()) {}
    CsvRow& Set(std::string_view column, std::string_view text) {
        const auto& names = Columns();
        const auto at = std::find(names.begin(), names.end(), column);
        if (at == names.end()) {
            throw std::logic_error("no CSV column " + std::string(column));
        }
        cells_[static_cast<std::size_t>(at - names.begin())] = CsvCell(text);
        return *this;
    }
    CsvRow& Set(std::string_view prefix, std::string_view column, std::string_view text) {
        return Set(std::string(prefix) + std::string(column), text);
    }
    std::string Text() const {
        std::string line;
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            line += i == 0 ? "" : ",";
            line += cells_[i];
        }
        return line;
    }

  private:
    std::vector<std::string> cells_;
};

CsvRow Head(std::string_view expression, std::string_view kind, int status) {
    CsvRow row;
    row.Set("expression", expression).Set("kind", kind).Set("status", std::to_string(status));
    return row;
}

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

void ScheduleCells(CsvRow& row, std::string_view p, const TradeOutcome& outcome, bool mini,
                   const ActiveSettings&) {
    const TradeFigures& f = mini ? outcome.mini : outcome.unit;
    row.Set(p, "amount", Yen(f.amount))
        .Set(p, "fee", Yen(f.fee))
        .Set(p, "consumption_tax", Yen(f.consumptionTax))
        .Set(p, "total", Yen(f.total));
}

void ScheduleCells(CsvRow& row, std::string_view p, const RoundTripOutcome& outcome, bool mini,
                   const ActiveSettings& settings) {
    const RoundTripFigures& f = mini ? outcome.mini : outcome.unit;
    row.Set(p, "purchase_cost", Yen(f.purchase.total))
        .Set(p, "sale_proceeds", Yen(f.sale.total))
        .Set(p, "gain", Yen(f.gain));
    for (const Regime regime : ShownRegimes(settings)) {
        const RegimeFigures& r = regime == Regime::Declared ? f.declared : f.withholding;
        const std::string name(RegimeKey(WordsOf(settings.Rules.tax), regime));
        row.Set(p, name + "_tax", Yen(r.tax)).Set(p, name + "_net_gain", Yen(r.netGain));
    }
}

void ScheduleCells(CsvRow& row, std::string_view p, const TargetOutcome& outcome, bool mini,
                   const ActiveSettings& settings) {
    row.Set(p, "target_gain",
            DecimalYen(mini ? outcome.inputs.miniTarget : outcome.inputs.unitTarget));
    for (const Regime regime : ShownRegimes(settings)) {
        const std::optional<Money>& price = FoundPrice(outcome, mini, regime);
        row.Set(p, std::string(RegimeKey(WordsOf(settings.Rules.tax), regime)) + "_price",
                price ? Yen(*price) : kNotFound);
    }
}

}  // namespace

std::string CsvHeader() {
    std::string line;
    for (const std::string& column : Columns()) {
        line += line.empty() ? "" : ",";
        line += column;
    }
    return line;
}

std::string CsvComputed(std::string_view expression, const Outcome& outcome,
                        const ActiveSettings& settings) {
    CsvRow row = Head(expression, CalculationName(outcome.request.calculation), kExitReport);
    RequestCells(row, outcome.request, settings);
    for (const bool mini : ShownSchedules(settings)) {
        const std::string prefix =
            std::string(ScheduleKey(WordsOf(settings.Rules.tax), mini)) + "_";
        std::visit(
            [&](const auto& figures) { ScheduleCells(row, prefix, figures, mini, settings); },
            outcome.figures);
    }
    return row.Text();
}

std::string CsvFailed(std::string_view expression, const Request& request, std::string_view message,
                      int status, const ActiveSettings& settings) {
    CsvRow row = Head(expression, CalculationName(request.calculation), status);
    RequestCells(row, request, settings);
    row.Set(kErrorColumn, message);
    return row.Text();
}

std::string CsvUnselected(std::string_view expression, int status) {
    return Head(expression, "none", status).Text();
}

}  // namespace tesuro
