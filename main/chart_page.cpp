#include "main/chart_page.h"

#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QDialog>
#include <QFileDialog>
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
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <string>

#include "engine/number_text.h"
#include "main/error_box.h"
#include "main/text_conversion.h"

namespace tesuro {
namespace {

double Yen(Money m) {
    return static_cast<double>(static_cast<long double>(m.raw) / Money::kRawPerYen);
}

// One colour per curve, in the report's order; a schedule's two regimes in two shades.
const QColor kCurveColours[] = {QColor(0x1f, 0x5f, 0xbf), QColor(0x5f, 0xa8, 0xe8),
                                QColor(0xc0, 0x30, 0x20), QColor(0xf0, 0x90, 0x40)};

QColor CurveColour(std::size_t curve) {
    return kCurveColours[curve % std::size(kCurveColours)];
}

// The document image: large enough to read when pasted, small enough to mail.
constexpr QSize kImageSize(800, 560);

QString PointText(const NetGainCurve& curve, const CurvePoint& point) {
    return QStringLiteral("%1 売却単価:%2 譲渡益:%3")
        .arg(ToQString(curve.Name()), ToQString(MoneyToText(point.price)),
             ToQString(MoneyToText(point.netGain)));
}

// The data point nearest a sale price; the curve has at least one.
const CurvePoint& NearestPoint(const NetGainCurve& curve, double yen) {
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

void Attach(QChart& chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y, bool inLegend) {
    chart.addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    for (QLegendMarker* marker : chart.legend()->markers(series)) {
        marker->setVisible(inLegend);
    }
}

QLineSeries* Line(const QString& name, QPointF from, QPointF to, const QPen& pen) {
    auto* line = new QLineSeries;
    line->setName(name);
    line->append(from);
    line->append(to);
    line->setPen(pen);
    return line;
}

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

bool HasPoints(const NetGainChart& data) {
    return std::any_of(data.curves.begin(), data.curves.end(),
                       [](const NetGainCurve& curve) { return !curve.points.empty(); });
}

// The prices and net gains a chart spans, before the axes round them.
struct ChartRange {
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
            include(range.low, Yen(*curve.target));
        }
    }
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
      hover_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(view_, 1);
    layout->addWidget(legend_);
    layout->addWidget(hover_);
    legend_->setTextFormat(Qt::RichText);
    legend_->setVisible(!large);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMouseTracking(true);
    hover_->setTextFormat(Qt::PlainText);
    hover_->setObjectName(QStringLiteral("ChartHover"));
    Show(QStringLiteral("売却単価か譲渡益を計算するとここに描きます"), NetGainChart{});
}

QChart* NetGainView::chart() const {
    return view_->chart();
}

QString NetGainView::hoverText() const {
    return hover_->text();
}

void NetGainView::Show(const QString& title, const NetGainChart& data) {
    data_ = data;
    QChart* chart = NewChart(title);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    SetRange(*chart, *x, *y);
    AddCurves(*chart, x, y);
    AddTargetLines(*chart, x, y);
    AddMarks(*chart, x, y);
    ShowLegend();
    QChart* old = view_->chart();
    view_->setChart(chart);
    delete old;
    hover_->setText(data_.curves.empty() ? QString()
                                         : QStringLiteral("● 売却単価　■ 損益分岐　- - 目標"));
}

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
    chart->legend()->setFont(LabelFont(*chart));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setVisible(large_);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    return chart;
}

// The axes span every point and every target, on round numbers.
void NetGainView::SetRange(QChart& chart, QValueAxis& x, QValueAxis& y) const {
    const QFont font = LabelFont(chart);
    for (QValueAxis* axis : {&x, &y}) {
        axis->setLabelFormat(QStringLiteral("%.0f"));
        axis->setLabelsFont(font);
        axis->setTitleFont(font);
        axis->setTickCount(large_ ? 9 : 4);
    }
    x.setTitleText(QStringLiteral("売却単価"));
    y.setTitleText(QStringLiteral("譲渡益"));
    chart.addAxis(&x, Qt::AlignBottom);
    chart.addAxis(&y, Qt::AlignLeft);
    const ChartRange range = RangeOf(data_);
    x.setRange(range.low, range.high);
    y.setRange(range.bottom, range.top);
    x.applyNiceNumbers();
    y.applyNiceNumbers();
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
        series->replace(points);
        series->setPen(QPen(CurveColour(i), large_ ? 2 : 1.5));
        Attach(chart, series, x, y, true);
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
        if (curve.target &&
            std::find(targets.begin(), targets.end(), *curve.target) == targets.end()) {
            targets.push_back(*curve.target);
            auto* line =
                Line(QStringLiteral("目標 %1").arg(ToQString(curve.schedule)),
                     {x->min(), Yen(*curve.target)}, {x->max(), Yen(*curve.target)}, dashed);
            line->setObjectName(QStringLiteral("target"));
            Attach(chart, line, x, y, false);
        }
    }
    if (HasPoints(data_)) {
        auto* buy = Line(QStringLiteral("購入単価"), {Yen(data_.buyPrice), y->min()},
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
            if (!*point || (*point)->price.raw < 0 || Yen((*point)->price) > x->max()) {
                continue;
            }
            const bool found = point == &curve.found;
            auto* mark = Mark(
                ToQString(curve.Name()), **point, CurveColour(i),
                found ? QScatterSeries::MarkerShapeCircle : QScatterSeries::MarkerShapeRectangle,
                markSize);
            mark->setObjectName(QString::fromLatin1(kind));
            const QString text = (found ? QStringLiteral("● ") : QStringLiteral("■ 損益分岐 ")) +
                                 PointText(curve, **point);
            connect(mark, &QScatterSeries::hovered, this, [this, text](const QPointF&, bool in) {
                if (in) {
                    hover_->setText(text);
                    QToolTip::showText(QCursor::pos(), text, view_);
                }
            });
            Attach(chart, mark, x, y, false);
        }
    }
}

// The small view's legend: two names a row, each in its curve's colour.
void NetGainView::ShowLegend() {
    QStringList cells;
    for (std::size_t i = 0; i < data_.curves.size(); ++i) {
        cells << QStringLiteral("<td><span style=\"color:%1\">■</span> %2</td>")
                     .arg(CurveColour(i).name(), ToQString(data_.curves[i].Name()).toHtmlEscaped());
    }
    QString rows;
    for (qsizetype i = 0; i < cells.size(); i += 2) {
        rows += QStringLiteral("<tr>") + cells.mid(i, 2).join(QString()) + QStringLiteral("</tr>");
    }
    legend_->setText(QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">") + rows +
                     QStringLiteral("</table>"));
}

void NetGainView::Hover(std::size_t curve, const QPointF& at, bool entered) {
    if (!entered || curve >= data_.curves.size() || data_.curves[curve].points.empty()) {
        return;
    }
    const NetGainCurve& c = data_.curves[curve];
    const QString text = PointText(c, NearestPoint(c, at.x()));
    hover_->setText(text);
    QToolTip::showText(QCursor::pos(), text, view_);
}

ChartPage::ChartPage(QWidget* parent)
    : QWidget(parent),
      layout_(new QVBoxLayout(this)),
      copy_(new QPushButton(QStringLiteral("コピー"), this)),
      png_(new QPushButton(QStringLiteral("PNG保存"), this)),
      svg_(new QPushButton(QStringLiteral("SVG保存"), this)),
      larger_(new QPushButton(QStringLiteral("拡大"), this)) {
    setObjectName(QStringLiteral("TabSheet4"));
    copy_->setObjectName(QStringLiteral("ChartCopy"));
    png_->setObjectName(QStringLiteral("ChartPng"));
    svg_->setObjectName(QStringLiteral("ChartSvg"));
    larger_->setObjectName(QStringLiteral("ChartLarger"));
    layout_->setContentsMargins(0, 0, 0, 4);
    auto* keys = new QHBoxLayout;
    keys->setSpacing(2);
    for (QPushButton* key : {copy_, png_, svg_, larger_}) {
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

NetGainView* ChartPage::chartView() const {
    UpdateViews();
    if (view_ == nullptr) {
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
        viewsBehind_ = true;
        QTimer::singleShot(0, this, [this] { UpdateViews(); });
    }
}

void ChartPage::UpdateViews() const {
    if (!viewsBehind_) {
        return;
    }
    viewsBehind_ = false;
    for (NetGainView* view : {view_, largerView_}) {
        if (view != nullptr) {
            view->Show(title_, data_);
        }
    }
}

QImage ChartPage::Image() const {
    NetGainView view(true, nullptr);
    view.Show(title_, data_);
    view.resize(kImageSize);
    view.view()->resize(kImageSize);
    return view.view()->grab().toImage();
}

void ChartPage::CopyImage() const {
    QGuiApplication::clipboard()->setImage(Image());
}

namespace {

bool WriteWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

bool ChartPage::SavePng(const QString& path) const {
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
    if (!painter.begin(&generator)) {
        return false;
    }
    view.view()->render(&painter);
    return painter.end() && WriteWhole(path, bytes);
}

void ChartPage::SaveAs(const QString& filter, const QString& suffix, bool svg) {
    QString path = QFileDialog::getSaveFileName(this, QString(),
                                                QStringLiteral("tesuro-chart.") + suffix, filter);
    if (path.isEmpty()) {
        return;
    }
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive)) {
        path += QLatin1Char('.') + suffix;
    }
    if (!(svg ? SaveSvg(path) : SavePng(path))) {
        ShowErrorBox(("'" + path + "' に保存できません").toStdString());
    }
}

void ChartPage::OpenLarger() {
    if (largerWindow_ == nullptr) {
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
    largerView_->Show(title_, data_);
    largerWindow_->show();
    largerWindow_->raise();
    largerWindow_->activateWindow();
}

}  // namespace tesuro
