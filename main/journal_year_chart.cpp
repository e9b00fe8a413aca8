/*
 * Builds the journal's yen charts. YearChart shows each month's realized net as a bar and the tax
 * withheld so far as a line. ShowAsYenChart is the setup the journal's charts share: it moves the
 * given series onto a new chart with a bottom category axis, a left yen axis, Japanese digit
 * grouping and a bottom legend, then hands that chart to the view. FollowPalette picks the light
 * or dark chart theme from the lightness of the view's window colour, and each chart calls it
 * again on every palette change.
 */
#include "main/journal_year_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QEvent>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>
#include <algorithm>

namespace tesuro {

YearChart::YearChart(QWidget* parent)
    : QChartView(parent),
      nets_(new QBarSet(QCoreApplication::translate("JournalWindow", "月の損益"))),
      taxes_(new QLineSeries) {
    setObjectName(QStringLiteral("YearChart"));
    setRenderHint(QPainter::Antialiasing);
    auto* chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* bars = new QBarSeries;
    bars->append(nets_);
    taxes_->setName(QCoreApplication::translate("JournalWindow", "源泉徴収の累計"));
    chart->addSeries(bars);
    chart->addSeries(taxes_);
    auto* months = new QBarCategoryAxis;
    for (int month = 1; month <= 12; ++month) {
        months->append(QCoreApplication::translate("JournalWindow", "%1月").arg(month));
    }
    // This QValueAxis is the one Show later finds as the chart's first vertical axis and rescales.
    ShowAsYenChart(*this, {bars, taxes_}, months, new QValueAxis);
}

void ShowAsYenChart(QChartView& view, const std::vector<QAbstractSeries*>& series,
                    QAbstractAxis* categories, QValueAxis* yen) {
    // The chart is taken from the first series, so the list must not be empty and every series
    // must already be added to that one chart.
    QChart* chart = series.front()->chart();
    yen->setLabelFormat(QStringLiteral("%.0f"));
    yen->setTitleText(QCoreApplication::translate("JournalWindow", "円"));
    // Grouped as the tables group theirs (GroupedWhole): "1,250,000".
    chart->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    chart->setLocalizeNumbers(true);
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(yen, Qt::AlignLeft);
    for (QAbstractSeries* s : series) {
        s->attachAxis(categories);
        s->attachAxis(yen);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The view gives up the empty chart it was made with, without deleting it.
    QChart* empty = view.chart();
    view.setChart(chart);
    delete empty;
    view.setMinimumHeight(220);
    FollowPalette(view);
}

void FollowPalette(QChartView& view) {
    // Lightness runs from 0 to 255. A window colour of lightness 32 counts as dark; one of 240
    // counts as light.
    const bool dark = view.palette().color(QPalette::Window).lightness() < 128;
    const QChart::ChartTheme theme = dark ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    // The theme is set only when it differs, so a palette change that keeps the same lightness
    // side leaves the chart alone.
    if (view.chart()->theme() != theme) {
        view.chart()->setTheme(theme);
    }
}

void YearChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        FollowPalette(*this);
    }
}

void YearChart::Show(const std::array<MonthFigures, 12>& months) {
    QList<qreal> nets;
    QList<QPointF> taxes;
    // Both bounds start at zero so the axis always includes zero: nets between 5,000 and 20,000
    // with no tax give a range of 0 to 20,000.
    double low = 0;
    double high = 0;
    for (std::size_t i = 0; i < months.size(); ++i) {
        const double net = double(months[i].net);
        const double tax = double(months[i].taxSoFar);
        nets << net;
        // x is the month index 0 to 11, which lines the points up with the twelve bar categories.
        taxes << QPointF(double(i), tax);
        low = std::min({low, net, tax});
        high = std::max({high, net, tax});
    }
    // The old values are removed first, so each call replaces the twelve bars instead of adding to
    // them.
    nets_->remove(0, nets_->count());
    nets_->append(nets);
    taxes_->replace(taxes);
    auto* yen = qobject_cast<QValueAxis*>(chart()->axes(Qt::Vertical).value(0));
    // A year of all zeros gives low = high = 0; widening it to 0..1 keeps the axis range from
    // being empty.
    if (high == low) {
        high = low + 1;
    }
    yen->setRange(low, high);
    yen->applyNiceNumbers();
}

}  // namespace tesuro
