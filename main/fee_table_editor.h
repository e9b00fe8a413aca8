#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "engine/fee_table.h"
#include "engine/trading_rules.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tesuro {

// A fee table as the editor shows it: one line of cells per row, the texts as typed.
struct FeeRowCells {
    QString upper;  // empty: "上限なし", only on the last row
    QString fixed;  // yen; empty: none
    QString rate;   // percent; empty: none
};

struct FeeTableCells {
    std::vector<FeeRowCells> rows;
    bool useStep = false;
    QString stepSize;
    QString stepFee;
    // The plan's own items, kept as the table has them: "incl", "min:F", "max:F" (empty: none).
    bool taxIncluded = false;
    QString minCharge;
    QString maxCharge;
};

// The cells of a table (canonical texts), and the table text of cells, or nullopt when a
// cell is not a number or the rows do not make a table.
FeeTableCells CellsOfTable(const std::optional<FeeTable>& table);
std::optional<std::string> TableTextOfCells(const FeeTableCells& cells);
// The cells a table text spells as typed, for a text that does not convert: each row split at
// its ":" and its charge at "%" and "+", so the editor can show what is wrong where.
FeeTableCells CellsOfText(const QString& text);
// The table text the cells spell as typed, before the engine reads it; nullopt when a cell
// is not a number or a row has no charge.
std::optional<std::string> TypedTableText(const FeeTableCells& cells);

// The starting points the editor offers, named by their shape and date: the empty table and
// the engine's published plans (FeePlanExamples).
struct FeeTableExample {
    const char* name;
    const char* text;  // "" for the empty table
};
const std::vector<FeeTableExample>& FeeTableExamples();

// Edits one schedule's fee table. OK is enabled only while every cell is a number and the
// rows make a table; the caller then takes tableText(). The preview charges the table alone,
// as the settings do: the option page's 最低, 率 and 最大 are not used while a table is set.
// The plan's items (incl, min, max) have no cells yet: the editor keeps them as it opened or
// loaded them.
class FeeTableEditor : public QDialog {
    Q_OBJECT

  public:
    // rate: the consumption-tax rate on the page, nullopt when its text is not a number.
    FeeTableEditor(const QString& title, const QString& tableText, TaxRules tax,
                   std::optional<double> rate, QWidget* parent);

    // The canonical text of the rows ("" for no rows); meaningful while OK is enabled.
    QString tableText() const;
    bool acceptable() const;

    void AddRow();
    void RemoveRow(int index);
    void LoadExample(int index);
    FeeTableCells cells() const;

  private:
    struct RowEdits {
        QLineEdit* upper;
        QLineEdit* fixed;
        QLineEdit* rate;
        QPushButton* remove;
    };

    void ShowCells(const FeeTableCells& cells);
    // Moves the rows into increasing order of their uppers when every upper is a number.
    void SortRows();
    void Validate();
    void UpdatePreview();
    void ChainTabOrder();

    TaxRules tax_;
    std::optional<double> rate_;
    std::vector<RowEdits> rowEdits_;
    QComboBox* examples_;
    QWidget* rowsArea_;
    QGridLayout* rowsGrid_;
    QPushButton* addRow_;
    QCheckBox* useStep_;
    QLineEdit* stepSize_;
    QLineEdit* stepFee_;
    QLineEdit* amount_;
    QLabel* preview_;
    QLabel* problem_;
    QDialogButtonBox* buttons_;
    QString text_;
    bool acceptable_ = true;
    FeeTableCells planItems_;  // only the items are used
};

}  // namespace tesuro
