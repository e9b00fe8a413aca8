#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QValueAxis>
#include <algorithm>
#include <memory>

#include "calculator/outcome.h"
#include "engine/fee_table.h"
#include "engine/figures.h"
#include "engine/number_text.h"
#include "main/chart_page.h"
#include "main/chart_runner.h"
#include "main/compute_runner.h"
#include "main/display_memo.h"
#include "main/error_box.h"
#include "main/fitted_label.h"
#include "main/form1.h"
#include "main/grouped_numbers.h"
#include "window_test_support.h"

namespace {

using tesuro::test::Child;
using tesuro::test::CollectErrors;
using tesuro::test::OpenWindow;
using tesuro::test::Press;
using tesuro::test::StopCollectingErrors;

constexpr int kChartPage = 3;

const char* const kBandTable =
    "50000:50;100000:90;200000:105;500000:250;1000000:487;1500000:582;30000000:921;*:973";

// The series of a chart with the given object name.
template <typename Series = QLineSeries>
QList<Series*> SeriesOf(const QChart& chart, const char* kind) {
    QList<Series*> found;
    for (QAbstractSeries* s : chart.series()) {
        if (s->objectName() == QLatin1String(kind)) {
            if (auto* xy = qobject_cast<Series*>(s)) {
                found << xy;
            }
        }
    }
    return found;
}

double Yen(tesuro::Money m) {
    return static_cast<double>(static_cast<long double>(m.raw) / tesuro::Money::kRawPerYen);
}

// The y of a series at an x it holds exactly; NaN when it holds none there.
double ValueAt(const QXYSeries& series, double x) {
    for (const QPointF& p : series.points()) {
        if (p.x() == x) {
            return p.y();
        }
    }
    return std::nan("");
}

// What the display held, and the title the chart's view showed, each time the display was
// painted.
class PaintLog : public QObject {
  public:
    PaintLog(tesuro::DisplayMemo& display, const QChartView& view)
        : display_(display), view_(view) {
        display.viewport()->installEventFilter(this);
    }
    bool Painted(const QString& text, const QString& chartTitle) const {
        return seen_.contains({text, chartTitle});
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            seen_.append({display_.text(), view_.chart()->title()});
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    tesuro::DisplayMemo& display_;
    const QChartView& view_;
    QList<std::pair<QString, QString>> seen_;
};

}  // namespace

class ChartPageTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        CollectErrors(errors_);
        QVERIFY(folder_.isValid());
        settingsFile_ = folder_.filePath(QStringLiteral("Tesuro/Tesuro.Ini"));
        QFile::remove(settingsFile_);
    }
    void cleanup() {
        form_.reset();
        StopCollectingErrors();
    }

    // After 500/1000/10 with every flag on: four curves through the engine's net gains at the
    // found prices, the targets of both schedules and the marks; hovering names the exact
    // net gain.
    void rateTargetExample() {
        Open();
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        QCOMPARE(pages->count(), 5);
        QCOMPARE(pages->tabText(kChartPage), QStringLiteral("chart"));
        auto* page = qobject_cast<tesuro::ChartPage*>(pages->widget(kChartPage));
        QVERIFY(page != nullptr);
        QVERIFY(!page->copyKey()->isEnabled());
        ComputeAndShowChart("500/1000/10");
        const QChart& chart = *page->chart();
        QCOMPARE(chart.title(), QStringLiteral("500/1000/10"));
        const auto curves = SeriesOf(chart, "curve");
        QCOMPARE(curves.size(), 4);
        const tesuro::ActiveSettings& settings = form_->activeSettings();
        const struct {
            const char* name;
            bool mini;
            tesuro::Regime regime;
            int found;
        } wanted[] = {
            {"単位株式 申告税", false, tesuro::Regime::Declared, 573},
            {"単位株式 源泉分離課税", false, tesuro::Regime::Withholding, 561},
            {"ミニ株式 申告税", true, tesuro::Regime::Declared, 574},
            {"ミニ株式 源泉分離課税", true, tesuro::Regime::Withholding, 562},
        };
        const auto found = SeriesOf<QScatterSeries>(chart, "found");
        QCOMPARE(found.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const tesuro::Money price = tesuro::Money::FromYen(wanted[i].found);
            const tesuro::Money gain =
                tesuro::NetGain(settings.Rules, wanted[i].mini ? settings.MINI : settings.UNIT,
                                wanted[i].regime, 1000, tesuro::Money::FromYen(500), price);
            QCOMPARE(curves[i]->name(), QString::fromUtf8(wanted[i].name));
            QVERIFY(ValueAt(*curves[i], wanted[i].found) == Yen(gain));
            QCOMPARE(found[i]->points(), QList<QPointF>({QPointF(wanted[i].found, Yen(gain))}));
            // Hovering the line near the found price names that point exactly.
            emit curves[i]->hovered(QPointF(wanted[i].found + 0.2, Yen(gain)), true);
            QCOMPARE(page->chartView()->hoverText(),
                     QStringLiteral("%1 売却単価:%2 譲渡益:%3")
                         .arg(QString::fromUtf8(wanted[i].name))
                         .arg(wanted[i].found)
                         .arg(QString::fromStdString(tesuro::MoneyToText(gain))));
        }
        QList<double> targets;
        for (const QLineSeries* line : SeriesOf(chart, "target")) {
            QCOMPARE(line->points().size(), 2);
            QCOMPARE(line->at(0).y(), line->at(1).y());
            targets << line->at(0).y();
        }
        QCOMPARE(targets, QList<double>({50210, 50262}));
        const auto buy = SeriesOf(chart, "buy");
        QCOMPARE(buy.size(), 1);
        QCOMPARE(buy[0]->at(0).x(), 500.0);
        QCOMPARE(buy[0]->at(1).x(), 500.0);
        QCOMPARE(SeriesOf<QScatterSeries>(chart, "breakEven").size(), 4);
        QCOMPARE(errors_, QStringList());

        // The larger window shows the same chart and follows the next request.
        pages->setCurrentIndex(kChartPage);
        QVERIFY(Press(*page, "ChartLarger"));
        QVERIFY(page->largerWindow() != nullptr && page->largerWindow()->isVisible());
        QCOMPARE(SeriesOf(*page->largerView()->chart(), "curve").size(), 4);
        // The larger window keeps the chart in sight while the calculator page shows.
        Compute("500/0/600/1000");
        QTRY_VERIFY(!form_->drawingChart());
        QTRY_COMPARE(page->largerView()->chart()->title(), QStringLiteral("500/0/600/1000"));
        QCOMPARE(SeriesOf(*page->chart(), "target").size(), 0);
        // A purchase cost leaves the last chart in place.
        Compute("500/1000");
        QVERIFY(!form_->drawingChart());
        QCOMPARE(page->chart()->title(), QStringLiteral("500/0/600/1000"));
    }

    // The report is on the display and painted while the chart's view still shows the last
    // chart, and no figure of the new one is computed while the chart page is out of sight;
    // the new chart follows once the page shows. So for a request computed in place and for
    // one run apart from the window.
    void theReportIsPaintedBeforeTheChart() {
        QVERIFY(tesuro::test::WriteLevelGainSettings(settingsFile_));
        Open();
        auto* page = form_->findChild<tesuro::ChartPage*>();
        page->chartView();  // the view exists, as once the page has been shown
        const auto* view = page->findChild<QChartView*>();
        QVERIFY(view != nullptr);
        auto* display = Child<tesuro::DisplayMemo>(*form_, "Memo1");
        const PaintLog log(*display, *view);
        const struct {
            const char* expression;
            bool apart;
        } requests[] = {{"500/1000/10", false}, {"1000/1/0/1552523", true}};
        for (const auto& [expression, apart] : requests) {
            const QString before = view->chart()->title();
            Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(0);
            QVERIFY(Press(*form_, "Button13"));
            QTest::keyClicks(Child(*form_, "Button1"), QString::fromLatin1(expression));
            QVERIFY(Press(*form_, "Button15"));
            QCOMPARE(form_->computing(), apart);
            if (!apart) {
                QCOMPARE(view->chart()->title(), before);
            }
            QTRY_VERIFY_WITH_TIMEOUT(!form_->computing(), 120000);
            QVERIFY(display->text().startsWith(QStringLiteral("【売却単価の計算結果】\n")));
            QVERIFY(log.Painted(display->text(), before));
            QTest::qWait(50);
            QVERIFY(form_->drawingChart());  // waiting for its page: not drawn
            QCOMPARE(view->chart()->title(), before);
            Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(kChartPage);
            QTRY_COMPARE(view->chart()->title(), QString::fromLatin1(expression));
        }
        QCOMPARE(errors_, QStringList());
    }

    // A band table's edge is a drop: the point just above the edge lies below the one at it.
    void bandTableDropsAtTheEdge() {
        Open();
        // Today's rules and the band table for UNIT, no minimum or maximum, applied on the
        // rules page.
        Child<QLineEdit>(*form_, "Edit1")->setText(QStringLiteral("-1"));
        Child<QLineEdit>(*form_, "Edit3")->setText(QStringLiteral("-1"));
        Child<QLineEdit>(*form_, "UnitBands")->setText(QString::fromLatin1(kBandTable));
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(2);
        QTest::mouseClick(Child(*form_, "TaxRules1"), Qt::LeftButton);
        QVERIFY(Press(*form_, "RulesApply"));
        QVERIFY(form_->activeSettings().Rules.tax == tesuro::TaxRules::Of2014);
        ComputeAndShowChart("40000/10/30");
        auto* page = form_->findChild<tesuro::ChartPage*>();
        const auto curves = SeriesOf(*page->chart(), "curve");
        QCOMPARE(curves.size(), 4);
        QCOMPARE(curves[0]->name(), QStringLiteral("単位株式 課税口座"));
        // 10 shares at 50000 are 500000 yen, the edge; one yen more pays the next band.
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(ValueAt(*curves[i], 50001) < ValueAt(*curves[i], 50000),
                     qPrintable(curves[i]->name()));
        }
        QCOMPARE(errors_, QStringList());
    }

    // The copy key puts the image on the clipboard; PNG and SVG files are written whole.
    void copyAndSave() {
        Open();
        ComputeAndShowChart("500/1000/10");
        auto* page = form_->findChild<tesuro::ChartPage*>();
        QGuiApplication::clipboard()->clear();
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(kChartPage);
        QVERIFY(Press(*page, "ChartCopy"));
        const QImage copied = QGuiApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        QVERIFY(copied.width() >= 600);
        const QString png = folder_.filePath(QStringLiteral("chart.png"));
        QVERIFY(page->SavePng(png));
        const QImage saved(png);
        QCOMPARE(saved.size(), copied.size());
        const QString svg = folder_.filePath(QStringLiteral("chart.svg"));
        QVERIFY(page->SaveSvg(svg));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("<svg"));
        QVERIFY(text.contains("</svg>"));
        // A folder that does not exist: nothing written, and the answer says so.
        QVERIFY(!page->SavePng(folder_.filePath(QStringLiteral("none/chart.png"))));
        QCOMPARE(errors_, QStringList());
    }

    // A request run apart from the window brings the figures its chart is drawn from, the same
    // as computed in place; a cancelled one brings none.
    void workerBringsTheFiguresOfTheChart() {
        tesuro::ActiveSettings settings = tesuro::DefaultActiveSettings();
        settings.UseMini = settings.UseWithholding = true;
        const tesuro::Request request = *tesuro::ParseRequest("500/1000/10");
        tesuro::CancelToken idle;
        const tesuro::ComputeOutcome outcome = tesuro::RunCatching(request, settings, idle);
        QVERIFY(outcome.kind == tesuro::ComputeOutcome::Kind::Report);
        QVERIFY(outcome.request == request);
        QVERIFY(outcome.figures.has_value());
        const std::optional<tesuro::NetGainChart> chart =
            tesuro::NetGainChartOf(*outcome.figures, settings);
        QVERIFY(chart.has_value());
        QCOMPARE(chart->curves.size(), std::size_t{4});
        QVERIFY(chart == tesuro::NetGainChartOf(tesuro::OutcomeOf(request, settings), settings));
        tesuro::CancelToken cancelled;
        cancelled.Cancel();
        const tesuro::ComputeOutcome stopped = tesuro::RunCatching(
            *tesuro::ParseRequest(tesuro::test_schedules::kLevelGainRequest), settings, cancelled);
        QVERIFY(stopped.kind == tesuro::ComputeOutcome::Kind::Cancelled);
        QVERIFY(!stopped.figures.has_value());
    }

    // The chart worker hands over the chart it was last given, and never one the next chart
    // cancelled: a capital gain whose UNIT break-even scans every candidate (a table whose
    // declared net gain stays a yen or two below zero over 10^8 candidates), then a quick one.
    void theNextChartCancelsTheLast() {
        tesuro::ActiveSettings slow = tesuro::DefaultActiveSettings();
        slow.UNIT = {.MaxFee = tesuro::kNoBound,
                     .MinFee = tesuro::kNoBound,
                     .Rate = 0.3,
                     .Bands = tesuro::FeeTableFromText("*:95.238095%+-952380")};
        const tesuro::Outcome slowFigures =
            tesuro::OutcomeOf(*tesuro::ParseRequest("1000000/0/1000001/1"), slow);
        const tesuro::ActiveSettings quick = tesuro::DefaultActiveSettings();
        const tesuro::Request quickRequest = *tesuro::ParseRequest("500/1000/10");
        const tesuro::Outcome quickFigures = tesuro::OutcomeOf(quickRequest, quick);
        tesuro::ChartRunner runner;
        QList<std::size_t> handed;
        runner.Start(slowFigures, slow, [&](const std::optional<tesuro::NetGainChart>& chart) {
            handed << (chart ? chart->curves.size() + 100 : 0);
        });
        QTest::qWait(20);
        QVERIFY(runner.running());
        std::optional<tesuro::NetGainChart> drawn;
        runner.Start(quickFigures, quick, [&](const std::optional<tesuro::NetGainChart>& chart) {
            handed << (chart ? chart->curves.size() : 0);
            drawn = chart;
        });
        QTRY_VERIFY(!runner.running());
        QTest::qWait(20);
        QCOMPARE(handed, QList<std::size_t>({1}));
        QVERIFY(drawn == tesuro::NetGainChartOf(quickFigures, quick));
        // Cancelled, it hands over nothing.
        runner.Start(slowFigures, slow,
                     [&](const std::optional<tesuro::NetGainChart>&) { handed << 999; });
        runner.Cancel();
        QTest::qWait(20);
        QCOMPARE(handed, QList<std::size_t>({1}));
    }

    // Every found price and break-even carries its value next to its mark, inside the plot,
    // no two values overlapping, in the page's view and in the larger one: after a rate
    // target's four curves (marks two yen apart) and a capital gain's (one price, four gains).
    void marksCarryTheirValues_data() {
        QTest::addColumn<QString>("expression");
        QTest::newRow("rate target") << QStringLiteral("500/1000/10");
        QTest::newRow("capital gain") << QStringLiteral("500/0/600/1000");
        QTest::newRow("thousands") << QStringLiteral("2500/100/0/30000");
    }
    void marksCarryTheirValues() {
        QFETCH(QString, expression);
        Open();
        ComputeAndShowChart(expression.toLatin1().constData());
        const tesuro::Request request = *tesuro::ParseRequest(expression.toStdString());
        const tesuro::NetGainChart data = *tesuro::NetGainChartOf(
            tesuro::OutcomeOf(request, form_->activeSettings()), form_->activeSettings());
        QStringList wanted;
        for (const tesuro::NetGainCurve& curve : data.curves) {
            for (const auto& mark : {curve.found, curve.breakEven}) {
                if (mark) {
                    wanted << tesuro::GroupedYen(mark->price);
                }
            }
        }
        QCOMPARE(wanted.size(), 8);
        auto* page = form_->findChild<tesuro::ChartPage*>();
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(kChartPage);
        QVERIFY(Press(*page, "ChartLarger"));
        for (tesuro::NetGainView* view : {page->chartView(), page->largerView()}) {
            // Laid out at the window's size, not the size a view starts at.
            QTRY_VERIFY(view->chart()->plotArea().width() > 150);
            const QRectF plot = view->chart()->plotArea();
            QStringList shown;
            std::vector<int> named(view->marks().size(), 0);
            const qreal line = QFontMetricsF(view->font()).height();
            for (const tesuro::PlacedValue& value : view->markValues()) {
                QVERIFY2(plot.contains(value.rect), qPrintable(value.text));
                for (const tesuro::PlacedValue& other : view->markValues()) {
                    QVERIFY2(&other == &value || !other.rect.intersects(value.rect),
                             qPrintable(QStringLiteral("%1 %2 at %3,%4 %5,%6")
                                            .arg(value.text, other.text)
                                            .arg(value.rect.x())
                                            .arg(value.rect.y())
                                            .arg(other.rect.x())
                                            .arg(other.rect.y())));
                }
                for (const std::size_t mark : value.marks) {
                    ++named[mark];
                    shown << value.text;
                    const tesuro::MarkValue& at = view->marks()[mark];
                    QCOMPARE(at.text, value.text);
                    // Next to the mark: within a few lines of it and over or beside it.
                    const QRectF near = value.rect.adjusted(-value.rect.width(), -3 * line,
                                                            value.rect.width(), 3 * line);
                    QVERIFY2(near.contains(at.centre), qPrintable(value.text));
                }
            }
            QCOMPARE(named, std::vector<int>(view->marks().size(), 1));
            shown.sort();
            wanted.sort();
            QCOMPARE(shown, wanted);
        }
        QCOMPARE(errors_, QStringList());
    }

    void groupedYen_data() {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << QStringLiteral("0");
        QTest::newRow("three digits") << 9990000LL << QStringLiteral("999");
        QTest::newRow("thousand") << 10000000LL << QStringLiteral("1,000");
        QTest::newRow("tenths") << 25005000LL << QStringLiteral("2,500.5");
        QTest::newRow("negative") << -12345678901LL << QStringLiteral("-1,234,567.8901");
        QTest::newRow("negative hundreds") << -1000000LL << QStringLiteral("-100");
    }
    void groupedYen() {
        QFETCH(qint64, raw);
        QFETCH(QString, text);
        QCOMPARE(tesuro::GroupedYen(tesuro::Money::FromRaw(raw)), text);
        if (raw % 10000 == 0) {  // whole yen group alike, as the journal's tables show them
            QCOMPARE(tesuro::GroupedWhole(raw / 10000), text);
        }
        // Where the decimal point is a comma the thousands are grouped by points.
        tesuro::SetDecimalSeparator(',');
        const QString comma = tesuro::GroupedYen(tesuro::Money::FromRaw(raw));
        tesuro::SetDecimalSeparator('.');
        QString swapped = text;
        swapped.replace(QLatin1Char(','), QLatin1Char('#'))
            .replace(QLatin1Char('.'), QLatin1Char(','))
            .replace(QLatin1Char('#'), QLatin1Char('.'));
        QCOMPARE(comma, swapped);
    }

    // The gain's title stands level above its axis; the axes group their numbers by
    // thousands; a long request title is cut short in the middle clear of the gain's title.
    void theAxesReadLevel() {
        Open();
        ComputeAndShowChart("500/1000/10");
        auto* page = form_->findChild<tesuro::ChartPage*>();
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(kChartPage);
        const QChart& chart = *page->chart();
        QTRY_VERIFY(chart.plotArea().width() > 150);
        const QGraphicsSimpleTextItem* title = page->chartView()->gainTitle();
        QVERIFY(title != nullptr);
        QCOMPARE(title->text(), QStringLiteral("譲渡益"));
        QCOMPARE(title->rotation(), 0.0);
        const QRectF box = title->mapRectToParent(title->boundingRect());
        QVERIFY(box.bottom() <= chart.plotArea().top());
        QVERIFY(box.left() < chart.plotArea().left());
        QVERIFY(chart.plotArea().left() - box.right() <= 4);
        QVERIFY(chart.rect().contains(box));
        for (const QAbstractAxis* axis : chart.axes(Qt::Vertical)) {
            QVERIFY(axis->titleText().isEmpty());
        }
        QVERIFY(chart.localizeNumbers());
        QCOMPARE(chart.locale().toString(-50000.0, 'f', 0), QStringLiteral("-50,000"));
        QCOMPARE(tesuro::ChartLocale(',').toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));

        tesuro::NetGainView view(false, nullptr);
        view.resize(244, 320);
        view.show();
        const QString longTitle = QStringLiteral("123456789012345678901234567890/1000/10");
        view.Show(longTitle,
                  *tesuro::NetGainChartOf(tesuro::OutcomeOf(*tesuro::ParseRequest("500/1000/10"),
                                                            form_->activeSettings()),
                                          form_->activeSettings()));
        QTRY_VERIFY(view.shownTitle().contains(QChar(0x2026)));
        QVERIFY(view.shownTitle().startsWith(QStringLiteral("1234")));
        QVERIFY(view.shownTitle().endsWith(QStringLiteral("/10")));
        QCOMPARE(view.chart()->title(), longTitle);
        QCOMPARE(page->chartView()->shownTitle(), QStringLiteral("500/1000/10"));
    }

    // The hover line never runs past the page: a long one wraps at a blank and fits.
    void theHoverTextFitsThePage() {
        Open();
        ComputeAndShowChart("999999/999999/0/99999999999");
        auto* page = form_->findChild<tesuro::ChartPage*>();
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        pages->setCurrentIndex(kChartPage);
        const auto found = SeriesOf<QScatterSeries>(*page->chart(), "found");
        QVERIFY(!found.isEmpty());
        emit found.back()->hovered(found.back()->at(0), true);
        const QString full = page->chartView()->hoverText();
        QVERIFY2(full.startsWith(QStringLiteral("● ミニ株式 源泉分離課税 売却単価:")),
                 qPrintable(full));
        auto* hover = page->findChild<tesuro::FittedLabel*>(QStringLiteral("ChartHover"));
        QVERIFY(hover != nullptr);
        QTRY_VERIFY(hover->width() > 200);  // laid out in the page, refitted on the way
        QVERIFY(QRect(QPoint(0, 0), page->size())
                    .contains(QRect(hover->mapTo(page, QPoint(0, 0)), hover->size())));
        const QStringList lines = hover->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.join(QLatin1Char(' ')), full);
        for (const QString& line : lines) {
            QVERIFY2(hover->fontMetrics().horizontalAdvance(line) <= hover->contentsRect().width(),
                     qPrintable(line));
        }
        QVERIFY(hover->height() >= 2 * hover->fontMetrics().lineSpacing());
        QCOMPARE(errors_, QStringList());
    }

    void fittedLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("fitted");  // empty: the last line elided
        const QString name = QStringLiteral("単位株式 源泉分離課税 売却単価:561 譲渡益:50264");
        QTest::newRow("fits") << QStringLiteral("売却単価:561") << 2
                              << QStringLiteral("売却単価:561");
        QTest::newRow("wraps at blanks")
            << name << 2 << QStringLiteral("単位株式 源泉分離課税\n売却単価:561 譲渡益:50264");
        QTest::newRow("one line elided") << name << 1 << QString();
        QTest::newRow("a word too long")
            << QStringLiteral("123456789012345678901234567890123456789") << 2 << QString();
        QTest::newRow("more than two lines") << name + " " + name << 2 << QString();
    }
    void fittedLines() {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(QString, fitted);
        QFont font;
        font.setPixelSize(10);
        const QFontMetrics metrics(font);
        // The longer of the two lines the hover text breaks into.
        const int width =
            std::max(metrics.horizontalAdvance(QStringLiteral("単位株式 源泉分離課税")),
                     metrics.horizontalAdvance(QStringLiteral("売却単価:561 譲渡益:50264")));
        const QString result = tesuro::FittedLines(text, metrics, width, lines);
        const QStringList shown = result.split(QLatin1Char('\n'));
        QVERIFY(shown.size() <= lines);
        for (const QString& line : shown) {
            QVERIFY(metrics.horizontalAdvance(line) <= width);
        }
        if (fitted.isEmpty()) {
            QVERIFY2(result.endsWith(QChar(0x2026)), qPrintable(result));
        } else {
            QCOMPARE(result, fitted);
        }
    }

    // Before a chart is drawn, one line says which requests draw one, and there are no axes.
    void theEmptyChartSaysWhatDrawsOne() {
        Open();
        auto* page = form_->findChild<tesuro::ChartPage*>();
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(kChartPage);
        const QChart& chart = *page->chart();
        const QGraphicsSimpleTextItem* line = page->chartView()->emptyLine();
        QVERIFY(line != nullptr);
        QCOMPARE(line->text(), QStringLiteral("目標の売却単価か譲渡益を計算すると描きます"));
        QTRY_VERIFY(chart.rect().contains(line->mapRectToParent(line->boundingRect())));
        for (const QAbstractAxis* axis : chart.axes()) {
            QVERIFY(!axis->isVisible());
        }
        QVERIFY(page->chartView()->gainTitle() == nullptr);
        QCOMPARE(page->chartView()->hoverText(), QString());
        ComputeAndShowChart("500/1000/10");
        QVERIFY(page->chartView()->emptyLine() == nullptr);
        QVERIFY(page->chartView()->gainTitle() != nullptr);
        for (const QAbstractAxis* axis : page->chart()->axes()) {
            QVERIFY(axis->isVisible());
        }
    }

  private:
    // The built-in settings with every section and regime shown, applied on the option page.
    void Open() {
        QVERIFY(OpenWindow(form_, settingsFile_));
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(1);
        for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"}) {
            Child<QCheckBox>(*form_, box)->setChecked(true);
        }
        QVERIFY(Press(*form_, "Button16"));
        const tesuro::ActiveSettings& active = form_->activeSettings();
        QVERIFY(active.UseUnit && active.UseMini && active.UseDeclared && active.UseWithholding);
    }
    void Compute(const char* expression) {
        Child<QTabWidget>(*form_, "PageControl1")->setCurrentIndex(0);
        QVERIFY(Press(*form_, "Button13"));
        QTest::keyClicks(Child(*form_, "Button1"), QString::fromLatin1(expression));
        QVERIFY(Press(*form_, "Button15"));
        QTRY_VERIFY(!form_->computing());
    }
    // The request, then the chart page until its chart is drawn and shown; the calculator page
    // again.
    void ComputeAndShowChart(const char* expression) {
        Compute(expression);
        auto* pages = Child<QTabWidget>(*form_, "PageControl1");
        pages->setCurrentIndex(kChartPage);
        QTRY_VERIFY(!form_->drawingChart());
        auto* page = form_->findChild<tesuro::ChartPage*>();
        QTRY_COMPARE(page->chart()->title(), QString::fromLatin1(expression));
        pages->setCurrentIndex(0);
    }

    QTemporaryDir folder_;
    QString settingsFile_;
    std::unique_ptr<tesuro::TForm1> form_;
    QStringList errors_;
};

TESURO_WINDOW_TEST_MAIN(ChartPageTest)

#include "chart_page_test.moc"
