/*
 * Groups entries by account and code, turns each group's trades and splits into ledger entries,
 * and runs AverageCostLedger on it, giving either the shares and cost held or each sale's cost.
 * Groups come in map order, by account id and then code; within a group the entries keep their
 * input order, which the ledger applies as given.
 */
#include "journal/positions.h"

#include <map>
#include <utility>

namespace tesuro {
namespace {

using IssueKey = std::pair<std::int64_t, std::string>;

// The entries of each account and issue that the average cost takes: trades and splits.
std::map<IssueKey, std::vector<const Entry*>> ByIssue(const std::vector<Entry>& entries,
                                                      std::optional<Date> through) {
    std::map<IssueKey, std::vector<const Entry*>> issues;
    for (const Entry& e : entries) {
        // Dividends never reach the ledger, and with a `through` date an entry after it is left
        // out while one on the date itself is kept.
        if (e.kind != EntryKind::kDividend && (!through || !(*through < e.date))) {
            issues[{e.account, e.code}].push_back(&e);
        }
    }
    return issues;
}

std::vector<LedgerEntry> LedgerOf(const std::vector<const Entry*>& entries, bool bookValue) {
    std::vector<LedgerEntry> ledger;
    ledger.reserve(entries.size());
    for (const Entry* e : entries) {
        LedgerEntry l;
        l.date = e->date;
        switch (e->kind) {
            case EntryKind::kBuy:
                l.kind = LedgerEntryKind::Buy;
                l.shares = e->shares;
                // With bookValue a buy counts price × shares alone; otherwise BuyCost adds its fee
                // and fee tax. A sale's proceeds always take its fees off.
                l.amount = bookValue ? TradeValueYen(e->price, e->shares)
                                     : BuyCost(e->price, e->shares, e->fee, e->feeTax);
                break;
            case EntryKind::kSell:
                l.kind = LedgerEntryKind::Sale;
                l.shares = e->shares;
                l.amount = SaleProceeds(e->price, e->shares, e->fee, e->feeTax);
                break;
            case EntryKind::kSplit:
            case EntryKind::kDividend:
                l.kind = LedgerEntryKind::Split;
                l.splitOld = e->ratioOld;
                l.splitNew = e->ratioNew;
                break;
        }
        ledger.push_back(l);
    }
    return ledger;
}

}  // namespace

std::vector<Position> PositionsOf(const std::vector<Entry>& entries, std::optional<Date> through) {
    std::vector<Position> positions;
    for (const auto& [key, issue] : ByIssue(entries, through)) {
        const LedgerResult result = AverageCostLedger(LedgerOf(issue, false));
        // A fully sold issue is left out of the positions, though its ledger still ran and could
        // still raise.
        if (result.position.shares == 0) {
            continue;
        }
        std::string name;
        // The last non-empty name in entry order wins, so an entry without a name does not clear
        // an earlier one.
        for (const Entry* e : issue) {
            if (!e->name.empty()) {
                name = e->name;
            }
        }
        positions.push_back(Position{key.first, key.second, name, result.position.shares,
                                     result.position.cost, result.position.UnitCost()});
    }
    return positions;
}

std::vector<CostedSale> CostedSales(const std::vector<Entry>& entries, bool bookValue) {
    std::vector<CostedSale> sales;
    for (const auto& [key, issue] : ByIssue(entries, std::nullopt)) {
        const LedgerResult result = AverageCostLedger(LedgerOf(issue, bookValue));
        for (const SaleCosting& s : result.sales) {
            // s.entry indexes the ledger, which LedgerOf built one for one from `issue`, so the
            // same index finds the sale's own entry.
            sales.push_back(CostedSale{*issue[s.entry], s.proceeds, s.unitCost, s.cost, s.gain});
        }
    }
    return sales;
}

}  // namespace tesuro
