/*
 * Draws the net gain chart. NetGainView builds a fresh QChart on each Show from the curves, target
 * lines, buy line and marks, then lays out its own titles and the marks' price labels whenever the
 * plot area changes. ChartPage keeps the latest request's title and data and draws them into its
 * small view and the larger window's view one turn of the event loop later. It renders a separate
 * large view for the clipboard image, the PNG and the SVG, and creates its small view only when
 * that is first asked for or shown.
 */
#include "main/chart_page.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/number_text.h"
#include "main/error_box.h"
#include "main/fitted_label.h"
#include "main/grouped_numbers.h"
#include "main/text_conversion.h"

namespace tesuro {
namespace {

// Divides in long double so the raw count keeps its precision before narrowing to the double the
// series take.
double Yen(Money m) {
    return static_cast<double>(static_cast<long double>(m.raw) / Money::kRawPerYen);
}

// One colour per curve, in the report's order; a schedule's two regimes in two shades.
const QColor kCurveColours[] = {QColor(0x1f, 0x5f, 0xbf), QColor(0x5f, 0xa8, 0xe8),
                                QColor(0xc0, 0x30, 0x20), QColor(0xf0, 0x90, 0x40)};

// Colours repeat by index modulo the table: a fifth curve takes the first colour.
QColor CurveColour(std::size_t curve) {
    return kCurveColours[curve % std::size(kCurveColours)];
}

// The document image: large enough to read when pasted, small enough to mail.
constexpr QSize kImageSize(800, 560);
// A key's bevel and margins around its caption.
constexpr int kKeyPadding = 10;
// The width of the chart page in the fixed window.
constexpr int kPageWidth = 244;

// Uses the exact MoneyToText figures, not the grouped ones the chart's labels show.
QString PointText(const NetGainCurve& curve, const CurvePoint& point) {
    return ChartPage::tr("%1 売却単価:%2 譲渡益:%3")
        .arg(ToQString(curve.Name()), ToQString(MoneyToText(point.price)),
             ToQString(MoneyToText(point.netGain)));
}

// The data point nearest a sale price; the curve has at least one.
const CurvePoint& NearestPoint(const NetGainCurve& curve, double yen) {
    // lower_bound needs the points in rising price; above is the first point at or over the price,
    // so a price below every point gets the first. Ties go to the higher point: with points at 100
    // and 110, 104 gives 100 but 105 gives 110. Hover checks that the curve has points before
    // calling.
    const auto above =
        std::lower_bound(curve.points.begin(), curve.points.end(), yen,
                         [](const CurvePoint& p, double price) { return Yen(p.price) < price; });
    if (above == curve.points.begin()) {
        return *above;
    }
    if (above == curve.points.end() || yen - Yen((above - 1)->price) < Yen(above->price) - yen) {
        return *(above - 1);
    }
    return *above;
}

// The axes must already be in the chart (SetRange adds them) for attachAxis; the chart takes
// ownership of the series. The markers of series kept out of the legend are hidden, not removed.
void Attach(QChart& chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y, bool inLegend) {
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setVisible(inLegend);
    }
}

// A two-point series, owned by the caller until Attach hands it to the chart.
QLineSeries* Line(const QString& name, QPointF from, QPointF to, const QPen& pen) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->append(from);
    line->append(to);
    line->setPen(pen);
    return line;
}

// A one-point scatter series at the point's price and net gain in yen.
QScatterSeries* Mark(const QString& name, const CurvePoint& point, const QColor& colour,
                     QScatterSeries::MarkerShape shape, qreal size) {
    auto* mark = new QScatterSeries;
    mark->setName(name);
    mark->setMarkerShape(shape);
    mark->setMarkerSize(size);
    mark->setColor(colour);
    mark->setBorderColor(Qt::black);
    mark->append(Yen(point.price), Yen(point.netGain));
    return mark;
}

// An axis over low to high on round numbers, about `ticks` of them, with as many decimals as
// the step between two needs: prices in tenths of a yen read 500.5 rather than twice 500.
void RoundAxis(QValueAxis& axis, double low, double high, int ticks) {
    axis.setTickCount(ticks);
    axis.setRange(low, high);
    // applyNiceNumbers may move both the ends and the tick count, so the step is read back from
    // the axis.
    axis.applyNiceNumbers();
    const double step = (axis.max() - axis.min()) / std::max(1, axis.tickCount() - 1);
    // Decimals enough for the step's first significant digit, at most 4: a step of 0.5 gives
    // -log10 = 0.30, so 1 decimal; a step of 0.01 gives 2. The epsilon keeps an exact power of ten
    // from rounding up to one decimal too many.
    const int decimals = step >= 1 || step <= 0
                             ? 0
                             : std::min(4, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

// The width of an axis's widest number: its lowest or its highest.
qreal WidestLabel(const QValueAxis& axis, const QLocale& locale, const QFontMetricsF& metrics) {
    // Reads N back from the "%.Nf" format that RoundAxis wrote; N is a single digit because
    // RoundAxis caps it at 4.
    const int decimals = axis.labelFormat().mid(2, 1).toInt();
    qreal widest = 0;
    for (const double value : {axis.min(), axis.max()}) {
        widest = std::max(widest, metrics.horizontalAdvance(locale.toString(value, 'f', decimals)));
    }
    return widest;
}

bool HasPoints(const NetGainChart& data) {
    return std::any_of(data.curves.begin(), data.curves.end(),
                       [](const NetGainCurve& curve) { return !curve.points.empty(); });
}

// The prices and net gains a chart spans, before the axes round them.
struct ChartRange {
    // The defaults span 0 to 1 both ways, the range of a chart with no points.
    double low = 0, high = 1, bottom = 0, top = 1;
};

// Every point, and every target at the lowest price; a range that is a single price or a
// single gain is widened to one yen.
ChartRange RangeOf(const NetGainChart& data) {
    ChartRange range;
    if (!HasPoints(data)) {
        return range;
    }
    bool any = false;
    // The first included point sets all four bounds, so the defaults never widen a real range.
    auto include = [&](double price, double gain) {
        if (!any) {
            range = {price, price, gain, gain};
            any = true;
        }
        range.low = std::min(range.low, price);
        range.high = std::max(range.high, price);
        range.bottom = std::min(range.bottom, gain);
        range.top = std::max(range.top, gain);
    };
    for (const NetGainCurve& curve : data.curves) {
        for (const CurvePoint& p : curve.points) {
            include(Yen(p.price), Yen(p.netGain));
        }
    }
    for (const NetGainCurve& curve : data.curves) {
        if (curve.target) {
            // Targets go in at the lowest price already found, so they stretch only the gain span.
            include(range.low, Yen(*curve.target));
        }
    }
    // Only a zero span grows: a single point at price 500 and gain 0 spans 500 to 501 and 0 to 1,
    // and a span that is already wider keeps its bounds through max.
    if (range.high == range.low || range.top == range.bottom) {
        range.high = std::max(range.high, range.low + 1);
        range.top = std::max(range.top, range.bottom + 1);
    }
    return range;
}

}  // namespace

NetGainView::NetGainView(bool large, QWidget* parent)
    : QWidget(parent),
      large_(large),
      view_(new QChartView(this)),
      legend_(new QLabel(this)),
      hover_(new FittedLabel(large ? 1 : 2, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(view_, 1);
    layout->addWidget(legend_);
    layout->addWidget(hover_);
    legend_->setTextFormat(Qt::RichText);
    // The small view shows its legend in this label; the large one uses the chart's own legend
    // (NewChart).
    legend_->setVisible(!large);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMouseTracking(true);
    hover_->setObjectName(QStringLiteral("ChartHover"));
    QFont hoverFont = hover_->font();
    hoverFont.setPixelSize(LabelPixels() + 1);
    hover_->setFont(hoverFont);
    // Starts with an empty chart, so chart() and the texts exist before the first real Show.
    Show(QString(), NetGainChart{});
}

QChart* NetGainView::chart() const {
    return view_->chart();
}

QString NetGainView::hoverText() const {
    return hover_->fullText();
}

void NetGainView::Show(const QString& title, const NetGainChart& data) {
    data_ = data;
    title_ = title;
    // The marks and text items belong to the chart being replaced, which is deleted below, so only
    // their pointers are dropped here.
    shownMarks_.clear();
    valueItems_.clear();
    gainTitle_ = emptyLine_ = titleItem_ = nullptr;
    QChart* chart = NewChart(title);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    // The axes are ranged before any series is added, so the target and buy lines can run between
    // the rounded ends and the marks can be checked against x's maximum.
    SetRange(*chart, *x, *y);
    AddCurves(*chart, x, y);
    AddTargetLines(*chart, x, y);
    AddMarks(*chart, x, y);
    ShowLegend();
    const QFont font = LabelFont(*chart);
    if (!title.isEmpty()) {
        titleItem_ = new QGraphicsSimpleTextItem(chart);
        titleItem_->setFont(chart->titleFont());
    }
    if (HasPoints(data_)) {
        gainTitle_ = new QGraphicsSimpleTextItem(ChartPage::tr("譲渡益"), chart);
        gainTitle_->setFont(font);
    } else {
        // No axes to read: one line says what draws a chart.
        x->setVisible(false);
        y->setVisible(false);
        emptyLine_ = new QGraphicsSimpleTextItem(
            data_.curves.empty() ? ChartPage::tr("目標の売却単価か譲渡益を計算すると描きます")
                                 : ChartPage::tr("この計算には描ける点がありません"),
            chart);
        emptyLine_->setFont(chart->titleFont());
    }
    // The texts are laid out again on every change of the plot area, such as a resize.
    connect(chart, &QChart::plotAreaChanged, this, [this] { LayOutTexts(); });
    QChart* old = view_->chart();
    view_->setChart(chart);
    // setChart releases the old chart without deleting it; deleting it also removes the text items
    // made for it.
    delete old;
    LayOutTexts();
    // The hover line shows the marks' key until a point is hovered, and stays empty without
    // curves.
    hover_->setFullText(data_.curves.empty() ? QString()
                                             : ChartPage::tr("● 売却単価　■ 損益分岐　- - 目標"));
}

QString NetGainView::shownTitle() const {
    return titleItem_ == nullptr ? QString() : titleItem_->text();
}

void NetGainView::LayOutTexts() {
    QChart& chart = *view_->chart();
    // A call that arrives while one is running returns at once.
    if (layingOut_) {
        return;
    }
    layingOut_ = true;
    const QRectF plot = chart.plotArea();
    const QFont font = LabelFont(chart);
    const QFontMetricsF metrics(font);

    // The price labels are rebuilt on each layout; the old ones are deleted here because they are
    // still the chart's children.
    for (QGraphicsSimpleTextItem* item : valueItems_) {
        delete item;
    }
    valueItems_.clear();
    shownValues_.clear();
    for (const ShownMark& mark : shownMarks_) {
        // Each mark's value is mapped to pixels through its own series; shownValues_ keeps
        // shownMarks_'s order, so the indices that PlaceMarkValues returns in marks serve both
        // lists.
        shownValues_.push_back(
            {chart.mapToPosition(mark.value, mark.series), mark.text, mark.above});
    }
    placedValues_ = PlaceMarkValues(
        shownValues_, plot,
        [&](const QString& text) {
            // Each label is measured at its text's width plus 2 and one line high; the last
            // argument is half the mark size, 5 or 3.5 pixels.
            return QSizeF(metrics.horizontalAdvance(text) + 2, metrics.height());
        },
        (large_ ? 10 : 7) / 2.0);
    for (const PlacedValue& value : placedValues_) {
        // In its curve's colour, darker to read on white; black for marks of several curves.
        QColor colour = shownMarks_[value.marks.front()].colour;
        // A label that stands for marks of different colours turns black.
        for (const std::size_t mark : value.marks) {
            if (shownMarks_[mark].colour != colour) {
                colour = Qt::black;
            }
        }
        auto* item = new QGraphicsSimpleTextItem(value.text, &chart);
        item->setFont(font);
        item->setBrush(colour == Qt::black ? colour : colour.darker(140));
        item->setPos(value.rect.topLeft() + QPointF(1, 0));
        // A z value of 100 lifts the labels above the drawn series.
        item->setZValue(100);
        valueItems_.push_back(item);
    }

    qreal titleClear = 0;  // the chart's title keeps right of this and as far from the right
    if (gainTitle_ != nullptr) {
        // Above the axis's top number, ending at the axis line.
        const QRectF box = gainTitle_->boundingRect();
        // It ends two pixels left of the plot, kept within the left margin, and sits half a line
        // above the plot's top so it clears the axis's top number.
        const qreal left = std::max<qreal>(chart.margins().left(), plot.left() - box.width() - 2);
        const qreal top = std::max(0.0, plot.top() - metrics.height() / 2 - box.height());
        gainTitle_->setPos(left, top);
        // The title must keep this far from both edges so that it stays centred.
        titleClear = left + box.width() + 4;
    }
    if (emptyLine_ != nullptr) {
        const QRectF box = emptyLine_->boundingRect();
        const QRectF inside = chart.rect();
        emptyLine_->setPos(std::max(0.0, inside.center().x() - box.width() / 2),
                           inside.center().y() - box.height() / 2);
    }
    if (titleItem_ != nullptr) {
        // Qt's own title keeps its row, unseen; this one is cut short clear of the gain's.
        const QFontMetricsF titleMetrics(chart.titleFont());
        // The title's room is the chart's width less titleClear on each side: a chart 244 wide
        // with titleClear 40 leaves 164, and a longer title is elided in the middle.
        const qreal room = std::max(0.0, chart.size().width() - 2 * titleClear);
        titleItem_->setText(titleMetrics.horizontalAdvance(title_) > room
                                ? titleMetrics.elidedText(title_, Qt::ElideMiddle, room)
                                : title_);
        titleItem_->setPos((chart.size().width() - titleItem_->boundingRect().width()) / 2,
                           chart.margins().top());
    }
    layingOut_ = false;
}

// The label size in pixels per view, 13 for the large one and 9 for the small; the titles use one
// pixel more.
int NetGainView::LabelPixels() const {
    return large_ ? 13 : 9;
}

// The title's font one pixel smaller: the legend's and the axes'.
QFont NetGainView::LabelFont(const QChart& chart) const {
    QFont font = chart.titleFont();
    font.setPixelSize(LabelPixels());
    return font;
}

QChart* NetGainView::NewChart(const QString& title) const {
    auto* chart = new QChart;
    QFont font = chart->titleFont();
    font.setPixelSize(LabelPixels() + 1);
    chart->setTitleFont(font);
    chart->setTitle(title);
    chart->setTitleBrush(Qt::transparent);  // drawn by LayOutTexts
    chart->legend()->setFont(LabelFont(*chart));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Qt's own legend shows only in the large view; the small one uses legend_.
    chart->legend()->setVisible(large_);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    return chart;
}

// The axes span every point and every target, on round numbers, grouped by thousands in the
// program's decimal separator; the sale prices get fewer numbers where wide ones would collide.
void NetGainView::SetRange(QChart& chart, QValueAxis& x, QValueAxis& y) const {
    const QFont font = LabelFont(chart);
    // Numbers follow ChartLocale, so the labels carry the program's decimal separator and
    // grouping.
    chart.setLocalizeNumbers(true);
    chart.setLocale(ChartLocale(DecimalSeparator()));
    for (QValueAxis* axis : {&x, &y}) {
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
    }
    // The gain's title stands above its axis (LayOutTexts): Qt would turn it sideways.
    x.setTitleText(ChartPage::tr("売却単価"));
    // The axes are added before any series, so the series can attach to them.
    chart.addAxis(&x, Qt::AlignBottom);
    chart.addAxis(&y, Qt::AlignLeft);
    const ChartRange range = RangeOf(data_);
    const int ticks = large_ ? 9 : 4;
    // y is rounded first because the width of its widest label decides the room left for x's
    // labels.
    RoundAxis(y, range.bottom, range.top, ticks);
    RoundAxis(x, range.low, range.high, ticks);
    const QFontMetricsF metrics(font);
    // Before the view is laid out its width is Qt's default: the width it will have then.
    const int viewWidth = width() > 150 ? width() : (large_ ? kImageSize.width() : kPageWidth);
    // Besides the y labels, 24 pixels go to margins, and 12 go between x labels: a page 244 wide
    // with y labels 30 wide leaves 190, and x labels 60 wide fit int(190/72) = 2, plus one makes
    // 3, so x is rounded again with 3 ticks instead of 4.
    const qreal plotWidth = viewWidth - WidestLabel(y, chart.locale(), metrics) - 24;
    const int fit =
        static_cast<int>(plotWidth / (WidestLabel(x, chart.locale(), metrics) + 12)) + 1;
    if (fit < x.tickCount()) {
        RoundAxis(x, range.low, range.high, std::max(2, fit));
    }
}

void NetGainView::AddCurves(QChart& chart, QValueAxis* x, QValueAxis* y) {
    for (std::size_t i = 0; i < data_.curves.size(); ++i) {
        const NetGainCurve& curve = data_.curves[i];
        auto* series = new QLineSeries;
        series->setName(ToQString(curve.Name()));
        series->setObjectName(QStringLiteral("curve"));
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(curve.points.size()));
        for (const CurvePoint& p : curve.points) {
            points.append({Yen(p.price), Yen(p.netGain)});
        }
        // replace loads all the points in one call.
        series->replace(points);
        series->setPen(QPen(CurveColour(i), large_ ? 2 : 1.5));
        Attach(chart, series, x, y, true);
        // Only curves with points answer hovering; i picks the curve in Hover.
        if (!curve.points.empty()) {
            connect(series, &QLineSeries::hovered, this,
                    [this, i](const QPointF& at, bool entered) { Hover(i, at, entered); });
        }
    }
}

// A dashed line across the chart at each distinct target, and a dotted one at the buy price.
void NetGainView::AddTargetLines(QChart& chart, QValueAxis* x, QValueAxis* y) const {
    const QPen dashed(Qt::darkGray, 1, Qt::DashLine);
    std::vector<Money> targets;
    for (const NetGainCurve& curve : data_.curves) {
        // Each target value is drawn once, named after the schedule of the first curve that has
        // it, and its line runs between the rounded x ends.
        if (curve.target &&
            std::find(targets.begin(), targets.end(), *curve.target) == targets.end()) {
            targets.push_back(*curve.target);
            auto* line =
                Line(ChartPage::tr("目標 %1").arg(ToQString(curve.schedule)),
                     {x->min(), Yen(*curve.target)}, {x->max(), Yen(*curve.target)}, dashed);
            line->setObjectName(QStringLiteral("target"));
            Attach(chart, line, x, y, false);
        }
    }
    // The buy price line spans the y axis and is drawn only when some curve has points.
    if (HasPoints(data_)) {
        auto* buy = Line(ChartPage::tr("購入単価"), {Yen(data_.buyPrice), y->min()},
                         {Yen(data_.buyPrice), y->max()}, QPen(Qt::gray, 1, Qt::DotLine));
        buy->setObjectName(QStringLiteral("buy"));
        Attach(chart, buy, x, y, false);
    }
}

// Each curve's found price (a circle) and break-even (a square), where they lie on the chart;
// hovering one names it.
void NetGainView::AddMarks(QChart& chart, QValueAxis* x, QValueAxis* y) {
    const qreal markSize = large_ ? 10 : 7;
    for (std::size_t i = 0; i < data_.curves.size(); ++i) {
        const NetGainCurve& curve = data_.curves[i];
        const std::pair<const std::optional<CurvePoint>*, const char*> marks[] = {
            {&curve.found, "found"}, {&curve.breakEven, "breakEven"}};
        for (const auto& [point, kind] : marks) {
            // Skipped: a missing point, a negative price, or a price past the x axis's end.
            if (!*point || (*point)->price.raw < 0 || Yen((*point)->price) > x->max()) {
                continue;
            }
            const bool found = point == &curve.found;
            auto* mark = Mark(
                ToQString(curve.Name()), **point, CurveColour(i),
                found ? QScatterSeries::MarkerShapeCircle : QScatterSeries::MarkerShapeRectangle,
                markSize);
            mark->setObjectName(QString::fromLatin1(kind));
            // shownMarks_ keeps each mark's chart value, its grouped price label, whether it is a
            // found price, and its colour, for LayOutTexts.
            shownMarks_.push_back({mark, QPointF(Yen((*point)->price), Yen((*point)->netGain)),
                                   GroupedYen((*point)->price), found, CurveColour(i)});
            const QString text = (found ? QStringLiteral("● ") : ChartPage::tr("■ 損益分岐 ")) +
                                 PointText(curve, **point);
            // Only entering a mark updates the hover line and the tooltip; leaving it keeps them.
            connect(mark, &QScatterSeries::hovered, this, [this, text](const QPointF&, bool in) {
                if (in) {
                    hover_->setFullText(text);
                    QToolTip::showText(QCursor::pos(), text, view_);
                }
            });
            Attach(chart, mark, x, y, false);
        }
    }
}

// The small view's legend: two names a row, each in its curve's colour; one a row when two
// names are wider than the page (long English ones).
void NetGainView::ShowLegend() {
    QStringList cells;
    for (std::size_t i = 0; i < data_.curves.size(); ++i) {
        cells << QStringLiteral("<td><span style=\"color:%1\">■</span> %2</td>")
                     .arg(CurveColour(i).name(), ToQString(data_.curves[i].Name()).toHtmlEscaped());
    }
    const auto table = [&cells](qsizetype perRow) {
        QString rows;
        for (qsizetype i = 0; i < cells.size(); i += perRow) {
            rows += QStringLiteral("<tr>") + cells.mid(i, perRow).join(QString()) +
                    QStringLiteral("</tr>");
        }
        return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">") + rows +
               QStringLiteral("</table>");
    };
    // The two-a-row table is laid out off screen, in the label's font with no margin, to compare
    // its width with the page's.
    QTextDocument twoARow;
    twoARow.setDefaultFont(legend_->font());
    twoARow.setDocumentMargin(0);
    twoARow.setHtml(table(2));
    legend_->setText(table(twoARow.idealWidth() > kPageWidth ? 1 : 2));
}

void NetGainView::Hover(std::size_t curve, const QPointF& at, bool entered) {
    // Leaving, an unknown index, or a curve without points does nothing.
    if (!entered || curve >= data_.curves.size() || data_.curves[curve].points.empty()) {
        return;
    }
    const NetGainCurve& c = data_.curves[curve];
    // The point is chosen by the hovered price (x) alone.
    const QString text = PointText(c, NearestPoint(c, at.x()));
    hover_->setFullText(text);
    QToolTip::showText(QCursor::pos(), text, view_);
}

ChartPage::ChartPage(QWidget* parent)
    : QWidget(parent),
      layout_(new QVBoxLayout(this)),
      copy_(new QPushButton(this)),
      png_(new QPushButton(this)),
      svg_(new QPushButton(this)),
      larger_(new QPushButton(this)) {
    setObjectName(QStringLiteral("TabSheet4"));
    copy_->setObjectName(QStringLiteral("ChartCopy"));
    png_->setObjectName(QStringLiteral("ChartPng"));
    svg_->setObjectName(QStringLiteral("ChartSvg"));
    larger_->setObjectName(QStringLiteral("ChartLarger"));
    ShowTexts();
    layout_->setContentsMargins(0, 0, 0, 4);
    auto* keys = new QHBoxLayout;
    keys->setSpacing(2);
    for (QPushButton* key : {copy_, png_, svg_, larger_}) {
        // The keys stay disabled until the first Show gives them a chart to copy or save.
        key->setEnabled(false);
        keys->addWidget(key);
    }
    layout_->addLayout(keys);
    connect(copy_, &QPushButton::clicked, this, [this] { CopyImage(); });
    connect(png_, &QPushButton::clicked, this,
            [this] { SaveAs(QStringLiteral("PNG (*.png)"), QStringLiteral("png"), false); });
    connect(svg_, &QPushButton::clicked, this,
            [this] { SaveAs(QStringLiteral("SVG (*.svg)"), QStringLiteral("svg"), true); });
    connect(larger_, &QPushButton::clicked, this, [this] { OpenLarger(); });
}

void ChartPage::ShowTexts() {
    copy_->setText(tr("コピー"));
    png_->setText(tr("PNG保存"));
    svg_->setText(tr("SVG保存"));
    larger_->setText(tr("拡大"));
    // Each key keeps room for its caption when the page's width is shared out.
    for (QPushButton* key : {copy_, png_, svg_, larger_}) {
        // Each key's minimum is its caption's width plus kKeyPadding, set again on every language
        // change.
        key->setMinimumWidth(key->fontMetrics().horizontalAdvance(key->text()) + kKeyPadding);
    }
}

// The keys' captions, and the views drawn again with the axes' and the marks' names.
void ChartPage::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ShowTexts();
        // A language change redraws only the views that exist, and at once rather than on the
        // timer.
        viewsBehind_ = view_ != nullptr || largerView_ != nullptr;
        UpdateViews();
    }
    QWidget::changeEvent(event);
}

NetGainView* ChartPage::chartView() const {
    // Flushes any pending redraw before handing out the view.
    UpdateViews();
    if (view_ == nullptr) {
        // Created on first request, even through this const accessor, as the page's top widget
        // above the keys; a view made after a Show draws the stored chart here, because the flush
        // above has already cleared the pending flag.
        view_ = new NetGainView(false, const_cast<ChartPage*>(this));
        layout_->insertWidget(0, view_, 1);
        if (!title_.isEmpty()) {
            view_->Show(title_, data_);
        }
    }
    return view_;
}

NetGainView* ChartPage::largerView() const {
    UpdateViews();
    return largerView_;
}

void ChartPage::showEvent(QShowEvent* event) {
    chartView();
    QWidget::showEvent(event);
    // wanted is emitted after the base class has handled the show.
    emit wanted();
}

bool ChartPage::InSight() const {
    // True while either the page or the larger window is visible.
    return isVisible() || (largerWindow_ != nullptr && largerWindow_->isVisible());
}

QChart* ChartPage::chart() const {
    return chartView()->chart();
}

void ChartPage::Show(const Request& request, const NetGainChart& chart) {
    title_ = ToQString(RequestText(request));
    data_ = chart;
    for (QPushButton* key : {copy_, png_, svg_, larger_}) {
        key->setEnabled(true);
    }
    // Drawing a chart takes many times longer than painting a report: the views follow in the
    // next turn of the event loop, after the window has painted the answer.
    if (!viewsBehind_) {
        // A second Show before the timer fires only replaces title_ and data_; the single pending
        // draw shows the latest of them.
        viewsBehind_ = true;
        QTimer::singleShot(0, this, [this] { UpdateViews(); });
    }
}

void ChartPage::UpdateViews() const {
    if (!viewsBehind_) {
        return;
    }
    // Cleared first, so later calls do nothing until the next Show or language change.
    viewsBehind_ = false;
    for (NetGainView* view : {view_, largerView_}) {
        if (view != nullptr) {
            view->Show(title_, data_);
        }
    }
}

QImage ChartPage::Image() const {
    // A separate large view that is never shown, sized to kImageSize, so the image does not depend
    // on the window.
    NetGainView view(true, nullptr);
    view.Show(title_, data_);
    view.resize(kImageSize);
    view.view()->resize(kImageSize);
    // grab renders the chart view as it lays out at that size.
    return view.view()->grab().toImage();
}

void ChartPage::CopyImage() const {
    QGuiApplication::clipboard()->setImage(Image());
}

namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit; if open fails
    // or the write is short, commit is never reached and the target is left as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

bool ChartPage::SavePng(const QString& path) const {
    // The PNG is encoded in memory first, so a failed encoding writes no file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return Image().save(&buffer, "PNG") && WriteWhole(path, bytes);
}

bool ChartPage::SaveSvg(const QString& path) const {
    NetGainView view(true, nullptr);
    view.Show(title_, data_);
    view.view()->resize(kImageSize);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(kImageSize);
    generator.setViewBox(QRect(QPoint(0, 0), kImageSize));
    generator.setTitle(title_);
    QPainter painter;
    // If the generator cannot start painting, nothing is written.
    if (!painter.begin(&generator)) {
        return false;
    }
    view.view()->render(&painter);
    // end finishes the SVG in the buffer before the bytes go to disk.
    return painter.end() && WriteWhole(path, bytes);
}

void ChartPage::SaveAs(const QString& filter, const QString& suffix, bool svg) {
    QString path = QFileDialog::getSaveFileName(this, QString(),
                                                QStringLiteral("tesuro-chart.") + suffix, filter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    // The suffix is added unless the name already ends with it in any case: "chart" becomes
    // "chart.png", and "chart.PNG" stays as it is.
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) {
        path += QLatin1Char('.') + suffix;
    }
    if (!(svg ? SaveSvg(path) : SavePng(path))) {
        // A failure in either format ends in the error box, which names the path.
        ShowErrorBox(tr("'%1' に保存できません").arg(path).toStdString());
    }
}

void ChartPage::OpenLarger() {
    if (largerWindow_ == nullptr) {
        // The larger window is created once, parented to the page's window, and reused; its view
        // is the largerView_ that UpdateViews keeps current.
        largerWindow_ = new QDialog(window());
        largerWindow_->setObjectName(QStringLiteral("ChartWindow"));
        largerWindow_->setAttribute(Qt::WA_WindowPropagation);  // the window's fonts
        largerWindow_->setWindowTitle(QStringLiteral("chart"));
        largerWindow_->setSizeGripEnabled(true);
        auto* layout = new QVBoxLayout(largerWindow_);
        largerView_ = new NetGainView(true, largerWindow_);
        layout->addWidget(largerView_);
        largerWindow_->resize(kImageSize);
    }
    // Each opening draws the latest title and data again before the window is shown, raised and
    // activated.
    largerView_->Show(title_, data_);
    largerWindow_->show();
    largerWindow_->raise();
    largerWindow_->activateWindow();
}

}  // namespace tesuro
