/*
 * Asks on a first start which rules to compute with and turns the answer into the option page. The
 * dialog offers two start keys and a choice among the engine's published unit plans. AskFirstStart
 * opens it, and once it finishes, StartWith builds the page for the answer, shows it in the
 * widgets and saves it through the save key, as any page is saved.
 */
#include "main/first_start.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>
#include <utility>

#include "engine/fee_plan_examples.h"
#include "main/error_box.h"
#include "main/fee_plan_names.h"
#include "main/form1.h"

namespace tesuro {

// The page is taken by value, so FillDefaults resets a copy; the caller's page changes only when
// it assigns the result.
OptionPage BuiltInPage(OptionPage page) {
    FillDefaults(page);
    return page;
}

FirstStartDialog::FirstStartDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Tesuro — はじめに"));
    setAttribute(Qt::WA_WindowPropagation);  // the window's fonts
    auto* question = new QLabel(tr("どの規則で計算を始めますか。\n\n"
                                   "今日の規則: 2014年以降の税制・消費税10%・呼値の刻み・\n"
                                   "NISAは手数料なし・課税口座とNISAを表示\n"
                                   "2002年までの規則: 消費税5%・申告税26%・源泉分離課税1.05%・\n"
                                   "最低手数料2000円（組み込みの設定）\n\n"
                                   "どちらも後からオプションと規則のページで変えられます。"),
                                this);
    question->setWordWrap(true);
    plans_ = new QComboBox(this);
    plans_->setObjectName(QStringLiteral("UnitPlan"));
    for (const FeePlanExample& plan : FeePlanExamples()) {
        plans_->addItem(FeePlanName(plan.name));
        // No commission unless the user picks a plan.
        if (plan.text == kNoCommissionPlan) {
            plans_->setCurrentIndex(plans_->count() - 1);
        }
    }
    auto* plan = new QFormLayout;
    plan->addRow(tr("単位株の手数料"), plans_);

    todaysRules_ = new QPushButton(tr("今日の規則で始める"), this);
    todaysRules_->setObjectName(QStringLiteral("StartWithTodaysRules"));
    todaysRules_->setDefault(true);
    builtInRules_ = new QPushButton(tr("2002年までの規則で始める"), this);
    builtInRules_->setObjectName(QStringLiteral("StartWithBuiltInRules"));
    // The answers 2 and 3 stay apart from QDialog's Rejected (0) and Accepted (1), so Escape or
    // the close button reaches StartWith as neither.
    connect(todaysRules_, &QPushButton::clicked, this, [this] { done(kTodaysRules); });
    connect(builtInRules_, &QPushButton::clicked, this, [this] { done(kBuiltInRules); });
    auto* keys = new QHBoxLayout;
    keys->addStretch();
    keys->addWidget(todaysRules_);
    keys->addWidget(builtInRules_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addLayout(plan);
    layout->addLayout(keys);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    todaysRules_->setFocus();
}

std::string FirstStartDialog::unitPlan() const {
    const std::span<const FeePlanExample> plans = FeePlanExamples();
    const int index = plans_->currentIndex();
    // An empty list leaves the index at -1; that, or an index past the plans, gives an empty text.
    if (index < 0 || index >= int(plans.size())) {
        return {};
    }
    return std::string(plans[std::size_t(index)].text);
}

void TForm1::AskFirstStart() {
    auto* dialog = new FirstStartDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    firstStartDialog_ = dialog;
    // open() returns at once and shows the dialog modal to the window; the answer comes through
    // finished, while the dialog still exists, so its plan is read there.
    connect(dialog, &QDialog::finished, this, [this, dialog](int answer) {
        const std::string plan = dialog->unitPlan();
        RunReportingErrors([&] { StartWith(answer, plan); });
    });
    dialog->open();
}

// The answer's page goes into the widgets, and the save key saves and applies it as it saves
// any page. Rejected, nothing changes: the built-in settings stay and the next start asks again.
void TForm1::StartWith(int answer, const std::string& unitPlan) {
    switch (answer) {
        case FirstStartDialog::kTodaysRules:
            page_ = TodaysRulesPage(page_, unitPlan);
            break;
        case FirstStartDialog::kBuiltInRules:
            page_ = BuiltInPage(page_);
            break;
        default:
            return;
    }
    // The page is shown first because Button18Click's ChangeOptionPage starts by reading the
    // widgets into page_; otherwise the widgets' old values would overwrite the new page.
    ShowOptionPage();
    Button18Click();
}

}  // namespace tesuro
