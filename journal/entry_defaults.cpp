/*
 * Fills in an entry from a draft and its account: the settlement date, a trade's fee from the
 * account's fee table, and a dividend's withheld taxes. CompleteEntry copies the draft's members
 * and asks ChargePlan for the fee only when both fee members are absent. It runs CheckEntry before
 * the charge and again at the end.
 */
#include "journal/entry_defaults.h"

#include "engine/average_cost.h"
#include "engine/error.h"
#include "engine/fee_table.h"
#include "engine/rules_in_force.h"
#include "engine/tax_year.h"

namespace tesuro {
namespace {

// The plan's charge of a trade on its own (a daily plan's day is shared out by the journal),
// whole yen.
void ChargePlan(const std::string& plan, Entry& e) {
    // A plan whose text gives no table leaves the fee and the tax at 0, and the entry is not
    // marked charged.
    const std::optional<FeeTable> table = FeeTableFromText(plan);
    if (!table) {
        return;
    }
    const TradeCharge charge =
        PlanChargeOn(*table, e.date, Money::FromYen(TradeValueYen(e.price, e.shares)));
    // Integer division by kRawPerYen drops any fraction of a yen from the fee and from its tax.
    e.fee = charge.fee.raw / Money::kRawPerYen;
    e.feeTax = charge.consumptionTax.raw / Money::kRawPerYen;
    e.charged = true;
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
    // A given date wins; otherwise a trade settles on the SettlementDate of its trade date, and
    // any other kind settles on its own date.
    e.settle = d.settle ? *d.settle : trade ? SettlementDate(d.date) : d.date;
    switch (d.kind) {
        case EntryKind::kBuy:
        case EntryKind::kSell:
            e.shares = d.shares;
            e.price = d.price;
            // Checked before the plan charges, so that the shares, price and settlement date are
            // valid and the trade value is within range; the fees are still 0 here.
            CheckEntry(e);
            // When one fee member is given, the other becomes 0 and the plan charges nothing.
            if (!d.fee && !d.feeTax) {
                ChargePlan(account.plan, e);
            } else {
                e.fee = d.fee.value_or(0);
                e.feeTax = d.feeTax.value_or(0);
                e.charged = d.charged;
            }
            break;
        case EntryKind::kSplit:
            e.ratioOld = d.ratioOld;
            e.ratioNew = d.ratioNew;
            break;
        case EntryKind::kDividend: {
            e.amount = d.amount;
            TaxParts due;
            // The tax is worked out only outside NISA and only when a tax member is missing, from
            // the rates of the payment year; a tax member that is given is kept.
            if (account.kind != AccountKind::kNisa && (!d.national || !d.local)) {
                try {
                    due = GainsTaxOn(d.amount, GainsTaxRatesOf(e.settle.year));
                } catch (const Error&) {
                    throw FieldError(Error(ErrorKind::InvalidOperation,
                                           "配当 " + std::to_string(d.amount) +
                                               " 円は源泉徴収税額を計算できる範囲を超えています",
                                           "The dividend of " + std::to_string(d.amount) +
                                               " yen is beyond the range its tax is worked out in"),
                                     "amount", std::to_string(d.amount));
                }
            }
            e.national = d.national.value_or(due.national);
            e.local = d.local.value_or(due.local);
            break;
        }
    }
    // The only check for splits and dividends, and for trades the check of the fees as filled in.
    CheckEntry(e);
    return e;
}

}  // namespace tesuro
