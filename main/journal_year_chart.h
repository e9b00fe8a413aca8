#pragma once

#include <QChartView>
#include <array>

#include "journal/year_months.h"

class QBarSet;
class QLineSeries;

namespace tesuro {

// The year's realized net by month of settlement as bars, and the tax withheld so far as a
// line, on one yen scale.
class YearChart : public QChartView {
    Q_OBJECT

  public:
    explicit YearChart(QWidget* parent = nullptr);

    void Show(const std::array<MonthFigures, 12>& months);

    QBarSet* nets() const { return nets_; }
    QLineSeries* taxes() const { return taxes_; }

  private:
    QBarSet* nets_;
    QLineSeries* taxes_;
};

}  // namespace tesuro
