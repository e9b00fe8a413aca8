#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <cstddef>
#include <vector>

#include "calculator/net_gain_curve.h"
#include "calculator/request.h"
#include "main/mark_labels.h"

class QChart;
class QChartView;
class QDialog;
class QGraphicsSimpleTextItem;
class QLabel;
class QPushButton;
class QScatterSeries;
class QVBoxLayout;
class QValueAxis;

namespace tesuro {

class FittedLabel;

// A chart of the net gain curves with the line that names the point under the mouse. A chart
// belongs to one view, so each view builds its own from the same curves.
class NetGainView : public QWidget {
  public:
    // A large view labels its axes more finely and uses a larger font.
    NetGainView(bool large, QWidget* parent);

    void Show(const QString& title, const NetGainChart& chart);
    QChart* chart() const;
    QChartView* view() const { return view_; }
    // The sale price and the exact net gain of the point last hovered.
    QString hoverText() const;
    // The values the found prices and break-evens carry, where they are drawn, and the marks
    // they were laid out for (centres in the chart's coordinates), as of the last layout.
    const std::vector<PlacedValue>& markValues() const { return placedValues_; }
    const std::vector<MarkValue>& marks() const { return shownValues_; }
    // The vertical axis's title, standing above the axis, and the line an empty chart shows in
    // place of its axes (nullptr when there is none).
    const QGraphicsSimpleTextItem* gainTitle() const { return gainTitle_; }
    const QGraphicsSimpleTextItem* emptyLine() const { return emptyLine_; }
    // The chart's title as drawn: cut short in the middle where it would reach the gain's.
    QString shownTitle() const;

  private:
    // The parts of Show, in the order the series are added.
    int LabelPixels() const;
    QFont LabelFont(const QChart& chart) const;
    QChart* NewChart(const QString& title) const;
    void SetRange(QChart& chart, QValueAxis& x, QValueAxis& y) const;
    void AddCurves(QChart& chart, QValueAxis* x, QValueAxis* y);
    void AddTargetLines(QChart& chart, QValueAxis* x, QValueAxis* y) const;
    void AddMarks(QChart& chart, QValueAxis* x, QValueAxis* y);
    void ShowLegend();
    void Hover(std::size_t curve, const QPointF& at, bool entered);
    // Places the texts drawn over the chart for its plot area: the marks' values, the gain
    // axis's title, the empty chart's line, and the title elided clear of the axis's title.
    void LayOutTexts();

    // A found price or break-even drawn, and what its value says.
    struct ShownMark {
        QScatterSeries* series;
        QPointF value;
        QString text;
        bool above;
        QColor colour;
    };

    bool large_;
    QChartView* view_;
    QLabel* legend_;  // the small view's legend, two names a row: the chart's own would cut them
    FittedLabel* hover_;
    NetGainChart data_;
    QString title_;
    std::vector<ShownMark> shownMarks_;
    std::vector<MarkValue> shownValues_;
    std::vector<PlacedValue> placedValues_;
    // Owned by the chart.
    std::vector<QGraphicsSimpleTextItem*> valueItems_;
    QGraphicsSimpleTextItem* gainTitle_ = nullptr;
    QGraphicsSimpleTextItem* emptyLine_ = nullptr;
    QGraphicsSimpleTextItem* titleItem_ = nullptr;
    bool layingOut_ = false;
};

// The chart page: the last target-price or capital-gain request's net gain against the sale
// price, with keys to copy it as an image, save it as PNG or SVG and open it larger.
class ChartPage : public QWidget {
    Q_OBJECT

  public:
    explicit ChartPage(QWidget* parent = nullptr);

    // Takes a request's chart for this page and the larger window when it is open. The keys
    // and the images follow at once, the views in the next turn of the event loop (or when
    // asked for, below).
    void Show(const Request& request, const NetGainChart& chart);

    // Built when the page is first shown or asked for: Qt Charts takes a while to set up,
    // and most starts never show the page. A view asked for shows the last chart.
    NetGainView* chartView() const;
    QChart* chart() const;
    QPushButton* copyKey() const { return copy_; }
    QPushButton* pngKey() const { return png_; }
    QPushButton* svgKey() const { return svg_; }
    QPushButton* largerKey() const { return larger_; }
    // The larger window, once the key has opened it.
    QDialog* largerWindow() const { return largerWindow_; }
    NetGainView* largerView() const;

    // Whether the chart is in sight: the page or its larger window shown. A request's chart is
    // drawn only then; `wanted` tells when the page comes into sight.
    bool InSight() const;

    // The chart drawn at a size for a document, by a view of its own.
    QImage Image() const;
    void CopyImage() const;
    // Write the file in full or not at all; false when it cannot be written.
    bool SavePng(const QString& path) const;
    bool SaveSvg(const QString& path) const;

  signals:
    void wanted();

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void ShowTexts();
    // Brings the views to the last chart, when they are behind it.
    void UpdateViews() const;
    void SaveAs(const QString& filter, const QString& suffix, bool svg);
    void OpenLarger();

    QVBoxLayout* layout_;
    mutable NetGainView* view_ = nullptr;
    QPushButton* copy_;
    QPushButton* png_;
    QPushButton* svg_;
    QPushButton* larger_;
    QDialog* largerWindow_ = nullptr;
    NetGainView* largerView_ = nullptr;
    QString title_;
    NetGainChart data_;
    mutable bool viewsBehind_ = false;  // the views do not yet show title_ and data_
};

}  // namespace tesuro
