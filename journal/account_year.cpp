#include "journal/account_year.h"

#include <algorithm>
#include <map>

#include "engine/average_cost.h"
#include "journal/positions.h"

namespace tesuro {
namespace {

// The growth allowance began in 2024; the older NISA's allowances are not tracked.
void AddNisa(const std::vector<Entry>& all, AccountYear& y) {
    if (y.year < kFirstNisaYear) {
        return;
    }
    std::vector<Entry> entries;
    for (const Entry& e : all) {
        if (e.account == y.account.id) {
            entries.push_back(e);
        }
    }
    std::vector<NisaEvent> events;
    std::vector<const Entry*> buys;  // the entry of each event, nullptr for a sale
    for (const Entry& e : entries) {
        if (e.account == y.account.id && e.kind == EntryKind::kBuy) {
            events.push_back(NisaEvent{e.settle.year, TradeValueYen(e.price, e.shares), 0});
            buys.push_back(&e);
        }
    }
    for (const CostedSale& s : CostedSales(entries, true)) {
        if (s.entry.account == y.account.id) {
            events.push_back(NisaEvent{s.entry.settle.year, 0, s.cost});
            buys.push_back(nullptr);
        }
    }
    // By year, buys before sales within one: a sale's book value comes back next year only.
    std::vector<std::size_t> order(events.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return events[a].year < events[b].year; });
    std::vector<NisaEvent> sorted;
    std::vector<const Entry*> sortedBuys;
    for (const std::size_t i : order) {
        if (events[i].year >= kFirstNisaYear && events[i].year <= y.year) {
            sorted.push_back(events[i]);
            sortedBuys.push_back(buys[i]);
        }
    }
    if (sorted.empty()) {
        y.nisa = NisaYear{y.year, 0, kNisaYearLimit, 0, kNisaLifetimeLimit, 0};
        return;
    }
    const NisaAllowance allowance = NisaAllowanceThrough(sorted, y.year);
    y.nisa = allowance.years.back();
    for (const NisaExcess& x : allowance.excesses) {
        const Entry* buy = sortedBuys[x.event];
        if (buy != nullptr && buy->settle.year == y.year) {
            y.warnings.push_back(DateText(buy->date) + " " + buy->code + " " +
                                 std::to_string(x.amount) + " 円");
        }
    }
}

}  // namespace

std::vector<AccountYear> AccountYears(const std::vector<Entry>& entries,
                                      const std::vector<Account>& accounts, int year) {
    std::map<std::int64_t, std::vector<SettledGain>> gains;
    for (const CostedSale& s : CostedSales(entries)) {
        if (s.entry.settle.year == year) {
            gains[s.entry.account].push_back(SettledGain{s.entry.settle, s.gain});
        }
    }
    std::map<std::int64_t, std::vector<DividendPayment>> dividends;
    for (const Entry& e : entries) {
        if (e.kind == EntryKind::kDividend && e.settle.year == year) {
            dividends[e.account].push_back(
                DividendPayment{e.settle, e.amount, TaxParts{e.national, e.local}});
        }
    }
    std::vector<AccountYear> years;
    for (const Account& a : accounts) {
        AccountYear y;
        y.account = a;
        y.year = year;
        const std::vector<SettledGain>& g = gains[a.id];
        const std::vector<DividendPayment>& d = dividends[a.id];
        for (const DividendPayment& p : d) {
            y.dividends += p.amount;
        }
        switch (a.kind) {
            case AccountKind::kWithholding: {
                std::vector<SettledGain> byDay = g;
                std::stable_sort(
                    byDay.begin(), byDay.end(),
                    [](const SettledGain& l, const SettledGain& r) { return l.settle < r.settle; });
                WithholdingYear w = WithholdingAccountYear(year, byDay, d);
                y.net = w.net;
                y.tax = w.tax;
                y.movements = std::move(w.movements);
                break;
            }
            case AccountKind::kSpecified:
            case AccountKind::kGeneral:
            case AccountKind::kNisa:
                for (const SettledGain& s : g) {
                    y.net += s.gain;
                }
                for (const DividendPayment& p : d) {
                    y.tax.national += p.withheld->national;
                    y.tax.local += p.withheld->local;
                }
                if (a.kind == AccountKind::kNisa) {
                    AddNisa(entries, y);
                }
                break;
        }
        years.push_back(std::move(y));
    }
    return years;
}

EntryNeeds YearNeeds(const std::vector<Account>& accounts, int year) {
    const SettledSpan span{Date{year, 1, 1}, Date{year, 12, 31}, {}};
    EntryNeeds needs;
    needs.sales.push_back(span);
    needs.dividends.push_back(span);
    SettledSpan nisa{Date{kFirstNisaYear, 1, 1}, Date{year, 12, 31}, {}};
    for (const Account& a : accounts) {
        if (a.kind == AccountKind::kNisa) {
            nisa.accounts.push_back(a.id);
        }
    }
    if (year >= kFirstNisaYear && !nisa.accounts.empty()) {
        needs.sales.push_back(nisa);
        needs.buys.push_back(nisa);
    }
    return needs;
}

std::vector<ReturnYear> ReturnEstimate(const std::vector<Entry>& entries,
                                       const std::vector<Account>& accounts, int year,
                                       const std::vector<std::int64_t>& included) {
    std::map<std::int64_t, AccountKind> kinds;
    for (const Account& a : accounts) {
        kinds[a.id] = a.kind;
    }
    const auto covered = [&](std::int64_t account) {
        const AccountKind kind = kinds[account];
        return kind == AccountKind::kSpecified || kind == AccountKind::kGeneral ||
               (kind == AccountKind::kWithholding &&
                std::find(included.begin(), included.end(), account) != included.end());
    };
    std::map<int, ReturnYearFigures> figures;
    figures[year].year = year;
    for (const CostedSale& s : CostedSales(entries)) {
        if (s.entry.settle.year <= year && covered(s.entry.account)) {
            ReturnYearFigures& f = figures[s.entry.settle.year];
            f.year = s.entry.settle.year;
            f.net += s.gain;
        }
    }
    for (const Entry& e : entries) {
        if (e.kind == EntryKind::kDividend && e.settle.year <= year && covered(e.account)) {
            ReturnYearFigures& f = figures[e.settle.year];
            f.year = e.settle.year;
            f.dividends += e.amount;
        }
    }
    std::vector<ReturnYearFigures> list;
    for (const auto& [y, f] : figures) {
        list.push_back(f);
    }
    return TaxReturns(list);
}

EntryNeeds ReturnNeeds(const std::vector<Account>& accounts, int year,
                       const std::vector<std::int64_t>& included) {
    SettledSpan covered{std::nullopt, Date{year, 12, 31}, {}};
    for (const Account& a : accounts) {
        if (a.kind == AccountKind::kSpecified || a.kind == AccountKind::kGeneral ||
            (a.kind == AccountKind::kWithholding &&
             std::find(included.begin(), included.end(), a.id) != included.end())) {
            covered.accounts.push_back(a.id);
        }
    }
    EntryNeeds needs;
    if (!covered.accounts.empty()) {  // none named would mean every account
        needs.sales.push_back(covered);
        needs.dividends.push_back(covered);
    }
    return needs;
}

}  // namespace tesuro
