#include "main/rules_page.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "engine/error.h"
#include "engine/number_text.h"
#include "main/edit_limit.h"
#include "main/fee_table_editor.h"

namespace tesuro {
namespace {

// A bordered label, as the option page's.
QLabel* Bordered(QWidget* parent, const QString& text, const QRect& at) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(at);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QRadioButton* Radio(QWidget* parent, const QString& name, const QString& text, const QRect& at) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    radio->setGeometry(at);
    return radio;
}

QPushButton* Key(QWidget* parent, const char* name, const QString& text, const QRect& at) {
    auto* key = new QPushButton(text, parent);
    key->setObjectName(QString::fromLatin1(name));
    key->setGeometry(at);
    return key;
}

}  // namespace

QString RulesCredit(const TradingRules& rules) {
    if (rules.tax == TaxRules::Of2003) {
        return QStringLiteral("Tesuro — 手数料計算機");
    }
    return QStringLiteral("Tesuro — 2014年税制・消費税%1%")
        .arg(QString::fromStdString(RateToText(rules.consumptionTaxRate)));
}

RulesPage::RulesPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet3"));

    auto* tax = new QGroupBox(QStringLiteral("税制"), this);
    tax->setGeometry(8, 0, 225, 90);
    Radio(tax, QStringLiteral("TaxRules0"), QStringLiteral("2003年（既定）"), {16, 20, 200, 17})
        ->setChecked(true);
    Radio(tax, QStringLiteral("TaxRules1"), QStringLiteral("2014年〜（現行）"), {16, 40, 200, 17});
    QLabel* rateLabel = Bordered(tax, QStringLiteral("消費税率"), {16, 62, 70, 20});
    auto* rate = new QLineEdit(QStringLiteral("10"), tax);
    rate->setObjectName(QStringLiteral("ConsumptionTax"));
    rate->setGeometry(96, 62, 90, 20);
    rate->setAccessibleName(QStringLiteral("消費税率（％、2014年〜の税制で使う）"));
    rateLabel->setBuddy(rate);
    LimitToStorableBytes(rate);
    Bordered(tax, QStringLiteral("％"), {192, 62, 20, 20});

    auto* tick = new QGroupBox(QStringLiteral("呼値"), this);
    tick->setGeometry(8, 96, 225, 78);
    Radio(tick, QStringLiteral("TickGrid0"), QStringLiteral("1円刻み"), {16, 20, 200, 17})
        ->setChecked(true);
    Radio(tick, QStringLiteral("TickGrid1"), QStringLiteral("呼値（通常銘柄）"), {16, 38, 200, 17});
    Radio(tick, QStringLiteral("TickGrid2"), QStringLiteral("呼値（TOPIX500）"), {16, 56, 200, 17});

    AddSchedule(180, QStringLiteral("単位株式　手数料表"), "UnitBands");
    AddSchedule(268, QStringLiteral("ミニ株式　手数料表"), "MiniBands");

    apply_ = Key(this, "RulesApply", QStringLiteral("変更"), {8, 360, 65, 25});
    defaults_ = Key(this, "RulesDefaults", QStringLiteral("既定値"), {88, 360, 65, 25});
    save_ = Key(this, "RulesSave", QStringLiteral("保存"), {168, 360, 65, 25});
}

void RulesPage::AddSchedule(int top, const QString& title, const char* control) {
    const QString name = QString::fromLatin1(control);
    auto* box = new QGroupBox(title, this);
    box->setGeometry(8, top, 225, 84);
    QRadioButton* rates = Radio(box, name + QStringLiteral("Rates"), QStringLiteral("最低/率/最大"),
                                {16, 18, 100, 17});
    QRadioButton* table =
        Radio(box, name + QStringLiteral("Table"), QStringLiteral("手数料表"), {120, 18, 95, 17});
    rates->setChecked(true);
    auto* text = new QLineEdit(box);
    text->setObjectName(name);
    text->setGeometry(16, 40, 196, 20);
    text->setReadOnly(true);
    text->setPlaceholderText(QStringLiteral("表なし"));
    text->setAccessibleName(title);
    auto* edit = Key(box, (std::string(control) + "Edit").c_str(), QStringLiteral("表を編集…"),
                     {120, 62, 92, 20});
    edit->setAccessibleName(title + QStringLiteral("を編集"));

    // The choice follows the text: a table text means the table, none the three edits.
    connect(text, &QLineEdit::textChanged, this, [rates, table](const QString& now) {
        (now.isEmpty() ? rates : table)->setChecked(true);
    });
    connect(rates, &QRadioButton::clicked, text, &QLineEdit::clear);
    connect(table, &QRadioButton::clicked, this, [this, text] {
        if (text->text().isEmpty()) {
            OpenEditor(text);
        }
    });
    connect(edit, &QPushButton::clicked, this, [this, text] { OpenEditor(text); });
}

FeeTableEditor* RulesPage::OpenEditor(QLineEdit* bands) {
    const auto* today = findChild<QRadioButton*>(QStringLiteral("TaxRules1"));
    const auto* rateEdit = findChild<QLineEdit*>(QStringLiteral("ConsumptionTax"));
    std::optional<double> rate;
    try {
        rate = RateFromText(rateEdit->text().toStdString());
    } catch (const Error&) {
        rate.reset();  // the preview then names the rate as not a number
    }
    const TaxRules tax = today->isChecked() ? TaxRules::Of2014 : TaxRules::Of2003;
    const QString title = bands->accessibleName();
    auto* editor = new FeeTableEditor(title, bands->text(), tax, rate, window());
    editor->setAttribute(Qt::WA_DeleteOnClose);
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
    editor->open();
    return editor;
}

}  // namespace tesuro
