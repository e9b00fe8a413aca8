#include "journal/entry_defaults.h"

#include "engine/average_cost.h"
#include "engine/error.h"
#include "engine/fee_table.h"
#include "engine/tax_year.h"

namespace tesuro {
namespace {

// The consumption tax rate on a broker's fee on the trade date, in percent.
std::int64_t ConsumptionTaxPercentOn(Date date) {
    if (date < Date{2014, 4, 1}) {
        return 5;
    }
    return date < Date{2019, 10, 1} ? 8 : 10;
}

// The plan's fee on a trade and its consumption tax, whole yen.
void ChargePlan(const std::string& plan, Entry& e) {
    const std::optional<FeeTable> table = FeeTableFromText(plan);
    if (!table) {
        return;
    }
    const std::int64_t value = TradeValueYen(e.price, e.shares);
    e.fee = TableFee2014(*table, Money::FromYen(value)).raw / Money::kRawPerYen;
    e.feeTax = e.fee * ConsumptionTaxPercentOn(e.date) / 100;
}

}  // namespace

Entry CompleteEntry(const EntryDraft& d, const Account& account) {
    Entry e;
    e.account = account.id;
    e.kind = d.kind;
    e.date = d.date;
    e.code = d.code;
    e.name = d.name;
    e.memo = d.memo;
    const bool trade = d.kind == EntryKind::kBuy || d.kind == EntryKind::kSell;
    e.settle = d.settle ? *d.settle : trade ? SettlementDate(d.date) : d.date;
    switch (d.kind) {
        case EntryKind::kBuy:
        case EntryKind::kSell:
            e.shares = d.shares;
            e.price = d.price;
            CheckEntry(e);
            if (!d.fee && !d.feeTax) {
                ChargePlan(account.plan, e);
            } else {
                e.fee = d.fee.value_or(0);
                e.feeTax = d.feeTax.value_or(0);
            }
            break;
        case EntryKind::kSplit:
            e.ratioOld = d.ratioOld;
            e.ratioNew = d.ratioNew;
            break;
        case EntryKind::kDividend: {
            e.amount = d.amount;
            TaxParts due;
            if (account.kind != AccountKind::kNisa && (!d.national || !d.local)) {
                due = GainsTaxOn(d.amount, GainsTaxRatesOf(e.settle.year));
            }
            e.national = d.national.value_or(due.national);
            e.local = d.local.value_or(due.local);
            break;
        }
    }
    CheckEntry(e);
    return e;
}

}  // namespace tesuro
