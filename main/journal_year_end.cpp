/*
 * Builds the year-end page and the two-bar position charts. YearEndPage holds a sale date and a
 * tax year. Refresh reads the store's entries, accounts and prices on that date, has YearEndOf
 * plan the sale, and then fills the table model through FillYearEnd, sets the summary line and
 * passes the plan to YearEndChart. PositionBarChart is the base that both YearEndChart and
 * PositionsValueChart share: it sets its chart up through ShowAsYenChart, and ShowBars refills
 * both bar sets, the position names and the yen range. Table items keep their raw figures under
 * kSortRole, so the proxy sorts numbers by value and not by their grouped text.
 */
#include "main/journal_year_end.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardItem>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/year_end.h"
#include "journal/position_value.h"
#include "main/error_box.h"
#include "main/grouped_numbers.h"
#include "main/journal_store.h"
#include "main/journal_tables.h"
#include "main/journal_year_chart.h"
#include "main/text_conversion.h"

namespace tesuro {
namespace {

// The text is also stored under kSortRole because the page's proxy sorts by that role, so text
// columns sort by their text.
QStandardItem* TextItem(const QString& text) {
    auto* item = new QStandardItem(text);
    item->setData(text, kSortRole);
    item->setEditable(false);
    return item;
}

// An empty value shows as a blank cell but sorts as 0, so blank cells sort among the zeros.
QStandardItem* NumberItem(const std::optional<std::int64_t>& value) {
    auto* item = new QStandardItem(value ? GroupedWhole(*value) : QString());
    item->setData(qlonglong(value.value_or(0)), kSortRole);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setEditable(false);
    return item;
}

// What buying the shares back does, in one line.
QString BuyBackText(const BuyBack& b) {
    return QCoreApplication::translate("JournalWindow",
                                       "同日に買い戻すと損益 %1 円・平均取得単価 %2 円、%3 "
                                       "に買い戻すと損失は残り平均取得単価 "
                                       "%4 円")
        .arg(GroupedWhole(b.sameDayGain), GroupedWhole(b.sameDayUnitCost),
             ToQString(DateText(b.nextDay)), GroupedWhole(b.nextDayUnitCost));
}

void FillYearEnd(QStandardItemModel& model, const YearEnd& plan) {
    // clear() also drops the header items, which is why the labels are set again on every fill.
    model.clear();
    model.setHorizontalHeaderLabels({
        QCoreApplication::translate("JournalWindow", "口座"),
        QCoreApplication::translate("JournalWindow", "コード"),
        QCoreApplication::translate("JournalWindow", "株数"),
        QCoreApplication::translate("JournalWindow", "平均取得単価"),
        QCoreApplication::translate("JournalWindow", "単価"),
        QCoreApplication::translate("JournalWindow", "時価"),
        QCoreApplication::translate("JournalWindow", "評価損益"),
        QCoreApplication::translate("JournalWindow", "受渡日"),
        QCoreApplication::translate("JournalWindow", "損益"),
        QCoreApplication::translate("JournalWindow", "所得税"),
        QCoreApplication::translate("JournalWindow", "住民税"),
        QCoreApplication::translate("JournalWindow", "税引後"),
        QCoreApplication::translate("JournalWindow", "買い戻し"),
    });
    // There is one row per position, in plan order, and each cell is appended in the order of the
    // YearEndColumn enum, so the two must change together.
    for (const YearEndPosition& y : plan.positions) {
        QList<QStandardItem*> row{TextItem(ToQString(y.account.name)),
                                  TextItem(ToQString(y.position.code)),
                                  NumberItem(y.position.shares), NumberItem(y.position.unitCost)};
        // The cell shows the price through GroupedYen but sorts on the price's raw field.
        auto* price = new QStandardItem(y.price ? GroupedYen(y.price->price) : QString());
        price->setData(qlonglong(y.price ? y.price->price.raw : 0), kSortRole);
        price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        price->setEditable(false);
        row << price << NumberItem(y.marketValue) << NumberItem(y.unrealized);
        // A position without sale figures gets five blank cells, so every row keeps 13 columns and
        // the buy-back text always lands in the last one.
        if (y.sale) {
            row << TextItem(ToQString(DateText(y.settle))) << NumberItem(y.sale->gain)
                << NumberItem(y.sale->tax.national) << NumberItem(y.sale->tax.local)
                << NumberItem(y.sale->netGain);
        } else {
            row << TextItem(QString()) << NumberItem(std::nullopt) << NumberItem(std::nullopt)
                << NumberItem(std::nullopt) << NumberItem(std::nullopt);
        }
        row << TextItem(y.buyBack ? BuyBackText(*y.buyBack) : QString());
        model.appendRow(row);
    }
}

QString SummaryText(const YearEnd& plan) {
    QString text = QCoreApplication::translate("JournalWindow", "%1年の年内受渡最終日 %2")
                       .arg(plan.year)
                       .arg(ToQString(DateText(plan.lastTradeDate)));
    // The NISA allowance is added only when the plan has one; the date it names is the same last
    // trade date.
    if (plan.nisaLeft) {
        text +=
            QCoreApplication::translate("JournalWindow", "・NISA枠の残り %1 円（%2 の約定まで）")
                .arg(GroupedWhole(*plan.nisaLeft), ToQString(DateText(plan.lastTradeDate)));
    }
    return text;
}

}  // namespace

PositionBarChart::PositionBarChart(const QString& first, const QString& second, QWidget* parent)
    : QChartView(parent),
      first_(new QBarSet(first)),
      second_(new QBarSet(second)),
      positions_(new QBarCategoryAxis),
      yen_(new QValueAxis) {
    setRenderHint(QPainter::Antialiasing);
    auto* chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* bars = new QBarSeries;
    bars->append(first_);
    bars->append(second_);
    chart->addSeries(bars);
    // positions_ and yen_ stay as members so that ShowBars can rename the categories and rescale
    // the axis later.
    ShowAsYenChart(*this, {bars}, positions_, yen_);
}

void PositionBarChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        FollowPalette(*this);
    }
}

void PositionBarChart::ShowBars(const std::vector<Bar>& bars) {
    QStringList names;
    QList<qreal> firsts;
    QList<qreal> seconds;
    double low = 0;
    double high = 0;
    for (const Bar& bar : bars) {
        names << bar.name;
        firsts << bar.first;
        seconds << bar.second;
        // As in YearChart, both bounds start at zero so the yen range always includes zero.
        low = std::min({low, bar.first, bar.second});
        high = std::max({high, bar.first, bar.second});
    }
    first_->remove(0, first_->count());
    first_->append(firsts);
    second_->remove(0, second_->count());
    second_->append(seconds);
    // The category names are replaced along with the bars, so the n-th name stays under the n-th
    // pair of bars.
    positions_->clear();
    positions_->append(names);
    if (high == low) {
        high = low + 1;
    }
    yen_->setRange(low, high);
    yen_->applyNiceNumbers();
}

YearEndChart::YearEndChart(QWidget* parent)
    : PositionBarChart(QCoreApplication::translate("JournalWindow", "評価損益"),
                       QCoreApplication::translate("JournalWindow", "売却の税（負は還付）"),
                       parent) {
    setObjectName(QStringLiteral("YearEndChart"));
}

void YearEndChart::Show(const YearEnd& yearEnd) {
    // The priced positions by account, then code.
    std::vector<const YearEndPosition*> shown;
    // Only positions that have sale figures get bars, so the chart can have fewer positions than
    // the table.
    for (const YearEndPosition& y : yearEnd.positions) {
        if (y.sale) {
            shown.push_back(&y);
        }
    }
    // Positions are ordered by account id and not by account name; stable_sort keeps plan order
    // when the account and code are the same.
    std::stable_sort(shown.begin(), shown.end(), [](const auto* a, const auto* b) {
        return std::tie(a->account.id, a->position.code) <
               std::tie(b->account.id, b->position.code);
    });
    std::vector<Bar> bars;
    for (const YearEndPosition* y : shown) {
        bars.push_back(
            {QStringLiteral("%1\n%2").arg(ToQString(y->account.name), ToQString(y->position.code)),
             double(*y->unrealized), double(y->sale->tax.Total())});
    }
    ShowBars(bars);
}

PositionsValueChart::PositionsValueChart(QWidget* parent)
    : PositionBarChart(QCoreApplication::translate("JournalWindow", "取得費"),
                       QCoreApplication::translate("JournalWindow", "時価"), parent) {
    setObjectName(QStringLiteral("PositionsValueChart"));
}

void PositionsValueChart::Show(const std::vector<Position>& positions,
                               const std::map<std::string, IssuePrice>& prices,
                               const std::function<QString(std::int64_t)>& accountName) {
    // PositionsOf gives them by account and code.
    std::vector<Bar> bars;
    for (const Position& p : positions) {
        // Positions with no price among the prices are skipped, so bar i need not be position i.
        if (const std::optional<IssuePrice> price = PriceOf(p, prices)) {
            bars.push_back({QStringLiteral("%1\n%2").arg(accountName(p.account), ToQString(p.code)),
                            double(p.cost), double(MarketValueYen(p.shares, price->price))});
        }
    }
    ShowBars(bars);
}

YearEndPage::YearEndPage(JournalStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("YearEndPage"));
    // The page opens on today's date, and the tax year below starts as the current year.
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("YearEndDate"));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    year_ = new QSpinBox(this);
    year_->setObjectName(QStringLiteral("YearEndYear"));
    year_->setRange(1990, 9999);
    year_->setValue(QDate::currentDate().year());
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("YearEndSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* shown = new QSortFilterProxyModel(this);
    shown->setSourceModel(&model_);
    shown->setSortRole(kSortRole);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("YearEndView"));
    view_->setModel(shown);
    // An indicator of -1 leaves the table in model order until a header is clicked.
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view_->setSortingEnabled(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    chart_ = new YearEndChart(this);

    auto* choice = new QHBoxLayout;
    choice->addWidget(
        new QLabel(QCoreApplication::translate("JournalWindow", "売却の約定日"), this));
    choice->addWidget(date_);
    choice->addWidget(new QLabel(QCoreApplication::translate("JournalWindow", "税の年"), this));
    choice->addWidget(year_);
    choice->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(summary_);
    // The stretch factors 2 and 1 give the table two thirds of the spare height and the chart one
    // third.
    layout->addWidget(view_, 2);
    layout->addWidget(chart_, 1);

    // A date of another year asks about that year.
    connect(date_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        // When the year actually changes, valueChanged also runs Refresh; the explicit call covers
        // a date in the same year, for which the spin box emits nothing.
        year_->setValue(date.year());
        Refresh();
    });
    connect(year_, &QSpinBox::valueChanged, this, &YearEndPage::Refresh);
}

void YearEndPage::Refresh() {
    RunReportingErrors([&] {
        const JournalContents& contents = store_.contents();
        const Date date = DateOf(date_->date());
        // The prices are those on the chosen date, while the tax year comes from the spin box and
        // can differ from the date's year.
        const YearEnd plan = YearEndOf(contents.entries, contents.accounts, store_.PricesOn(date),
                                       year_->value(), date);
        FillYearEnd(model_, plan);
        summary_->setText(SummaryText(plan));
        chart_->Show(plan);
    });
    // The columns are fitted again after each fill so that they match the new text.
    view_->resizeColumnsToContents();
}

}  // namespace tesuro
