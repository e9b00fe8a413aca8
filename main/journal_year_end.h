#pragma once

#include <QChartView>
#include <QStandardItemModel>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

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

// Two figures of each position as two bars in yen, the positions (account and code) along the
// bottom; the chart follows the palette.
class PositionBarChart : public QChartView {
    Q_OBJECT

  public:
    PositionBarChart(const QString& first, const QString& second, QWidget* parent);

    QBarSet* first() const { return first_; }
    QBarSet* second() const { return second_; }
    QBarCategoryAxis* positions() const { return positions_; }

  protected:
    // One position a name, with its two figures.
    struct Bar {
        QString name;
        double first = 0;
        double second = 0;
    };
    void ShowBars(const std::vector<Bar>& bars);
    void changeEvent(QEvent* event) override;

  private:
    QBarSet* first_;
    QBarSet* second_;
    QBarCategoryAxis* positions_;
    QValueAxis* yen_;
};

// Each position's unrealized gain and the tax its sale would withhold (above 0) or give back
// (below), the positions grouped by account.
class YearEndChart : public PositionBarChart {
    Q_OBJECT

  public:
    explicit YearEndChart(QWidget* parent = nullptr);

    void Show(const YearEnd& yearEnd);

    QBarSet* unrealized() const { return first(); }
    QBarSet* taxes() const { return second(); }
};

// Each priced position's cost against its market value, grouped by account.
class PositionsValueChart : public PositionBarChart {
    Q_OBJECT

  public:
    explicit PositionsValueChart(QWidget* parent = nullptr);

    // accountNames: the account's name of a position's account id.
    void Show(const std::vector<Position>& positions,
              const std::map<std::string, IssuePrice>& prices,
              const std::function<QString(std::int64_t)>& accountName);

    QBarSet* costs() const { return first(); }
    QBarSet* values() const { return second(); }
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
