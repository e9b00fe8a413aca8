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

    // The position to sell out of; none: nothing chosen.
    // unitCost: the rounded-up unit a sale of it takes now.
    void SetPosition(std::optional<Account> account, const std::string& code, std::int64_t shares,
                     std::int64_t unitCost);
    // Works the plan out and shows it; a request that is not right shows why.
    void Plan();
    // The request as the keypad types it: unit cost/shares/rate, or unit cost/shares/0/amount.
    QString CalculatorExpression() const;

  signals:
    void calculatorRequested(const QString& expression);

  private:
    const JournalStore& store_;
    std::optional<Account> account_;
    std::string code_;
    std::int64_t unitCost_ = 0;
    QLabel* position_;
    QLineEdit* shares_;
    QComboBox* targetKind_;
    QLineEdit* target_;
    QDateEdit* date_;
    QComboBox* grid_;
    QPushButton* plan_;
    QPushButton* send_;
    QLabel* result_;
};

}  // namespace tesuro
