/*
 * Provides the form for one journal record, with its account list supplied by SetAccounts. Draft
 * reads the widgets into an EntryDraft and throws Error for a missing account or a number that is
 * not whole. On every change, ShowFilledIn passes the draft through CompleteEntry and shows the
 * settlement date with the fee and tax, or the error's message. Edit loads a record and sets
 * editing_, which turns the add button into a change button and makes submitting emit
 * replaceRequested instead of addRequested. The form never writes to the journal itself.
 */
#include "main/journal_entry_form.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "calculator/error_message.h"
#include "engine/error.h"
#include "engine/number_text.h"
#include "journal/entry_defaults.h"
#include "main/grouped_numbers.h"
#include "main/journal_tables.h"
#include "main/text_conversion.h"
#include "main/translations.h"

namespace tesuro {
namespace {

QLineEdit* FieldEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A whole number of a field; nothing when it is blank. A typed field drops every blank Qt
// knows around the number (the ideographic space too) and takes a "+" before its digits.
std::optional<std::int64_t> WholeNumber(const QLineEdit& edit, const QString& field) {
    QString text = edit.text().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // Only a "+" directly before a digit is dropped: "+12" becomes "12", while "+" alone or "+-3"
    // go to WholeNumberOf as typed.
    if (text.size() > 1 && text[0] == QLatin1Char('+') && text[1] >= QLatin1Char('0') &&
        text[1] <= QLatin1Char('9')) {
        text.remove(0, 1);
    }
    // A blank field has already returned, so from here a nullopt means text that is not a whole
    // number, and it becomes an Error naming the field.
    const std::optional<std::int64_t> value = WholeNumberOf(ToString(text));
    if (!value) {
        throw Error(
            ToString(QCoreApplication::translate("JournalWindow", "%1 は整数で入力してください")
                         .arg(field)));
    }
    return value;
}

}  // namespace

JournalEntryForm::JournalEntryForm(QWidget* parent) : QWidget(parent) {
    account_ = new QComboBox(this);
    account_->setObjectName(QStringLiteral("EntryAccount"));
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("EntryKind"));
    for (const EntryKind kind : {EntryKind::kBuy, EntryKind::kSell, EntryKind::kDividend}) {
        kind_->addItem(EntryKindText(kind), int(kind));
    }
    // A new form starts on today's date, shown as year-month-day.
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("EntryDate"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    code_ = FieldEdit("EntryCode", this);
    name_ = FieldEdit("EntryName", this);
    shares_ = FieldEdit("EntryShares", this);
    price_ = FieldEdit("EntryPrice", this);
    fee_ = FieldEdit("EntryFee", this);
    feeTax_ = FieldEdit("EntryFeeTax", this);
    fee_->setPlaceholderText(QCoreApplication::translate("JournalWindow", "口座の手数料体系"));
    feeTax_->setPlaceholderText(QCoreApplication::translate("JournalWindow", "口座の手数料体系"));
    add_ = new QPushButton(QCoreApplication::translate("JournalWindow", "追加"), this);
    add_->setObjectName(QStringLiteral("AddEntry"));
    cancelEdit_ =
        new QPushButton(QCoreApplication::translate("JournalWindow", "編集をやめる"), this);
    cancelEdit_->setObjectName(QStringLiteral("CancelEdit"));
    filledIn_ = new QLabel(this);
    filledIn_->setObjectName(QStringLiteral("EntryFilledIn"));

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Each field puts its label in an even column and its widget in the odd column after it, so
    // field(0, 4, ...) fills columns 8 and 9. Row 1 has four fields in columns 0 to 7, the add
    // button sits at column 9, and the filled-in line spans columns 0 to 9 of row 2.
    const auto field = [&](int row, int column, const char* label, QWidget* widget) {
        grid->addWidget(new QLabel(QCoreApplication::translate("JournalWindow", label), this), row,
                        column * 2);
        grid->addWidget(widget, row, column * 2 + 1);
    };
    // QT_TRANSLATE_NOOP only marks each label for extraction; the lambda translates it when the
    // label is made.
    field(0, 0, QT_TRANSLATE_NOOP("JournalWindow", "口座"), account_);
    field(0, 1, QT_TRANSLATE_NOOP("JournalWindow", "種類"), kind_);
    field(0, 2, QT_TRANSLATE_NOOP("JournalWindow", "約定日"), date_);
    field(0, 3, QT_TRANSLATE_NOOP("JournalWindow", "コード"), code_);
    field(0, 4, QT_TRANSLATE_NOOP("JournalWindow", "銘柄"), name_);
    field(1, 0, QT_TRANSLATE_NOOP("JournalWindow", "株数"), shares_);
    field(1, 1, QT_TRANSLATE_NOOP("JournalWindow", "単価・金額"), price_);
    field(1, 2, QT_TRANSLATE_NOOP("JournalWindow", "手数料"), fee_);
    field(1, 3, QT_TRANSLATE_NOOP("JournalWindow", "消費税"), feeTax_);
    grid->addWidget(add_, 1, 9);
    grid->addWidget(cancelEdit_, 0, 10);
    grid->addWidget(filledIn_, 2, 0, 1, 10);

    // The button and Return in every line edit share this one path, which adds or replaces
    // depending on editing_.
    const auto submit = [this] {
        if (editing_) {
            emit replaceRequested();
        } else {
            emit addRequested();
        }
    };
    connect(add_, &QPushButton::clicked, this, submit);
    connect(cancelEdit_, &QPushButton::clicked, this, &JournalEntryForm::EndEdit);
    for (QLineEdit* edit : {code_, name_, shares_, price_, fee_, feeTax_}) {
        connect(edit, &QLineEdit::textChanged, this, &JournalEntryForm::ShowFilledIn);
        connect(edit, &QLineEdit::returnPressed, this, submit);
    }
    connect(account_, &QComboBox::currentIndexChanged, this, &JournalEntryForm::ShowFilledIn);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] {
        // A dividend has no share count, and Draft ignores the shares field for one.
        shares_->setEnabled(EntryKind(kind_->currentData().toInt()) != EntryKind::kDividend);
        ShowFilledIn();
    });
    connect(date_, &QDateEdit::dateChanged, this, &JournalEntryForm::ShowFilledIn);
    ShowMode();
    ShowFilledIn();
}

bool JournalEntryForm::Edit(const Entry& entry, const std::string& account) {
    // Returns false and changes nothing when the record's kind or account is missing from the
    // choices, for example an account not yet passed to SetAccounts.
    const int kind = kind_->findData(int(entry.kind));
    const int accountIndex = account_->findText(ToQString(account));
    if (kind < 0 || accountIndex < 0) {
        return false;
    }
    editing_.reset();  // the fields' signals below show what is filled in as for a new entry
    account_->setCurrentIndex(accountIndex);
    kind_->setCurrentIndex(kind);
    date_->setDate(QDate(entry.date.year, entry.date.month, entry.date.day));
    code_->setText(ToQString(entry.code));
    name_->setText(ToQString(entry.name));
    if (entry.kind == EntryKind::kDividend) {
        shares_->clear();
        // A dividend's amount goes into the price field, which Draft reads back as the amount for
        // a dividend.
        price_->setText(QString::number(entry.amount));
        fee_->clear();
        feeTax_->clear();
    } else {
        shares_->setText(QString::number(entry.shares));
        price_->setText(ToQString(MoneyToText(entry.price)));
        // A fee the plan charged stays the plan's: the edit charges it again.
        fee_->setText(entry.charged ? QString() : QString::number(entry.fee));
        feeTax_->setText(entry.charged ? QString() : QString::number(entry.feeTax));
    }
    editing_ = entry;
    ShowMode();
    ShowFilledIn();
    return true;
}

std::optional<std::int64_t> JournalEntryForm::editing() const {
    // Only the id is exposed, which tells the caller which record a replacement is for.
    return editing_ ? std::optional(editing_->id) : std::nullopt;
}

void JournalEntryForm::EndEdit() {
    // Reset before ClearFields, so the drafts computed from the clearing signals no longer carry
    // the old record's memo and dates.
    editing_.reset();
    ClearFields();
    ShowMode();
}

void JournalEntryForm::ShowMode() {
    add_->setText(editing_ ? QCoreApplication::translate("JournalWindow", "変更")
                           : QCoreApplication::translate("JournalWindow", "追加"));
    cancelEdit_->setVisible(editing_.has_value());
}

void JournalEntryForm::SetAccounts(const std::vector<Account>& accounts) {
    const QString chosen = account_->currentText();
    accounts_ = accounts;
    // Blocking signals keeps ShowFilledIn from running against a half-built list; it runs once at
    // the end. The chosen account is kept by its name, and index 0 is used when that name is gone.
    // With no accounts, adding is disabled.
    account_->blockSignals(true);
    account_->clear();
    for (const Account& a : accounts_) {
        account_->addItem(ToQString(a.name));
    }
    const int again = account_->findText(chosen);
    account_->setCurrentIndex(again >= 0 ? again : 0);
    account_->blockSignals(false);
    add_->setEnabled(!accounts_.empty());
    ShowFilledIn();
}

const Account* JournalEntryForm::ChosenAccount() const {
    const int index = account_->currentIndex();
    // An empty choice (index -1) gives nullptr, as does any index past the list.
    return index >= 0 && index < int(accounts_.size()) ? &accounts_[std::size_t(index)] : nullptr;
}

EntryDraft JournalEntryForm::Draft() const {
    // Throws rather than returning a partial draft; ShowFilledIn catches this error and shows its
    // message.
    const Account* account = ChosenAccount();
    if (account == nullptr) {
        throw Error(ToString(QCoreApplication::translate(
            "JournalWindow", "口座がありません（下の「口座を追加」で作ってください）")));
    }
    EntryDraft d;
    d.account = account->name;
    d.kind = EntryKind(kind_->currentData().toInt());
    const QDate date = date_->date();
    d.date = Date{date.year(), date.month(), date.day()};
    d.code = ToString(code_->text().trimmed());
    d.name = ToString(name_->text().trimmed());
    const QString priceText = price_->text().trimmed();
    if (d.kind == EntryKind::kDividend) {
        d.amount =
            WholeNumber(*price_, QCoreApplication::translate("JournalWindow", "金額")).value_or(0);
    } else {
        d.shares =
            WholeNumber(*shares_, QCoreApplication::translate("JournalWindow", "株数")).value_or(0);
        // A blank price is never passed to MoneyFromText and leaves d.price as EntryDraft sets it.
        if (!priceText.isEmpty()) {
            d.price = MoneyFromText(ToString(priceText));
        }
        d.fee = WholeNumber(*fee_, QCoreApplication::translate("JournalWindow", "手数料"));
        d.feeTax = WholeNumber(*feeTax_, QCoreApplication::translate("JournalWindow", "消費税"));
    }
    // An edit keeps the values the form has no field for. The memo is always kept. The settlement
    // date is kept only while the kind and date are unchanged, and the two dividend taxes only
    // when the amount is unchanged too. Moving a buy to another day therefore drops its stored
    // settlement date.
    if (editing_) {
        d.memo = editing_->memo;
        if (d.kind == editing_->kind && d.date == editing_->date) {
            d.settle = editing_->settle;  // a broker's settlement date stays as it was
            if (d.kind == EntryKind::kDividend && d.amount == editing_->amount) {
                d.national = editing_->national;
                d.local = editing_->local;
            }
        }
    }
    return d;
}

void JournalEntryForm::ClearFields() {
    for (QLineEdit* edit : {code_, name_, shares_, price_, fee_, feeTax_}) {
        edit->clear();
    }
}

// What the journal fills in, or why the entry cannot be one yet.
void JournalEntryForm::ShowFilledIn() {
    // Without an account the line stays empty instead of showing Draft's no-account error.
    const Account* account = ChosenAccount();
    if (account == nullptr) {
        filledIn_->clear();
        return;
    }
    try {
        // This runs on each keystroke, so half-typed input shows the error's message, in the
        // language in use, instead of a dialog.
        const Entry e = CompleteEntry(Draft(), *account);
        if (e.kind == EntryKind::kDividend) {
            filledIn_->setText(QCoreApplication::translate("JournalWindow",
                                                           "支払日 %1・所得税 %2 円・住民税 %3 円")
                                   .arg(ToQString(DateText(e.settle)))
                                   .arg(GroupedWhole(e.national), GroupedWhole(e.local)));
        } else {
            filledIn_->setText(QCoreApplication::translate("JournalWindow",
                                                           "受渡日 %1・手数料 %2 円・消費税 %3 円")
                                   .arg(ToQString(DateText(e.settle)))
                                   .arg(GroupedWhole(e.fee), GroupedWhole(e.feeTax)));
        }
    } catch (const std::exception& error) {
        filledIn_->setText(ToQString(MessageIn(error, LanguageInUse())));
    }
}

}  // namespace tesuro
