/*
 * Turns a JournalStore's contents into the journal window's tables and summary lines. The entry
 * list is a custom table model: FillEntries fills it and EntryFilter narrows it by account, year
 * and code prefix. Positions, the year sheet and tax movements go into QStandardItemModels that
 * each fill function clears and builds again. Every cell carries a sort key under kSortRole beside
 * its text, so numbers sort by value and not by their grouped text. Headers and labels are
 * translated when a table is filled, so a language change shows only after the next fill.
 */
#include "main/journal_tables.h"

#include "journal/position_value.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QStandardItem>
#include <map>
#include <optional>
#include <string>

#include "engine/number_text.h"
#include "engine/year_end.h"
#include "journal/account_year.h"
#include "journal/positions.h"
#include "journal/year_sheet.h"
#include "main/grouped_numbers.h"
#include "main/journal_store.h"
#include "main/text_conversion.h"

namespace tesuro {
namespace {

// Every cell is read-only and keeps its sort key under kSortRole, apart from the text it shows.
QStandardItem* Cell(const QString& text, const QVariant& sortKey) {
    auto* item = new QStandardItem(text);
    item->setData(sortKey, kSortRole);
    item->setEditable(false);
    return item;
}
// A text cell sorts by its own text.
QStandardItem* TextCell(const QString& text) {
    return Cell(text, text);
}
// The raw value is the key, so 1000 sorts after 999 even though the text "1,000" sorts before
// "999".
QStandardItem* NumberCell(std::int64_t value) {
    QStandardItem* item = Cell(GroupedWhole(value), qlonglong(value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
// Sorts as zero, among the zeros, rather than by its empty text; it is left unaligned because it
// shows nothing.
QStandardItem* BlankNumberCell() {
    QStandardItem* item = Cell(QString(), qlonglong(0));
    return item;
}
// The date's text is both what is shown and the sort key.
QStandardItem* DateCell(Date date) {
    const QString text = ToQString(DateText(date));
    return Cell(text, text);
}

void SetHeaders(QStandardItemModel& model, const QStringList& headers) {
    model.setHorizontalHeaderLabels(headers);
}

}  // namespace

// One translated label per kind; a value outside the four enumerators gets an empty string after
// the switch.
QString AccountKindText(AccountKind kind) {
    switch (kind) {
        case AccountKind::kWithholding:
            return QCoreApplication::translate("JournalWindow", "特定（源泉あり）");
        case AccountKind::kSpecified:
            return QCoreApplication::translate("JournalWindow", "特定（源泉なし）");
        case AccountKind::kGeneral:
            return QCoreApplication::translate("JournalWindow", "一般");
        case AccountKind::kNisa:
            return QCoreApplication::translate("JournalWindow", "NISA");
    }
    return {};
}

// One translated label per entry kind; a value outside the four enumerators gets an empty string.
QString EntryKindText(EntryKind kind) {
    switch (kind) {
        case EntryKind::kBuy:
            return QCoreApplication::translate("JournalWindow", "買付");
        case EntryKind::kSell:
            return QCoreApplication::translate("JournalWindow", "売付");
        case EntryKind::kSplit:
            return QCoreApplication::translate("JournalWindow", "分割・併合");
        case EntryKind::kDividend:
            return QCoreApplication::translate("JournalWindow", "配当");
    }
    return {};
}

// A flat table: a valid parent has no children, as a table model must report.
int EntryTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int EntryTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headers_.size());
}

// Only the horizontal display texts come from headers_; row numbers and other roles go to the base
// class.
QVariant EntryTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < headers_.size()) {
        return headers_[section];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

// A row past rows_ gives an empty variant; a column out of range is handled by the default case in
// Cell.
QVariant EntryTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(rows_.size())) {
        return {};
    }
    return Cell(rows_[std::size_t(index.row())], index.column(), role);
}

// The date column also answers the custom roles with the entry's id, account and year;
// filterAcceptsRow reads the account and year from there whatever is shown.
QVariant EntryTable::Cell(const Row& row, int column, int role) const {
    const Entry& e = row.entry;
    if (column == kDateColumn) {
        switch (role) {
            case kEntryIdRole:
                return qlonglong(e.id);
            case kAccountRole:
                return qlonglong(e.account);
            case kYearRole:
                return e.date.year;
            default:
                break;
        }
    }
    // The text and the sort key of the cell; a number right-aligned.
    QString text;
    // Left invalid for a cell with no key of its own, so that kSortRole falls back to the text.
    QVariant key;
    bool number = false;
    // Shares, price, fee and fee tax apply only to buys and sells; other kinds leave those cells
    // blank.
    const bool trade = e.kind == EntryKind::kBuy || e.kind == EntryKind::kSell;
    // Sets the text, the key and the right alignment together for a whole-yen or share count.
    const auto whole = [&](std::int64_t value) {
        text = GroupedWhole(value);
        key = qlonglong(value);
        number = true;
    };
    switch (column) {
        case kDateColumn:
            text = ToQString(DateText(e.date));
            break;
        case kSettleColumn:
            text = ToQString(DateText(e.settle));
            break;
        case kAccountColumn:
            text = row.account;
            break;
        case kKindColumn:
            text = EntryKindText(e.kind);
            break;
        case kCodeColumn:
            text = ToQString(e.code);
            break;
        case kNameColumn:
            text = ToQString(e.name);
            break;
        case kSharesColumn:
            if (trade) {
                whole(e.shares);
            } else if (e.kind == EntryKind::kSplit) {
                // A split shows its ratio as old:new, such as "1:2", and sorts as zero with the
                // blank numbers.
                text = QStringLiteral("%1:%2").arg(e.ratioOld).arg(e.ratioNew);
                key = qlonglong(0);
                number = true;
            }
            break;
        case kPriceColumn:
            if (trade) {
                text = GroupedYen(e.price);
                // The price sorts by its raw stored value, so two prices that group to similar
                // text still order exactly.
                key = qlonglong(e.price.raw);
                number = true;
            }
            break;
        case kFeeColumn:
            if (trade) {
                whole(e.fee);
            }
            break;
        case kFeeTaxColumn:
            if (trade) {
                whole(e.feeTax);
            }
            break;
        case kAmountColumn:
            // Every kind but a split has an amount, dividends included.
            if (e.kind != EntryKind::kSplit) {
                whole(EntryAmount(e));
            }
            break;
        default:
            // Columns past the amount column give nothing in any role.
            return {};
    }
    // Columns from the shares column on are the numeric ones; one left blank, such as a dividend's
    // fee, sorts as zero instead of by empty text.
    if (column >= kSharesColumn && !key.isValid()) {
        key = qlonglong(0);  // a blank number cell
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text;
        case kSortRole:
            // Text columns, having no key, sort by their text.
            return key.isValid() ? key : QVariant(text);
        case Qt::TextAlignmentRole:
            return number ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
        default:
            return {};
    }
}

// Everything is swapped between beginResetModel and endResetModel, so views drop their indexes and
// the filter reruns over the new rows; the headers are rebuilt so a language change shows.
void FillEntries(EntryTable& model, const JournalStore& store) {
    model.beginResetModel();
    model.headers_ = {
        QCoreApplication::translate("JournalWindow", "約定日"),
        QCoreApplication::translate("JournalWindow", "受渡日"),
        QCoreApplication::translate("JournalWindow", "口座"),
        QCoreApplication::translate("JournalWindow", "種類"),
        QCoreApplication::translate("JournalWindow", "コード"),
        QCoreApplication::translate("JournalWindow", "銘柄"),
        QCoreApplication::translate("JournalWindow", "株数"),
        QCoreApplication::translate("JournalWindow", "単価"),
        QCoreApplication::translate("JournalWindow", "手数料"),
        QCoreApplication::translate("JournalWindow", "消費税"),
        QCoreApplication::translate("JournalWindow", "金額"),
    };
    model.rows_.clear();
    model.rows_.reserve(store.contents().entries.size());
    // AccountName scans the accounts one by one, so each account's name is looked up once here and
    // its QString shared by all that account's rows.
    std::map<std::int64_t, QString> names;  // one shared text an account
    for (const Entry& e : store.contents().entries) {
        auto name = names.find(e.account);
        if (name == names.end()) {
            // An account missing from the contents gets its id as text, as AccountName gives it.
            name = names.emplace(e.account, ToQString(store.AccountName(e.account))).first;
        }
        model.rows_.push_back({e, name->second});
    }
    model.endResetModel();
}

namespace {

// A price's cells marked when it is of a day before the one asked.
void MarkStale(const std::vector<QStandardItem*>& cells, Date priced, Date asked) {
    // A price of the very day asked, or later, is left unmarked.
    if (!(priced < asked)) {
        return;
    }
    // The whole days between the two, such as 3 for a price from three days before the day asked.
    const qint64 days = ToQDate(priced).daysTo(ToQDate(asked));
    const QString tip = QCoreApplication::translate("JournalWindow", "%1 の価格です（%2 日前）")
                            .arg(ToQString(DateText(priced)))
                            .arg(days);
    for (QStandardItem* cell : cells) {
        cell->setToolTip(tip);
        cell->setForeground(QBrush(QColor(0xc0, 0x60, 0x00)));
    }
}

// A total as the page says it: the cost, and the market value and unrealized gain when priced.
QString TotalText(const QString& name, const PositionsTotal& total) {
    // The market value and unrealized gain are added only when the total has a market value; the
    // unrealized gain is read whenever it does.
    QString text = QCoreApplication::translate("JournalWindow", "%1: 取得費 %2 円")
                       .arg(name, GroupedWhole(total.cost));
    if (total.marketValue) {
        text += QCoreApplication::translate("JournalWindow", "・時価 %1 円・評価損益 %2 円")
                    .arg(GroupedWhole(*total.marketValue), GroupedWhole(*total.unrealized));
    }
    return text;
}

}  // namespace

// clear() drops the headers along with the rows, so they are set again on each fill. Each position
// gets the latest price of its code dated on or before the day asked.
void FillPositions(QStandardItemModel& model, const JournalStore& store, Date date) {
    model.clear();
    SetHeaders(model, {
                          QCoreApplication::translate("JournalWindow", "口座"),
                          QCoreApplication::translate("JournalWindow", "コード"),
                          QCoreApplication::translate("JournalWindow", "銘柄"),
                          QCoreApplication::translate("JournalWindow", "株数"),
                          QCoreApplication::translate("JournalWindow", "取得費"),
                          QCoreApplication::translate("JournalWindow", "平均取得単価"),
                          QCoreApplication::translate("JournalWindow", "単価"),
                          QCoreApplication::translate("JournalWindow", "価格の日付"),
                          QCoreApplication::translate("JournalWindow", "時価"),
                          QCoreApplication::translate("JournalWindow", "評価損益"),
                      });
    const std::map<std::string, IssuePrice> prices = store.PricesOn(date);
    for (const Position& p : PositionsOf(store.contents().entries)) {
        QStandardItem* account = TextCell(ToQString(store.AccountName(p.account)));
        // The account id goes under kAccountRole on the first cell, so a row can be matched by id
        // rather than by name.
        account->setData(qlonglong(p.account), kAccountRole);
        QList<QStandardItem*> row{account,
                                  TextCell(ToQString(p.code)),
                                  TextCell(ToQString(p.name)),
                                  NumberCell(p.shares),
                                  NumberCell(p.cost),
                                  NumberCell(p.unitCost)};
        // Prices are found by code; a code with no price on or before the date gets blank cells,
        // so every row keeps ten columns.
        if (const auto price = prices.find(p.code); price != prices.end()) {
            const IssuePrice& priced = price->second;
            // The gain is the market value less the cost: a value of 120,000 on a cost of 100,000
            // shows 20,000.
            const std::int64_t value = MarketValueYen(p.shares, priced.price);
            QStandardItem* priceCell = Cell(GroupedYen(priced.price), qlonglong(priced.price.raw));
            priceCell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QStandardItem* dateCell = DateCell(priced.date);
            // The price and its date are both marked when the price is older than the day asked.
            MarkStale({priceCell, dateCell}, priced.date, date);
            row << priceCell << dateCell << NumberCell(value) << NumberCell(value - p.cost);
        } else {
            // A blank price, an empty date text, and blank value and gain.
            row << BlankNumberCell() << TextCell(QString()) << BlankNumberCell()
                << BlankNumberCell();
        }
        model.appendRow(row);
    }
}

// One line per account, then the total over all of them. It relies on PositionsOf giving each
// account's positions together: the running account total is flushed whenever the account changes.
QString PositionsTotalText(const JournalStore& store, Date date) {
    const std::map<std::string, IssuePrice> prices = store.PricesOn(date);
    QStringList lines;
    std::optional<std::int64_t> account;
    PositionsTotal accountTotal;
    PositionsTotal total;
    // On the first position no account is set yet, so nothing is written; each call starts the
    // next account's total from zero.
    const auto close = [&] {
        if (account) {
            lines << TotalText(ToQString(store.AccountName(*account)), accountTotal);
            total.Add(accountTotal);
        }
        accountTotal = {};
    };
    // PositionsOf gives them by account and code.
    for (const Position& p : PositionsOf(store.contents().entries)) {
        if (account != p.account) {
            close();
            account = p.account;
        }
        accountTotal.Add(p, PriceOf(p, prices));
    }
    // Flushes the last account; with no positions at all only the total line is written, with a
    // cost of zero.
    close();
    lines << TotalText(QCoreApplication::translate("JournalWindow", "合計"), total);
    return lines.join(QLatin1Char('\n'));
}

// One row per account from YearSheet for the year; the NISA allowance left is blank for a row that
// has none.
void FillYear(QStandardItemModel& model, const JournalStore& store, int year) {
    model.clear();
    SetHeaders(model, {
                          QCoreApplication::translate("JournalWindow", "口座"),
                          QCoreApplication::translate("JournalWindow", "種類"),
                          QCoreApplication::translate("JournalWindow", "譲渡益"),
                          QCoreApplication::translate("JournalWindow", "譲渡損"),
                          QCoreApplication::translate("JournalWindow", "損益"),
                          QCoreApplication::translate("JournalWindow", "配当"),
                          QCoreApplication::translate("JournalWindow", "源泉徴収"),
                          QCoreApplication::translate("JournalWindow", "還付"),
                          QCoreApplication::translate("JournalWindow", "年間の税額"),
                          QCoreApplication::translate("JournalWindow", "NISA枠の残り"),
                      });
    const JournalContents& contents = store.contents();
    for (const YearSheetRow& r : YearSheet(contents.entries, contents.accounts, year)) {
        model.appendRow({TextCell(ToQString(r.account.name)),
                         TextCell(AccountKindText(r.account.kind)), NumberCell(r.gains),
                         NumberCell(r.losses), NumberCell(r.net), NumberCell(r.dividends),
                         NumberCell(r.withheld), NumberCell(r.refunded), NumberCell(r.tax),
                         r.nisaLeft ? NumberCell(*r.nisaLeft) : BlankNumberCell()});
    }
}

// Each tax movement of each account in the year, one row each. The sign of national plus local tax
// picks the label: zero or more is withholding, so national -300 and local -100 give -400 and read
// as a refund.
void FillMovements(QStandardItemModel& model, const JournalStore& store, int year) {
    model.clear();
    SetHeaders(model, {
                          QCoreApplication::translate("JournalWindow", "受渡日"),
                          QCoreApplication::translate("JournalWindow", "口座"),
                          QCoreApplication::translate("JournalWindow", "徴収・還付"),
                          QCoreApplication::translate("JournalWindow", "所得税"),
                          QCoreApplication::translate("JournalWindow", "住民税"),
                          QCoreApplication::translate("JournalWindow", "計"),
                      });
    const JournalContents& contents = store.contents();
    for (const AccountYear& y : AccountYears(contents.entries, contents.accounts, year)) {
        for (const TaxMovement& m : y.movements) {
            const std::int64_t total = m.national + m.local;
            model.appendRow(
                {DateCell(m.settle), TextCell(ToQString(y.account.name)),
                 TextCell(total >= 0 ? QCoreApplication::translate("JournalWindow", "徴収")
                                     : QCoreApplication::translate("JournalWindow", "還付")),
                 NumberCell(m.national), NumberCell(m.local), NumberCell(total)});
        }
    }
}

// The estimate is the last year ReturnEstimate gives. The losses carried out are summed into one
// figure. The tenth placeholder is filled by a second arg call, which replaces the lowest-numbered
// one left, %10.
QString ReturnEstimateText(const JournalStore& store, int year) {
    const JournalContents& contents = store.contents();
    const ReturnYear r = ReturnEstimate(contents.entries, contents.accounts, year, {}).back();
    std::int64_t carriedOut = 0;
    for (const CarriedLoss& loss : r.carriedOut) {
        carriedOut += loss.amount;
    }
    return QCoreApplication::translate(
               "JournalWindow",
               "確定申告の見積もり（特定口座・源泉徴収なしと一般口座）: 損益 %1 円・配当 %2 "
               "円・繰越損失の控除 %3 円・課税される譲渡益 %4 円と配当 %5 円・税 %6 "
               "円（所得税 %7・住民税 %8）・翌年への繰越 %9 円・期限切れ %10 円")
        .arg(GroupedWhole(r.net), GroupedWhole(r.dividends),
             GroupedWhole(r.carriedAgainstGains + r.carriedAgainstDividends),
             GroupedWhole(r.taxableGains), GroupedWhole(r.taxableDividends),
             GroupedWhole(r.tax.Total()), GroupedWhole(r.tax.national), GroupedWhole(r.tax.local),
             GroupedWhole(carriedOut))
        .arg(GroupedWhole(r.expired));
}

// No account means every account; invalidateRowsFilter reruns filterAcceptsRow over the rows
// without resetting the model.
void EntryFilter::SetAccount(std::optional<std::int64_t> account) {
    account_ = account;
    invalidateRowsFilter();
}

// No year means every year; the rows are filtered again at once.
void EntryFilter::SetYear(std::optional<int> year) {
    year_ = year;
    invalidateRowsFilter();
}

// Spaces around the typed code are trimmed, so they do not hide every row.
void EntryFilter::SetCode(const QString& code) {
    code_ = code.trimmed();
    invalidateRowsFilter();
}

// The account and year come from the date column's roles. The code matches as a case-insensitive
// prefix, so "72" keeps "7203"; an empty code keeps every row.
bool EntryFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QModelIndex first = sourceModel()->index(sourceRow, kDateColumn, sourceParent);
    if (account_ && first.data(kAccountRole).toLongLong() != *account_) {
        return false;
    }
    if (year_ && first.data(kYearRole).toInt() != *year_) {
        return false;
    }
    const QString code =
        sourceModel()->index(sourceRow, kCodeColumn, sourceParent).data().toString();
    return code_.isEmpty() || code.startsWith(code_, Qt::CaseInsensitive);
}

}  // namespace tesuro
