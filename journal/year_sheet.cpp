/*
 * Builds one row of the year's working sheet per account from its AccountYear and its costed
 * sales, and writes those rows as CSV.
 */
#include "journal/year_sheet.h"

#include "engine/spreadsheet_cell.h"
#include "journal/account_year.h"
#include "journal/csv_table.h"
#include "journal/positions.h"

namespace tesuro {

std::vector<YearSheetRow> YearSheet(const std::vector<Entry>& entries,
                                    const std::vector<Account>& accounts, int year) {
    const std::vector<CostedSale> sales = CostedSales(entries);
    std::vector<YearSheetRow> rows;
    for (const AccountYear& y : AccountYears(entries, accounts, year)) {
        YearSheetRow row;
        row.account = y.account;
        for (const CostedSale& s : sales) {
            // Each sale settled in the year adds its size to gains or to losses; a gain of exactly
            // 0 counts as a loss of 0.
            if (s.entry.account == y.account.id && s.entry.settle.year == year) {
                (s.gain > 0 ? row.gains : row.losses) += s.gain > 0 ? s.gain : -s.gain;
            }
        }
        row.net = y.net;
        row.dividends = y.dividends;
        // A withholding account's tax moves with each settlement day; elsewhere only the
        // dividends' tax is withheld.
        row.withheld = y.movements.empty() ? y.tax.Total() : 0;
        // Movements are split by sign: +500, -200 and +100 give withheld 600 and refunded 200.
        for (const TaxMovement& m : y.movements) {
            const std::int64_t total = m.national + m.local;
            (total > 0 ? row.withheld : row.refunded) += total > 0 ? total : -total;
        }
        row.tax = y.tax.Total();
        if (y.nisa) {
            row.nisaLeft = y.nisa->left;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string YearSheetCsv(const std::vector<YearSheetRow>& rows, int year) {
    std::string text = "account,kind,year,gains,losses,net,dividends,withheld,refunded,tax\n";
    for (const YearSheetRow& r : rows) {
        // The account name passes through InertCellText before CSV quoting; nisaLeft is not
        // written.
        text += CsvCellOf(InertCellText(r.account.name)) + ',' +
                std::string(AccountKindName(r.account.kind));
        // The year comes first, then every figure as a whole integer, in the header's order.
        for (const std::int64_t n : {std::int64_t(year), r.gains, r.losses, r.net, r.dividends,
                                     r.withheld, r.refunded, r.tax}) {
            text += ',' + std::to_string(n);
        }
        text += '\n';
    }
    return text;
}

}  // namespace tesuro
