/*
 * Keeps a one-row form over a JournalStore. The first item of the account choice carries no data
 * and switches the row to adding an account: name, kind and the add button. Any other item carries
 * an account's name as data and switches the row to changing that account's plan. Both store
 * signals rebuild the choice. Clicks and Return reach the store through RunReportingErrors, so an
 * error thrown by the store is shown rather than passed on.
 */
#include "main/journal_account_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main/error_box.h"
#include "main/fee_plan_chooser.h"
#include "main/journal_store.h"
#include "main/journal_tables.h"
#include "main/text_conversion.h"

namespace tesuro {

JournalAccountForm::JournalAccountForm(JournalStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
    account_ = new QComboBox(this);
    account_->setObjectName(QStringLiteral("AccountChoice"));
    account_->setAccessibleName(QCoreApplication::translate("JournalWindow", "口座"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("AccountName"));
    name_->setPlaceholderText(QCoreApplication::translate("JournalWindow", "口座の名前"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("AccountKind"));
    // Each item's data is the kind as an int, which ShowChoice and AddAccount read back with
    // AccountKind(toInt()).
    for (const AccountKind kind : {AccountKind::kWithholding, AccountKind::kSpecified,
                                   AccountKind::kGeneral, AccountKind::kNisa}) {
        kind_->addItem(AccountKindText(kind), int(kind));
    }
    plan_ = new FeePlanChooser(this);
    plan_->setObjectName(QStringLiteral("AccountPlan"));
    chargeAgain_ = new QCheckBox(
        QCoreApplication::translate("JournalWindow", "手数料を入力しなかった記録も計算し直す"),
        this);
    chargeAgain_->setObjectName(QStringLiteral("ChargeAgain"));
    add_ = new QPushButton(QCoreApplication::translate("JournalWindow", "口座を追加"), this);
    add_->setObjectName(QStringLiteral("AddAccount"));
    change_ = new QPushButton(QCoreApplication::translate("JournalWindow", "手数料表を変更"), this);
    change_->setObjectName(QStringLiteral("ChangePlan"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(account_);
    row->addWidget(name_);
    row->addWidget(kind_);
    row->addWidget(plan_, 1);
    row->addWidget(chargeAgain_);
    row->addWidget(add_);
    row->addWidget(change_);
    connect(add_, &QPushButton::clicked, this, &JournalAccountForm::AddAccount);
    connect(change_, &QPushButton::clicked, this, &JournalAccountForm::ChangePlan);
    // Return in the name field adds the account just as the button does.
    connect(name_, &QLineEdit::returnPressed, this, &JournalAccountForm::AddAccount);
    connect(account_, &QComboBox::currentIndexChanged, this, &JournalAccountForm::ShowChoice);
    connect(kind_, &QComboBox::currentIndexChanged, this, &JournalAccountForm::ShowChoice);
    // A change to the calculator's plans also rebuilds the form, so the chooser's calculator plan
    // and a new account's starting plan follow it.
    connect(&store_, &JournalStore::changed, this, &JournalAccountForm::ShowAccounts);
    connect(&store_, &JournalStore::calculatorPlansChanged, this,
            &JournalAccountForm::ShowAccounts);
    ShowAccounts();
}

void JournalAccountForm::ShowAccounts() {
    plan_->SetCalculatorPlan(ToQString(store_.calculatorPlans().taxable));
    // The choice is kept by its data, which is the account's name. While the blocker is held,
    // clear and addItem do not run ShowChoice once per item. A name that is no longer listed gives
    // findData -1, which max turns into 0, the new-account item. ShowChoice then runs once, below.
    const QVariant chosen = account_->currentData();
    {
        const QSignalBlocker block(account_);
        account_->clear();
        account_->addItem(QCoreApplication::translate("JournalWindow", "新しい口座"));
        for (const Account& a : store_.contents().accounts) {
            account_->addItem(ToQString(a.name), ToQString(a.name));
        }
        account_->setCurrentIndex(std::max(0, account_->findData(chosen)));
    }
    ShowChoice();
}

void JournalAccountForm::ShowChoice() {
    // Only the new-account item has invalid data.
    const bool adding = !account_->currentData().isValid();
    name_->setVisible(adding);
    kind_->setVisible(adding);
    add_->setVisible(adding);
    change_->setVisible(!adding);
    chargeAgain_->setVisible(!adding);
    if (adding) {
        const JournalStore::CalculatorPlans& plans = store_.calculatorPlans();
        const bool nisa = AccountKind(kind_->currentData().toInt()) == AccountKind::kNisa;
        // A new NISA account starts from the calculator's NISA plan, and any other kind starts
        // from its taxable plan.
        plan_->SetPlanText(ToQString(nisa ? plans.nisa : plans.taxable));
        return;
    }
    // Matches by name. If no account matches, the chooser keeps the plan text it had.
    for (const Account& a : store_.contents().accounts) {
        if (ToQString(a.name) == account_->currentData().toString()) {
            plan_->SetPlanText(ToQString(a.plan));
        }
    }
}

void JournalAccountForm::AddAccount() {
    RunReportingErrors([&] {
        store_.AddAccount(ToString(name_->text().trimmed()),
                          AccountKind(kind_->currentData().toInt()), ToString(plan_->planText()));
        // If the store throws, the lambda stops before this line, so a rejected name stays in the
        // field to be corrected.
        name_->clear();
    });
}

void JournalAccountForm::ChangePlan() {
    // The new-account item has no plan to change.
    if (!account_->currentData().isValid()) {
        return;
    }
    RunReportingErrors([&] {
        store_.SetAccountPlan(ToString(account_->currentData().toString()),
                              ToString(plan_->planText()), chargeAgain_->isChecked());
        // Unchecked only after a change succeeds, so recharging is chosen again for each change.
        chargeAgain_->setChecked(false);
    });
}

}  // namespace tesuro
