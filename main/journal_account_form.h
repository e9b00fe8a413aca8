#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tesuro {

class JournalStore;

// A row that adds an account to the journal: its name, its kind and the fee plan (a fee
// table text, as the settings file has it) that charges the trades entered without a fee.
class JournalAccountForm : public QWidget {
    Q_OBJECT

  public:
    explicit JournalAccountForm(JournalStore& store, QWidget* parent = nullptr);

    // Adds the account; a failure is shown and changes nothing.
    void AddAccount();

  private:
    JournalStore& store_;
    QLineEdit* name_;
    QComboBox* kind_;
    QLineEdit* plan_;
    QPushButton* add_;
};

}  // namespace tesuro
