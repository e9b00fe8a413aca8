/*
 * Converts between the editor's text cells and the engine's FeeTable, in both directions, and
 * judges a set of cells. CellsOfTable writes a table's canonical texts into cells, and CellsOfText
 * splits a table text that would not convert into cells as typed. TableOfCells reads cells back
 * into a FeeTable and gives nullopt at the first cell that is not a number. JudgeCells builds on
 * TableOfCells and the engine's FeeTableProblems to give either the canonical text or the problems
 * found. The three cell readers turn the engine's Error into nullopt, so callers test a value
 * instead of catching.
 */
#include "main/fee_table_cells.h"

#include <QStringList>

#include "engine/error.h"
#include "engine/number_text.h"
#include "main/text_conversion.h"

namespace tesuro {

// Only the engine's Error becomes nullopt; any other exception from the conversion passes on to
// the caller.
std::optional<Money> MoneyCell(const QString& text) {
    try {
        return MoneyFromText(ToString(text));
    } catch (const Error&) {
        return std::nullopt;
    }
}

// Read with ExactMoneyFromText rather than MoneyFromText, so a text MoneyCell accepts can still
// fail here.
std::optional<Money> ChargeCell(const QString& text) {
    try {
        return ExactMoneyFromText(ToString(text));
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<double> RateCell(const QString& text) {
    try {
        return RateFromText(ToString(text));
    } catch (const Error&) {
        return std::nullopt;
    }
}

// A missing table gives default cells with no rows and no plan items, which JudgeCells takes for
// the empty table.
FeeTableCells CellsOfTable(const std::optional<FeeTable>& table) {
    FeeTableCells cells;
    if (!table) {
        return cells;
    }
    for (const FeeRow& row : table->rows) {
        FeeRowCells line;
        // No upper leaves the cell empty, which the editor shows with its placeholder.
        if (row.upper) {
            line.upper = ToQString(MoneyToText(*row.upper));
        }
        // A Rate row leaves the fixed cell empty and a Fixed row leaves the rate cell empty, so
        // RowOfCells reading them back picks the same form; RateAndFixed fills both.
        if (row.form != ChargeForm::Rate) {
            line.fixed = ToQString(MoneyToText(row.fixed));
        }
        if (row.form != ChargeForm::Fixed) {
            line.rate = ToQString(RateToText(row.rate));
        }
        cells.rows.push_back(line);
    }
    if (table->step) {
        cells.useStep = true;
        cells.stepSize = ToQString(MoneyToText(table->step->size));
        cells.stepFee = ToQString(MoneyToText(table->step->fee));
    }
    cells.taxIncluded = table->taxIncluded;
    cells.daily = table->daily;
    if (table->minCharge) {
        cells.minCharge = ToQString(MoneyToText(*table->minCharge));
    }
    if (table->maxCharge) {
        cells.maxCharge = ToQString(MoneyToText(*table->maxCharge));
    }
    return cells;
}

namespace {

// Reads a plan item ("incl", "daily", "min:F", "max:F") into the cells; false for a row.
bool PlanItemCells(const QString& item, FeeTableCells& cells) {
    if (item == QStringLiteral("incl")) {
        cells.taxIncluded = true;
        return true;
    }
    if (item == QStringLiteral("daily")) {
        cells.daily = true;
        return true;
    }
    // With no colon, left(-1) gives the whole item, so "max" alone fails the name test and is
    // treated as a row.
    const qsizetype colon = item.indexOf(QLatin1Char(':'));
    const QString name = item.left(colon).trimmed();
    if (colon < 0 || (name != QStringLiteral("min") && name != QStringLiteral("max"))) {
        return false;
    }
    (name == QStringLiteral("min") ? cells.minCharge : cells.maxCharge) =
        item.mid(colon + 1).trimmed();
    return true;
}

}  // namespace

FeeTableCells CellsOfText(const QString& text) {
    FeeTableCells cells;
    // A blank text is the empty table: no rows and no plan items.
    if (text.trimmed().isEmpty()) {
        return cells;
    }
    const QStringList items = text.split(QLatin1Char(';'));
    // First pass only finds the index of the last row-like item; scratch keeps plan items out of
    // the real cells. An empty item, as after a trailing ";", counts as a row.
    qsizetype lastRow = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        FeeTableCells scratch;
        if (!PlanItemCells(items[i].trimmed(), scratch)) {
            lastRow = i;
        }
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString item = items[i].trimmed();
        if (PlanItemCells(item, cells)) {
            continue;
        }
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        const QString upper = (colon < 0 ? item : item.left(colon)).trimmed();
        const QString charge = colon < 0 ? QString() : item.mid(colon + 1).trimmed();
        // Only the last row-like item, after at least one row, is a step. In "100000:100;
        // +50000:50; incl", item 1 is the last row, giving step size "50000" and fee "50". A "+"
        // item elsewhere stays a row, and its upper then fails as a number.
        if (i == lastRow && upper.startsWith(QLatin1Char('+')) && !cells.rows.empty()) {
            cells.useStep = true;
            cells.stepSize = upper.mid(1).trimmed();
            cells.stepFee = charge;
            continue;  // plan items may follow the step
        }
        FeeRowCells row;
        // "*" spells a row without an upper.
        row.upper = upper == QStringLiteral("*") ? QString() : upper;
        // "0.1%+100" gives rate "0.1" and fixed "100", "0.1%" gives rate "0.1" and no fixed, and
        // "100" gives fixed "100" only.
        const qsizetype percent = charge.indexOf(QLatin1Char('%'));
        if (percent < 0) {
            row.fixed = charge;
        } else {
            row.rate = charge.left(percent).trimmed();
            QString rest = charge.mid(percent + 1).trimmed();
            row.fixed = rest.startsWith(QLatin1Char('+')) ? rest.mid(1).trimmed() : rest;
        }
        cells.rows.push_back(row);
    }
    return cells;
}

namespace {

// An empty text succeeds and leaves into untouched; otherwise into takes the read value, and a
// failed read both clears it and returns false.
bool OptionalMoneyCell(const QString& text, std::optional<Money>& into) {
    if (text.isEmpty()) {
        return true;
    }
    into = MoneyCell(text);
    return into.has_value();
}

bool OptionalChargeCell(const QString& text, std::optional<Money>& into) {
    if (text.isEmpty()) {
        return true;
    }
    into = ChargeCell(text);
    return into.has_value();
}

std::optional<FeeRow> RowOfCells(const FeeRowCells& cells) {
    FeeRow row;
    // A whitespace-only upper counts as no upper, that is, unbounded.
    if (!cells.upper.trimmed().isEmpty() && !OptionalMoneyCell(cells.upper, row.upper)) {
        return std::nullopt;
    }
    // A row needs at least one of a fee and a rate.
    if (cells.fixed.isEmpty() && cells.rate.isEmpty()) {
        return std::nullopt;
    }
    if (!cells.fixed.isEmpty()) {
        const std::optional<Money> fixed = ChargeCell(cells.fixed);
        if (!fixed) {
            return std::nullopt;
        }
        row.fixed = *fixed;
    }
    // Without a rate the fixed cell is known to be non-empty here, so the row is Fixed.
    if (cells.rate.isEmpty()) {
        row.form = ChargeForm::Fixed;
        return row;
    }
    const std::optional<double> rate = RateCell(cells.rate);
    if (!rate) {
        return std::nullopt;
    }
    row.form = cells.fixed.isEmpty() ? ChargeForm::Rate : ChargeForm::RateAndFixed;
    row.rate = *rate;
    // An Error from DecimalRateOf fails the row as an unreadable cell would.
    try {
        row.decimalRate = DecimalRateOf(*rate);
    } catch (const Error&) {
        return std::nullopt;
    }
    return row;
}

}  // namespace

std::optional<FeeTable> TableOfCells(const FeeTableCells& cells) {
    FeeTable table;
    // Rows are taken in the cells' order, unsorted; an order the engine rejects is reported by
    // FeeTableProblems, not here.
    for (const FeeRowCells& line : cells.rows) {
        const std::optional<FeeRow> row = RowOfCells(line);
        if (!row) {
            return std::nullopt;
        }
        table.rows.push_back(*row);
    }
    // The step cells are read only while the step is on, so leftover text in them is ignored
    // otherwise.
    if (cells.useStep) {
        const std::optional<Money> size = MoneyCell(cells.stepSize);
        const std::optional<Money> fee = ChargeCell(cells.stepFee);
        if (!size || !fee) {
            return std::nullopt;
        }
        table.step = FeeStep{*size, *fee};
    }
    table.taxIncluded = cells.taxIncluded;
    table.daily = cells.daily;
    // An empty minimum or maximum means none; any other text must read as an exact charge.
    if (!OptionalChargeCell(cells.minCharge, table.minCharge) ||
        !OptionalChargeCell(cells.maxCharge, table.maxCharge)) {
        return std::nullopt;
    }
    return table;
}

CellsVerdict JudgeCells(const FeeTableCells& cells) {
    // Nothing entered at all is the empty table: text "" with no problems.
    if (cells.rows.empty() && !cells.useStep && !cells.taxIncluded && !cells.daily &&
        cells.minCharge.isEmpty() && cells.maxCharge.isEmpty()) {
        return {std::string(), {}, {}};
    }
    const std::optional<FeeTable> table = TableOfCells(cells);
    if (!table) {
        // An unreadable cell gives no text and no problems; the editor marks such cells itself.
        return {};
    }
    CellsVerdict verdict;
    verdict.problems = FeeTableProblems(*table);
    // items runs parallel to problems, index for index.
    for (const FeeTableProblem& problem : verdict.problems) {
        verdict.items.push_back(FeeTableItem(*table, problem));
    }
    if (verdict.problems.empty()) {
        verdict.text = FeeTableText(*table);
    }
    return verdict;
}

}  // namespace tesuro
