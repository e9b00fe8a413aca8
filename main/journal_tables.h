#pragma once

#include <QAbstractTableModel>
#include <QDate>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "journal/entry.h"

namespace tesuro {

class JournalStore;

// The roles of the journal window's table cells: each cell's sort key, and on a row's first
// cell the entry's id, account id and trade year.
inline constexpr int kSortRole = Qt::UserRole;
inline constexpr int kEntryIdRole = Qt::UserRole + 1;
inline constexpr int kAccountRole = Qt::UserRole + 2;
inline constexpr int kYearRole = Qt::UserRole + 3;

enum EntryColumn {
    kDateColumn,
    kSettleColumn,
    kAccountColumn,
    kKindColumn,
    kCodeColumn,
    kNameColumn,
    kSharesColumn,
    kPriceColumn,
    kFeeColumn,
    kFeeTaxColumn,
    kAmountColumn,
    kEntryColumnCount
};

enum PositionColumn {
    kPositionAccountColumn,
    kPositionCodeColumn,
    kPositionNameColumn,
    kPositionSharesColumn,
    kPositionCostColumn,
    kPositionUnitCostColumn,
    kPositionPriceColumn,
    kPositionPriceDateColumn,
    kPositionMarketValueColumn,
    kPositionUnrealizedColumn,
    kPositionColumnCount
};

inline QDate ToQDate(Date date) {
    return QDate(date.year, date.month, date.day);
}
inline Date DateOf(const QDate& date) {
    return Date{date.year(), date.month(), date.day()};
}

QString AccountKindText(AccountKind kind);
QString EntryKindText(EntryKind kind);

// The journal's entries, one row each, with the cells and roles a QStandardItemModel of them
// would hold. A cell is made when a view or the sorting proxy asks for it, and filling is one
// reset, so a journal of 10^5 entries is not appended row by row behind the proxy.
class EntryTable : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    friend void FillEntries(EntryTable& model, const JournalStore& store);
    struct Row {
        Entry entry;
        QString account;
    };
    QVariant Cell(const Row& row, int column, int role) const;

    std::vector<Row> rows_;
    QStringList headers_;
};

// The journal's entries, one row each; a trade's amount is its cost or proceeds with fees.
void FillEntries(EntryTable& model, const JournalStore& store);
// The positions held now, by account and code, at each code's latest price dated on or before
// `date` (blank without one): its market value and unrealized gain. A price of an earlier day
// than `date` is marked, its cells coloured and their tool tip giving its age.
void FillPositions(QStandardItemModel& model, const JournalStore& store, Date date);
// The positions' totals as the table of FillPositions shows them, a line for each account and
// one for all: the cost, and the market value and unrealized gain of the priced positions.
QString PositionsTotalText(const JournalStore& store, Date date);

enum YearColumn {
    kYearAccountColumn,
    kYearKindColumn,
    kYearGainsColumn,
    kYearLossesColumn,
    kYearNetColumn,
    kYearDividendsColumn,
    kYearWithheldColumn,
    kYearRefundedColumn,
    kYearTaxColumn,
    kYearNisaLeftColumn,
    kYearColumnCount
};

// Each account's tax year by settlement date: the gains and losses of its sales, their net,
// the dividends, the tax withheld and refunded along the year, the year's tax after them and,
// for NISA, the growth allowance left.
void FillYear(QStandardItemModel& model, const JournalStore& store, int year);

// The tax movements of the withholding accounts by settlement day: withheld above 0,
// refunded below.
void FillMovements(QStandardItemModel& model, const JournalStore& store, int year);

// The return's estimate for the year (ReturnEstimate) over the specified accounts without
// withholding and the general accounts: the net and dividends, the carried losses used, what
// is taxed and its tax, and the loss carried out and expired.
QString ReturnEstimateText(const JournalStore& store, int year);

// The entries of one account, one trade year and a code (each when given).
class EntryFilter : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetAccount(std::optional<std::int64_t> account);
    void SetYear(std::optional<int> year);
    // Codes starting with the text; empty: all.
    void SetCode(const QString& code);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    std::optional<std::int64_t> account_;
    std::optional<int> year_;
    QString code_;
};

}  // namespace tesuro
