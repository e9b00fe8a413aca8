/*
 * Builds the rules page from its form and keeps each schedule's radio buttons in step with its
 * table text: an empty text checks the rates button, any other text checks the table button. The
 * table button with no text, or the edit key, opens a fee table editor whose accepted text is
 * written back. The rates button clears the text. The NISA fee box follows TaxRules1.
 */
#include "main/rules_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/error.h"
#include "engine/number_text.h"
#include "main/edit_limit.h"
#include "main/fee_table_editor.h"
#include "ui_rules_page.h"

namespace tesuro {

RulesPage::RulesPage(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::RulesPage>()) {
    ui_->setupUi(this);
    LimitToStorableBytes(ui_->ConsumptionTax);
    ConnectSchedule(ui_->UnitBandsRates, ui_->UnitBandsTable, ui_->UnitBands, ui_->UnitBandsEdit);
    ConnectSchedule(ui_->MiniBandsRates, ui_->MiniBandsTable, ui_->MiniBands, ui_->MiniBandsEdit);
    // NISA without commission is a rule of today's rules only.
    connect(ui_->TaxRules1, &QRadioButton::toggled, ui_->NisaFee, &QWidget::setEnabled);
    // toggled fires only on a change, so the state at construction is set here by hand.
    ui_->NisaFee->setEnabled(ui_->TaxRules1->isChecked());
}

RulesPage::~RulesPage() = default;

void RulesPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslateUi(this);
    }
    QWidget::changeEvent(event);
}

QPushButton* RulesPage::applyKey() const {
    return ui_->RulesApply;
}
QPushButton* RulesPage::defaultsKey() const {
    return ui_->RulesDefaults;
}
QPushButton* RulesPage::saveKey() const {
    return ui_->RulesSave;
}

void RulesPage::ConnectSchedule(QRadioButton* rates, QRadioButton* table, QLineEdit* bands,
                                QPushButton* edit) {
    // The choice follows the text: a table text means the table, none the three edits.
    connect(bands, &QLineEdit::textChanged, this, [rates, table](const QString& now) {
        (now.isEmpty() ? rates : table)->setChecked(true);
    });
    // Clearing also fires textChanged, which checks the rates button again, already checked by the
    // click.
    connect(rates, &QRadioButton::clicked, bands, &QLineEdit::clear);
    connect(table, &QRadioButton::clicked, this, [this, bands] {
        if (bands->text().isEmpty()) {
            OpenEditor(bands);
        }
    });
    connect(edit, &QPushButton::clicked, this, [this, bands] { OpenEditor(bands); });
}

FeeTableEditor* RulesPage::OpenEditor(QLineEdit* bands) {
    // Looked up by object name rather than through ui_, so these names must match the form's.
    const auto* today = findChild<QRadioButton*>(QStringLiteral("TaxRules1"));
    const auto* rateEdit = findChild<QLineEdit*>(QStringLiteral("ConsumptionTax"));
    std::optional<double> rate;
    // An unparsable rate text throws Error, and the editor gets no rate.
    try {
        rate = RateFromText(rateEdit->text().toStdString());
    } catch (const Error&) {
        rate.reset();  // the preview then names the rate as not a number
    }
    // The editor's preview follows the page's current choice of rules and rate, before any 変更.
    const TaxRules tax = today->isChecked() ? TaxRules::Of2014 : TaxRules::Of2003;
    const QString title = bands->accessibleName();
    auto* editor = new FeeTableEditor(title, bands->text(), tax, rate, window());
    // The editor frees itself once closed, so the returned pointer must not be kept past that.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // The rates button carries the edit's name plus "Rates", as UnitBands and UnitBandsRates;
    // another name finds nothing here.
    auto* rates = findChild<QRadioButton*>(bands->objectName() + QStringLiteral("Rates"));
    connect(editor, &QDialog::finished, this, [editor, bands, rates](int result) {
        if (result == QDialog::Accepted && editor->acceptable()) {
            bands->setText(editor->tableText());
        }
        // A table radio clicked with no table to show goes back to the three edits.
        if (bands->text().isEmpty()) {
            rates->setChecked(true);
        }
    });
    // open() returns at once with the editor window-modal; the result arrives only through
    // finished.
    editor->open();
    return editor;
}

}  // namespace tesuro
