#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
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
// charge; a line below shows what the journal will fill in (CompleteEntry). It also changes an
// entry the journal has: Edit() puts the entry in the form, and its key then asks for the
// change until the edit ends.
class JournalEntryForm : public QWidget {
    Q_OBJECT

  public:
    explicit JournalEntryForm(QWidget* parent = nullptr);

    void SetAccounts(const std::vector<Account>& accounts);
    // The entry as typed; raises an Error naming the field that is not right.
    EntryDraft Draft() const;
    // Empties the code, name, shares, price and fees after an entry is added.
    void ClearFields();

    // Puts a trade or dividend of the account in the form to be changed (a split cannot be:
    // false, and the form stays as it was).
    bool Edit(const Entry& entry, const std::string& account);
    // The entry being changed, if any.
    std::optional<std::int64_t> editing() const;
    // Back to adding; the fields are emptied.
    void EndEdit();

  signals:
    void addRequested();
    void replaceRequested();

  private:
    void ShowFilledIn();
    void ShowMode();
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
    QPushButton* cancelEdit_;
    QLabel* filledIn_;
    // The entry being changed: the draft keeps what the form does not show (the memo, and the
    // settlement date or dividend taxes while the figures they follow are unchanged).
    std::optional<Entry> editing_;
};

}  // namespace tesuro
