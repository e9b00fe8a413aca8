#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace tesuro {

// A fee plan chosen as the rules page chooses one: the published plans by name (税込 in the
// name of those whose charges include the tax), the calculator's own plan, none, or a table
// made in the fee table editor, which opens on the plan shown.
class FeePlanChooser : public QWidget {
    Q_OBJECT

  public:
    explicit FeePlanChooser(QWidget* parent = nullptr);

    // The plan's fee table text; "" for none.
    QString planText() const;
    // Shows the plan: one of the list's when it is one (compared as tables), else a table of
    // its own.
    void SetPlanText(const QString& text);
    // The calculator's plan, offered first under its own name ("" when the calculator charges
    // by no table the journal can use).
    void SetCalculatorPlan(const QString& text);

    QComboBox* list() const { return list_; }
    // Opens the fee table editor on the plan shown; its OK shows the table made.
    void Edit();

  signals:
    void planChanged();

  private:
    void Fill();

    QComboBox* list_;
    QPushButton* edit_;
    QString calculatorPlan_;
    QString ownPlan_;  // a table of the user's own, when one was made or shown
};

}  // namespace tesuro
