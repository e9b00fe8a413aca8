/*
 * Puts fee plans in a combo box beside an edit button. Each entry holds its plan as canonical
 * table text in the item data, so entries are compared as tables. Fill rebuilds the list from the
 * calculator's plan, the engine's examples, the user's own table and the none entry, keeping the
 * shown plan selected. SetPlanText and SetCalculatorPlan store a plan and then refill. Edit opens
 * the fee table editor, and an accepted table goes through SetPlanText before planChanged is
 * emitted.
 */
#include "main/fee_plan_chooser.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <optional>

#include "engine/error.h"
#include "engine/fee_plan_examples.h"
#include "engine/fee_table.h"
#include "engine/rules_in_force.h"
#include "main/fee_plan_names.h"
#include "main/fee_table_editor.h"
#include "main/text_conversion.h"

namespace tesuro {
namespace {

// The plan text as the journal keeps it, or the text itself when it is no table.
QString Canonical(const QString& text) {
    // Round-tripping through FeeTable gives each table one text, so findData matches a plan
    // however it was written. A parse error keeps the text as given.
    try {
        const std::optional<FeeTable> table = FeeTableFromText(ToString(text));
        // A text that parses to no table becomes "", the none entry's data.
        return table ? ToQString(FeeTableText(*table)) : QString();
    } catch (const Error&) {
        return text;
    }
}

// Today's consumption tax on a fee, in percent, for the editor's preview.
double TodaysConsumptionTax() {
    // The rate arrives as a mantissa and a power-of-ten exponent. For example, mantissa 100 with
    // exponent -1 gives 100 / 10 = 10 percent.
    const QDate today = QDate::currentDate();
    const DecimalRate rate = ConsumptionTaxRateOn({today.year(), today.month(), today.day()});
    double percent = static_cast<double>(rate.mantissa);
    for (int e = 0; e < rate.exponent; ++e) {
        percent *= 10;
    }
    // At most one of the two loops runs, depending on the exponent's sign.
    for (int e = 0; e > rate.exponent; --e) {
        percent /= 10;
    }
    return percent;
}

}  // namespace

FeePlanChooser::FeePlanChooser(QWidget* parent) : QWidget(parent) {
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("PlanChoice"));
    list_->setAccessibleName(QCoreApplication::translate("JournalWindow", "手数料プラン"));
    list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Sized for about 16 characters rather than for the longest plan name.
    list_->setMinimumContentsLength(16);
    edit_ = new QPushButton(QCoreApplication::translate("JournalWindow", "表を編集…"), this);
    edit_->setObjectName(QStringLiteral("EditPlan"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(list_, 1);
    row->addWidget(edit_);
    connect(edit_, &QPushButton::clicked, this, &FeePlanChooser::Edit);
    // Any index change emits planChanged, whether the user picked a plan or code set the index
    // outside Fill.
    connect(list_, &QComboBox::currentIndexChanged, this, &FeePlanChooser::planChanged);
    Fill();
}

void FeePlanChooser::Fill() {
    // On the first fill the list is empty, so the calculator's plan is the one to select; after
    // that the current pick is kept.
    const QString shown = list_->count() > 0 ? planText() : calculatorPlan_;
    // Keeps clear and addItem from emitting planChanged while the list is rebuilt.
    const QSignalBlocker block(list_);
    list_->clear();
    if (!calculatorPlan_.isEmpty()) {
        list_->addItem(QCoreApplication::translate("JournalWindow", "計算ページの手数料"),
                       calculatorPlan_);
    }
    for (const FeePlanExample& example : FeePlanExamples()) {
        list_->addItem(FeePlanName(example.name), Canonical(ToQString(example.text)));
    }
    if (!ownPlan_.isEmpty()) {
        list_->addItem(QCoreApplication::translate("JournalWindow", "独自の表: %1").arg(ownPlan_),
                       ownPlan_);
    }
    list_->addItem(QCoreApplication::translate("JournalWindow", "なし（手数料を記録しない）"),
                   QString());
    // A shown plan that is no longer in the list falls back to the first entry.
    const int at = list_->findData(Canonical(shown));
    list_->setCurrentIndex(at >= 0 ? at : 0);
}

QString FeePlanChooser::planText() const {
    return list_->currentData().toString();
}

void FeePlanChooser::SetPlanText(const QString& text) {
    const QString plan = Canonical(text);
    // Only a plan that matches no entry becomes the own table, replacing any earlier one.
    if (list_->findData(plan) < 0) {
        ownPlan_ = plan;
    }
    Fill();
    // Fill reselected the previous pick; this selects the given plan instead, or index 0 if it is
    // absent.
    list_->setCurrentIndex(std::max(0, list_->findData(plan)));
}

void FeePlanChooser::SetCalculatorPlan(const QString& text) {
    calculatorPlan_ = Canonical(text);
    Fill();
}

void FeePlanChooser::Edit() {
    // The journal charges by today's rules at the consumption tax of each trade's date.
    auto* editor =
        new FeeTableEditor(QCoreApplication::translate("JournalWindow", "口座の手数料表"),
                           planText(), TaxRules::Of2014, TodaysConsumptionTax(), window());
    // Deleted once closed, so each Edit makes a fresh editor.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(editor, &QDialog::finished, this, [this, editor](int result) {
        // The dialog result and acceptable() must both hold before the table is taken.
        if (result == QDialog::Accepted && editor->acceptable()) {
            SetPlanText(editor->tableText());
            emit planChanged();
        }
    });
    // open() returns at once; the result arrives later through finished.
    editor->open();
}

}  // namespace tesuro
