#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "engine/fee_table.h"

namespace tesuro {

// A fee table as the editor shows it: one line of cells per row, the texts as typed.
struct FeeRowCells {
    QString upper;  // empty: no upper, only on the last row
    QString fixed;  // yen; empty: none
    QString rate;   // percent; empty: none

    bool operator==(const FeeRowCells&) const = default;
};

struct FeeTableCells {
    std::vector<FeeRowCells> rows;
    bool useStep = false;
    QString stepSize;
    QString stepFee;
    // The plan's own items: "incl", "min:F", "max:F" (empty: none).
    bool taxIncluded = false;
    bool daily = false;
    QString minCharge;
    QString maxCharge;

    bool operator==(const FeeTableCells&) const = default;
};

// A cell as the money and rate texts read it; nullopt when it is not one.
std::optional<Money> MoneyCell(const QString& text);
// A charge's cell (a fee, the step's fee, the minimum, the maximum), read exactly as a table
// text's charge is: nullopt too for a text finer than the ten-thousandth of a yen.
std::optional<Money> ChargeCell(const QString& text);
std::optional<double> RateCell(const QString& text);

// The cells of a table (canonical texts).
FeeTableCells CellsOfTable(const std::optional<FeeTable>& table);
// The cells a table text spells as typed, for a text that does not convert: each row split at
// its ":" and its charge at "%" and "+", so the editor can show what is wrong where.
FeeTableCells CellsOfText(const QString& text);

// The table the cells make, read cell by cell, whatever the order of its rows; nullopt while a
// cell is not a number or a row has neither a fee nor a rate. Whether it is a table a schedule
// may use is the engine's to say (FeeTableProblems).
std::optional<FeeTable> TableOfCells(const FeeTableCells& cells);

// What the editor makes of its cells: the canonical text of the table ("" for no rows and no
// plan items, the empty table) when the engine finds no problem in it, and the engine's
// problems otherwise (none while a cell is not a number).
struct CellsVerdict {
    std::optional<std::string> text;
    std::vector<FeeTableProblem> problems;
    // Each problem's item in the table's text, as the settings' messages count it (FeeTableItem).
    std::vector<std::size_t> items;
};
CellsVerdict JudgeCells(const FeeTableCells& cells);

}  // namespace tesuro
