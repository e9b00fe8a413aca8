/*
 * Builds the sale planning panel. SetPosition chooses the account, code and held shares. Plan
 * reads the shares, a target rate or yen amount, the trade date and the tick grid into a
 * SalePlanQuery, runs PlanSale over the store's entries, and shows the price reaching the target
 * and the break-even price. Input and planning errors are shown in the result label, not in a
 * dialog. Until a position is set, the plan button is disabled and Plan does nothing.
 */
#include "main/journal_sale_plan.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calculator/error_message.h"
#include "engine/error.h"
#include "engine/number_text.h"
#include "journal/sale_plan.h"
#include "main/grouped_numbers.h"
#include "main/journal_store.h"
#include "main/text_conversion.h"
#include "main/translations.h"

namespace tesuro {
namespace {

QString Yen(std::int64_t yen) {
    return GroupedWhole(yen);
}

QString FiguresText(const PlannedSaleFigures& f) {
    // A negative total is a refund, and the figures are negated so they show as positive: a total
    // of -1500, with national -1200 and local -300, reads as a refund of 1500 yen, 1200 and 300.
    const QString tax =
        f.tax.Total() >= 0 ? QCoreApplication::translate(
                                 "JournalWindow", "この売却の税 %1 円（所得税 %2・住民税 %3）")
                                 .arg(Yen(f.tax.Total()), Yen(f.tax.national), Yen(f.tax.local))
                           : QCoreApplication::translate(
                                 "JournalWindow", "この売却で還付 %1 円（所得税 %2・住民税 %3）")
                                 .arg(Yen(-f.tax.Total()), Yen(-f.tax.national), Yen(-f.tax.local));
    return QCoreApplication::translate(
               "JournalWindow",
               "売却単価 %1 円・受渡代金 %2 円・取得費 %3 円・損益 %4 円\n%5・税引後 %6 円")
        .arg(GroupedYen(f.price), Yen(f.proceeds), Yen(f.cost), Yen(f.gain), tax, Yen(f.netGain));
}

}  // namespace

SalePlanPanel::SalePlanPanel(const JournalStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("PlanPosition"));
    shares_ = new QLineEdit(this);
    shares_->setObjectName(QStringLiteral("PlanShares"));
    targetKind_ = new QComboBox(this);
    targetKind_->setObjectName(QStringLiteral("PlanTargetKind"));
    // Index 0 means a percentage rate and index 1 a yen amount; Plan tells them apart by index.
    targetKind_->addItem(QCoreApplication::translate("JournalWindow", "利益率 %"));
    targetKind_->addItem(QCoreApplication::translate("JournalWindow", "利益額 円"));
    target_ = new QLineEdit(this);
    target_->setObjectName(QStringLiteral("PlanTarget"));
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("PlanDate"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    grid_ = new QComboBox(this);
    grid_->setObjectName(QStringLiteral("PlanGrid"));
    // Each grid item carries its TickGrid as int data, which Plan turns back into the enum.
    grid_->addItem(QCoreApplication::translate("JournalWindow", "呼値 標準"),
                   int(TickGrid::Standard));
    grid_->addItem(QCoreApplication::translate("JournalWindow", "呼値 TOPIX500"),
                   int(TickGrid::Topix500));
    grid_->addItem(QCoreApplication::translate("JournalWindow", "1 円刻み"), int(TickGrid::OneYen));
    plan_ = new QPushButton(QCoreApplication::translate("JournalWindow", "売却を計画"), this);
    plan_->setObjectName(QStringLiteral("PlanSale"));
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("PlanResult"));
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* row = new QHBoxLayout;
    row->addWidget(position_);
    row->addWidget(new QLabel(QCoreApplication::translate("JournalWindow", "株数"), this));
    row->addWidget(shares_);
    row->addWidget(targetKind_);
    row->addWidget(target_);
    row->addWidget(new QLabel(QCoreApplication::translate("JournalWindow", "約定日"), this));
    row->addWidget(date_);
    row->addWidget(grid_);
    row->addWidget(plan_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(result_);

    connect(plan_, &QPushButton::clicked, this, &SalePlanPanel::Plan);
    connect(target_, &QLineEdit::returnPressed, this, &SalePlanPanel::Plan);
    // The panel starts with no position, so the button is disabled and the label asks for a
    // holding.
    SetPosition(std::nullopt, {}, 0);
}

void SalePlanPanel::SetPosition(std::optional<Account> account, const std::string& code,
                                std::int64_t shares) {
    account_ = std::move(account);
    code_ = code;
    position_->setText(account_
                           ? ToQString(account_->name + " " + code_)
                           : QCoreApplication::translate("JournalWindow", "保有を選んでください"));
    // The shares field starts at everything held; with no account it is left empty.
    shares_->setText(account_ ? QString::number(shares) : QString());
    plan_->setEnabled(account_.has_value());
    // The old result is cleared so that a plan for the previous position is not shown against the
    // new one.
    result_->clear();
}

void SalePlanPanel::Plan() {
    if (!account_) {
        return;
    }
    try {
        SalePlanQuery query;
        query.account = *account_;
        query.code = code_;
        bool ok = false;
        // toLongLong accepts only a whole number after trimming: "100" reads, but "100.5" and
        // "1,000" do not.
        query.shares = shares_->text().trimmed().toLongLong(&ok);
        if (!ok) {
            throw Error(ToString(
                QCoreApplication::translate("JournalWindow", "株数は整数で入力してください")));
        }
        const std::string target = ToString(target_->text().trimmed());
        if (targetKind_->currentIndex() == 0) {
            // A rate goes through RateFromText and then DecimalRateOf; anything they throw lands
            // in the catch below.
            query.target = DecimalRateOf(RateFromText(target));
        } else {
            // The amount must be whole yen, so a fraction or a grouping comma fails.
            const qlonglong amount = target_->text().trimmed().toLongLong(&ok);
            if (!ok) {
                throw Error(ToString(QCoreApplication::translate(
                    "JournalWindow", "利益額は円の整数で入力してください")));
            }
            query.target = std::int64_t(amount);
        }
        const QDate date = date_->date();
        query.date = Date{date.year(), date.month(), date.day()};
        query.grid = TickGrid(grid_->currentData().toInt());
        // PlanSale is given all of the store's entries together with the query.
        const PlannedSale plan = PlanSale(store_.contents().entries, query);
        // Either result may be absent; no price reaching the target, and no break-even price, each
        // get their own line.
        QString text = plan.atTarget ? FiguresText(*plan.atTarget)
                                     : QCoreApplication::translate(
                                           "JournalWindow", "目標に届く売却単価はありません");
        text += QLatin1Char('\n');
        text += plan.breakEven
                    ? QCoreApplication::translate("JournalWindow", "損益分岐点 %1 円")
                          .arg(GroupedYen(plan.breakEven->price))
                    : QCoreApplication::translate("JournalWindow", "損益分岐点はありません");
        result_->setText(text);
    } catch (const std::exception& e) {
        result_->setText(ToQString(MessageIn(e, LanguageInUse())));
    }
}

}  // namespace tesuro
