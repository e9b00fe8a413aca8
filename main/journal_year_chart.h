#pragma once

#include <QChartView>
#include <array>
#include <vector>

#include "journal/year_months.h"

class QAbstractAxis;
class QAbstractSeries;
class QBarSet;
class QLineSeries;
class QValueAxis;

namespace tesuro {

// Gives the view's chart the theme of the view's palette, light or dark: the journal's charts
// call it when made and on every palette change.
void FollowPalette(QChartView& view);

// Puts the series on the view as a journal chart: a category axis along the bottom, a yen
// axis at the left with its figures grouped as the tables group theirs and its unit, the
// legend below, the palette's theme; the view gives up the empty chart it was made with.
void ShowAsYenChart(QChartView& view, const std::vector<QAbstractSeries*>& series,
                    QAbstractAxis* categories, QValueAxis* yen);

// The year's realized net by month of settlement as bars, and the tax withheld so far as a
// line, on one yen scale: its figures grouped by thousands, its unit on the axis, its colours
// those of the palette's theme, light or dark.
class YearChart : public QChartView {
    Q_OBJECT

  public:
    explicit YearChart(QWidget* parent = nullptr);

    void Show(const std::array<MonthFigures, 12>& months);

    QBarSet* nets() const { return nets_; }
    QLineSeries* taxes() const { return taxes_; }

  protected:
    // A palette change (a dark desktop theme) gives the chart the matching theme.
    void changeEvent(QEvent* event) override;

  private:
    QBarSet* nets_;
    QLineSeries* taxes_;
};

}  // namespace tesuro
