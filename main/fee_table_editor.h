#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "engine/fee_table.h"
#include "engine/trading_rules.h"
#include "main/fee_table_cells.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace tesuro {

// The starting points the editor offers, named by their shape and date: the empty table and
// the engine's published plans (FeePlanExamples).
struct FeeTableExample {
    const char* name;
    const char* text;  // "" for the empty table
};
const std::vector<FeeTableExample>& FeeTableExamples();

// Edits one schedule's fee table, a whole plan: its rows, the closing step, and the plan's
// own minimum, maximum and 税込 mark. OK is enabled only while every cell is a number and the
// engine finds no problem in the table the cells make; the caller then takes tableText(). The
// preview charges the table alone, as the settings do: the option page's 最低, 率 and 最大 are
// not used while a table is set.
class FeeTableEditor : public QDialog {
    Q_OBJECT

  public:
    // rate: the consumption-tax rate on the page, nullopt when its text is not a number.
    FeeTableEditor(const QString& title, const QString& tableText, TaxRules tax,
                   std::optional<double> rate, QWidget* parent);

    // The canonical text of the table ("" for no rows); meaningful while OK is enabled.
    QString tableText() const;
    bool acceptable() const;

    void AddRow();
    void RemoveRow(int index);
    void LoadExample(int index);
    // The example list's choice: asks first when the rows on show were edited since the
    // editor opened or last loaded an example; false when the answer keeps them.
    bool PickExample(int index);
    FeeTableCells cells() const;

  protected:
    void showEvent(QShowEvent* event) override;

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
    // Marks the cells and the table's problems, and enables OK.
    void Check();
    void UpdatePreview();
    void ChainTabOrder();
    // Makes the dialog tall enough to show every row, within the screen.
    void FitRows();

    TaxRules tax_;
    std::optional<double> rate_;
    std::vector<RowEdits> rowEdits_;
    QComboBox* examples_;
    QScrollArea* scroll_;
    QWidget* rowsArea_;
    QGridLayout* rowsGrid_;
    QPushButton* addRow_;
    QCheckBox* useStep_;
    QLineEdit* stepSize_;
    QLineEdit* stepFee_;
    QLineEdit* minCharge_;
    QLineEdit* maxCharge_;
    QCheckBox* taxIncluded_;
    QCheckBox* daily_;
    QLineEdit* amount_;
    QLabel* preview_;
    QLabel* problem_;
    QDialogButtonBox* buttons_;
    QString text_;
    bool acceptable_ = true;
    FeeTableCells loaded_;  // as opened or as the last example loaded them
};

}  // namespace tesuro
