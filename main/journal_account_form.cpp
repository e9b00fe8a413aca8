#include "main/journal_account_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "main/error_box.h"
#include "main/journal_store.h"
#include "main/journal_tables.h"
#include "main/text_conversion.h"

namespace tesuro {

JournalAccountForm::JournalAccountForm(JournalStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("AccountName"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("AccountKind"));
    for (const AccountKind kind : {AccountKind::kWithholding, AccountKind::kSpecified,
                                   AccountKind::kGeneral, AccountKind::kNisa}) {
        kind_->addItem(AccountKindText(kind), int(kind));
    }
    plan_ = new QLineEdit(this);
    plan_->setObjectName(QStringLiteral("AccountPlan"));
    plan_->setPlaceholderText(
        QCoreApplication::translate("JournalWindow", "手数料表（例 100000:100;*:500）"));
    add_ = new QPushButton(QCoreApplication::translate("JournalWindow", "口座を追加"), this);
    add_->setObjectName(QStringLiteral("AddAccount"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QCoreApplication::translate("JournalWindow", "新しい口座"), this));
    row->addWidget(name_);
    row->addWidget(kind_);
    row->addWidget(plan_, 1);
    row->addWidget(add_);
    connect(add_, &QPushButton::clicked, this, &JournalAccountForm::AddAccount);
    connect(name_, &QLineEdit::returnPressed, this, &JournalAccountForm::AddAccount);
}

void JournalAccountForm::AddAccount() {
    RunReportingErrors([&] {
        store_.AddAccount(ToString(name_->text().trimmed()),
                          AccountKind(kind_->currentData().toInt()), ToString(plan_->text()));
        name_->clear();
        plan_->clear();
    });
}

}  // namespace tesuro
