#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tesuro {

class FeePlanChooser;
class JournalStore;

// A row that adds an account to the journal (its name, its kind and the fee plan that charges
// the trades entered without a fee) or gives an account another plan: the plan is chosen as
// on the rules page, a new account starting with the calculator's own.
class JournalAccountForm : public QWidget {
    Q_OBJECT

  public:
    explicit JournalAccountForm(JournalStore& store, QWidget* parent = nullptr);

    // Adds the account, or changes the chosen account's plan; a failure is shown and changes
    // nothing.
    void AddAccount();
    void ChangePlan();

  private:
    // The accounts of the journal again in the choice, the one chosen kept.
    void ShowAccounts();
    // The form for the choice: a new account's name and kind, or an account's plan.
    void ShowChoice();

    JournalStore& store_;
    QComboBox* account_;
    QLineEdit* name_;
    QComboBox* kind_;
    FeePlanChooser* plan_;
    QCheckBox* chargeAgain_;
    QPushButton* add_;
    QPushButton* change_;
};

}  // namespace tesuro
