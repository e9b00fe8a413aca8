#pragma once

#include <QChartView>
#include <QStandardItemModel>
#include <QWidget>

#include "journal/year_end_plan.h"

class QBarSet;
class QBarCategoryAxis;
class QDateEdit;
class QLabel;
class QSpinBox;
class QTableView;
class QValueAxis;

namespace tesuro {

class JournalStore;

enum YearEndColumn {
    kYearEndAccountColumn,
    kYearEndCodeColumn,
    kYearEndSharesColumn,
    kYearEndUnitCostColumn,
    kYearEndPriceColumn,
    kYearEndMarketValueColumn,
    kYearEndUnrealizedColumn,
    kYearEndSettleColumn,
    kYearEndGainColumn,
    kYearEndNationalColumn,
    kYearEndLocalColumn,
    kYearEndNetColumn,
    kYearEndBuyBackColumn,
    kYearEndColumnCount
};

// Each position's unrealized gain and the tax its sale would withhold (above 0) or give back
// (below), as two bars a position, the positions grouped by account.
class YearEndChart : public QChartView {
    Q_OBJECT

  public:
    explicit YearEndChart(QWidget* parent = nullptr);

    void Show(const YearEnd& yearEnd);

    QBarSet* unrealized() const { return unrealized_; }
    QBarSet* taxes() const { return taxes_; }
    QBarCategoryAxis* positions() const { return positions_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void FollowPalette();

    QBarSet* unrealized_;
    QBarSet* taxes_;
    QBarCategoryAxis* positions_;
    QValueAxis* yen_;
};

// The year-end decision: every position at its price, what selling it all on the date does
// (by YearEndOf), the last trade date settling in the year and the NISA allowance left.
class YearEndPage : public QWidget {
    Q_OBJECT

  public:
    YearEndPage(JournalStore& store, QWidget* parent);

    // Reads the store's contents again for the date and year chosen.
    void Refresh();

    QDateEdit* date() const { return date_; }
    QSpinBox* year() const { return year_; }
    QLabel* summary() const { return summary_; }
    QTableView* view() const { return view_; }
    YearEndChart* chart() const { return chart_; }

  private:
    JournalStore& store_;
    QDateEdit* date_;
    QSpinBox* year_;
    QLabel* summary_;
    QStandardItemModel model_;
    QTableView* view_;
    YearEndChart* chart_;
};

}  // namespace tesuro
