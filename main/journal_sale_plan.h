#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "journal/entry.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tesuro {

class JournalStore;

// A planned sale out of one position (journal/sale_plan.h): the shares (all at first), a
// target rate or amount, the trade date and the tick grid; it shows the lowest price reaching
// the target, the net gain, the tax this sale causes given the year so far, and the
// break-even price. It also sends the same request to the calculator page as the keypad's
// expression.
class SalePlanPanel : public QWidget {
    Q_OBJECT

  public:
    explicit SalePlanPanel(const JournalStore& store, QWidget* parent = nullptr);

    // The position to sell out of (shares: what it holds); none: nothing chosen.
    void SetPosition(std::optional<Account> account, const std::string& code, std::int64_t shares);
    // Works the plan out and shows it; a request that is not right shows why.
    void Plan();

  private:
    const JournalStore& store_;
    std::optional<Account> account_;
    std::string code_;
    QLabel* position_;
    QLineEdit* shares_;
    QComboBox* targetKind_;
    QLineEdit* target_;
    QDateEdit* date_;
    QComboBox* grid_;
    QPushButton* plan_;
    QLabel* result_;
};

}  // namespace tesuro
