#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "engine/trading_rules.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class RulesPage;
}

namespace tesuro {

class FeeTableEditor;

// The rules page (its layout in main/rules_page.ui): the rule set and the consumption-tax rate, the
// tick grid, each schedule's fee table, and the window's language. Its edits and radio buttons
// carry the option fields' control names, so the window reads and shows them with the option page;
// its 変更, 既定値 and 保存 keys are bound by the window to the option page's handlers.
class RulesPage : public QWidget {
    Q_OBJECT

  public:
    explicit RulesPage(QWidget* parent = nullptr);
    ~RulesPage() override;

    QPushButton* applyKey() const;
    QPushButton* defaultsKey() const;
    QPushButton* saveKey() const;

    // Opens the table editor of a schedule's edit, modal to the window; its OK writes the
    // table into the edit, which becomes active with 変更 or 保存 like any setting.
    FeeTableEditor* OpenEditor(QLineEdit* bands);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // One schedule's fee table (main/rules_page.ui): the choice between the option page's
    // 最低 / 率 / 最大 and a table, the table's text and the key that opens its editor.
    void ConnectSchedule(QRadioButton* rates, QRadioButton* table, QLineEdit* bands,
                         QPushButton* edit);

    std::unique_ptr<Ui::RulesPage> ui_;
};

}  // namespace tesuro
