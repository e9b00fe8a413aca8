#pragma once

#include <QWidget>
#include <vector>

#include "journal/entry.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tesuro {

// The small form that adds an entry: account, kind, trade date, code, name, shares and price
// (a dividend's amount). The fee and its tax may be left blank for the account's plan to
// charge; a line below shows what the journal will fill in (CompleteEntry).
class JournalEntryForm : public QWidget {
    Q_OBJECT

  public:
    explicit JournalEntryForm(QWidget* parent = nullptr);

    void SetAccounts(const std::vector<Account>& accounts);
    // The entry as typed; raises an Error naming the field that is not right.
    EntryDraft Draft() const;
    // Empties the code, name, shares, price and fees after an entry is added.
    void ClearFields();

  signals:
    void addRequested();

  private:
    void ShowFilledIn();
    const Account* ChosenAccount() const;

    std::vector<Account> accounts_;
    QComboBox* account_;
    QComboBox* kind_;
    QDateEdit* date_;
    QLineEdit* code_;
    QLineEdit* name_;
    QLineEdit* shares_;
    QLineEdit* price_;
    QLineEdit* fee_;
    QLineEdit* feeTax_;
    QPushButton* add_;
    QLabel* filledIn_;
};

}  // namespace tesuro
