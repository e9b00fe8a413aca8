#pragma once

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QString>
#include <cstdint>
#include <optional>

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
    kPositionColumnCount
};

QString AccountKindText(AccountKind kind);
QString EntryKindText(EntryKind kind);

// The journal's entries, one row each; a trade's amount is its cost or proceeds with fees.
void FillEntries(QStandardItemModel& model, const JournalStore& store);
// The positions held now, by account and code.
void FillPositions(QStandardItemModel& model, const JournalStore& store);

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
