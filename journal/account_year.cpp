/*
 * Builds each account's figures for one year: the net of settled sales, the dividends, the tax,
 * the withholding movements and the NISA allowance. It also builds multi-year tax return
 * estimates. AccountYears gathers YearParts from a full list of entries, and ReadAccountYears
 * gathers the same parts issue by issue from the journal. YearsOf then turns the parts into one
 * AccountYear per account, choosing the method by account kind. ReturnEstimate and
 * ReadReturnEstimate likewise feed ReturnFigures, which collects every year up to the one asked
 * and passes them to TaxReturns.
 */
#include "journal/account_year.h"

#include <algorithm>
#include <map>

#include "engine/average_cost.h"
#include "journal/journal.h"
#include "journal/positions.h"

namespace tesuro {
namespace {

// What one year's figures are made of, gathered from every entry (AccountYears) or read issue
// by issue (ReadAccountYears); YearsOf makes the figures from them.
struct YearParts {
    // Per account: the gains of the sales settled in the year, in CostedSales' order.
    std::map<std::int64_t, std::vector<SettledGain>> gains;
    // Per account, the dividends settled in the year, each carrying its own withheld tax.
    std::map<std::int64_t, std::vector<DividendPayment>> dividends;  // paid in the year
    // Per NISA account, from the growth allowance's first year to the year: the buys settled,
    // in Entries()' order, and the sales settled at their book value, in CostedSales' order.
    std::map<std::int64_t, std::vector<Entry>> nisaBuys;
    std::map<std::int64_t, std::vector<CostedSale>> nisaSales;
};

// True when the entry settles between the first NISA year and the given year, both included.
bool InNisaYears(const Entry& e, int year) {
    return e.settle.year >= kFirstNisaYear && e.settle.year <= year;
}

void AddDividend(YearParts& parts, const Entry& e) {
    // The entry's own national and local tax is always set as the withheld figure, so YearsOf can
    // dereference withheld for every account kind.
    parts.dividends[e.account].push_back(
        DividendPayment{e.settle, e.amount, TaxParts{e.national, e.local}});
}

// The growth allowance began in 2024; the older NISA's allowances are not tracked.
void AddNisa(const std::vector<Entry>& buys, const std::vector<CostedSale>& sales, AccountYear& y) {
    // A year before the growth allowance leaves nisa as it is.
    if (y.year < kFirstNisaYear) {
        return;
    }
    std::vector<NisaEvent> events;
    std::vector<const Entry*> eventBuys;  // the entry of each event, nullptr for a sale
    for (const Entry& e : buys) {
        // A buy counts against the allowance at its trade value, and a sale frees its book cost.
        events.push_back(NisaEvent{e.settle.year, TradeValueYen(e.price, e.shares), 0});
        eventBuys.push_back(&e);
    }
    for (const CostedSale& s : sales) {
        events.push_back(NisaEvent{s.entry.settle.year, 0, s.cost});
        eventBuys.push_back(nullptr);
    }
    // By year, buys before sales within one: a sale's book value comes back next year only.
    std::vector<std::size_t> order(events.size());
    // The events are sorted through indices so that eventBuys stays in step with events.
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // All buys were pushed before any sale, so the stability of this sort is what keeps buys first
    // within a year.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return events[a].year < events[b].year; });
    std::vector<NisaEvent> sorted;
    std::vector<const Entry*> sortedBuys;
    for (const std::size_t i : order) {
        // Only events from the first NISA year through the asked year go to the allowance.
        if (events[i].year >= kFirstNisaYear && events[i].year <= y.year) {
            sorted.push_back(events[i]);
            sortedBuys.push_back(eventBuys[i]);
        }
    }
    if (sorted.empty()) {
        // With no events, the year shows nothing used and both limits untouched.
        y.nisa = NisaYear{y.year, 0, kNisaYearLimit, 0, kNisaLifetimeLimit, 0};
        return;
    }
    const NisaAllowance allowance = NisaAllowanceThrough(sorted, y.year);
    // y.nisa takes the last of the per-year figures returned.
    y.nisa = allowance.years.back();
    // x.event indexes the sorted events, hence sortedBuys. Sales map to nullptr, so only buys
    // settled in this year produce a warning with their date, code and excess in yen.
    for (const NisaExcess& x : allowance.excesses) {
        const Entry* buy = sortedBuys[x.event];
        if (buy != nullptr && buy->settle.year == y.year) {
            y.warnings.push_back(DateText(buy->date) + " " + buy->code + " " +
                                 std::to_string(x.amount) + " 円");
        }
    }
}

// parts is not const because operator[] inserts an empty list for an account with no gains or
// dividends.
std::vector<AccountYear> YearsOf(YearParts& parts, const std::vector<Account>& accounts, int year) {
    std::vector<AccountYear> years;
    for (const Account& a : accounts) {
        AccountYear y;
        y.account = a;
        y.year = year;
        const std::vector<SettledGain>& g = parts.gains[a.id];
        const std::vector<DividendPayment>& d = parts.dividends[a.id];
        for (const DividendPayment& p : d) {
            y.dividends += p.amount;
        }
        switch (a.kind) {
            case AccountKind::kWithholding: {
                // The withholding calculation receives the gains ordered by settlement day.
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
                // For these kinds the net is a plain sum, and the only tax counted is what was
                // withheld from dividends.
                for (const SettledGain& s : g) {
                    y.net += s.gain;
                }
                for (const DividendPayment& p : d) {
                    y.tax.national += p.withheld->national;
                    y.tax.local += p.withheld->local;
                }
                if (a.kind == AccountKind::kNisa) {
                    // A NISA account also gets its allowance; a missing map entry is taken as no
                    // buys or sales.
                    AddNisa(parts.nisaBuys[a.id], parts.nisaSales[a.id], y);
                }
                break;
        }
        years.push_back(std::move(y));
    }
    return years;
}

std::vector<std::int64_t> NisaAccounts(const std::vector<Account>& accounts) {
    std::vector<std::int64_t> ids;
    for (const Account& a : accounts) {
        if (a.kind == AccountKind::kNisa) {
            ids.push_back(a.id);
        }
    }
    return ids;
}

}  // namespace

std::vector<AccountYear> AccountYears(const std::vector<Entry>& entries,
                                      const std::vector<Account>& accounts, int year) {
    YearParts parts;
    // Costs are computed over every entry, so sales from earlier years still shape the cost basis;
    // only sales settling in the year are kept.
    for (const CostedSale& s : CostedSales(entries)) {
        if (s.entry.settle.year == year) {
            parts.gains[s.entry.account].push_back(SettledGain{s.entry.settle, s.gain});
        }
    }
    for (const Entry& e : entries) {
        if (e.kind == EntryKind::kDividend && e.settle.year == year) {
            AddDividend(parts, e);
        }
    }
    // For each NISA account, its own entries are costed separately. Buys and sales are gathered
    // from the first NISA year through the asked year.
    if (year >= kFirstNisaYear) {
        for (const std::int64_t id : NisaAccounts(accounts)) {
            std::vector<Entry> mine;
            for (const Entry& e : entries) {
                if (e.account == id) {
                    mine.push_back(e);
                    if (e.kind == EntryKind::kBuy && InNisaYears(e, year)) {
                        parts.nisaBuys[id].push_back(e);
                    }
                }
            }
            for (const CostedSale& s : CostedSales(mine, true)) {
                if (InNisaYears(s.entry, year)) {
                    parts.nisaSales[id].push_back(s);
                }
            }
        }
    }
    return YearsOf(parts, accounts, year);
}

std::vector<AccountYear> ReadAccountYears(Journal& journal, const std::vector<Account>& accounts,
                                          int year) {
    YearParts parts;
    // An empty account list in a span means every account, as the comment in ReadReturnEstimate
    // states.
    const SettledSpan span{Date{year, 1, 1}, Date{year, 12, 31}, {}};
    journal.ForEachIssueSold(span, [&](const std::vector<Entry>& issue) {
        for (const CostedSale& s : CostedSales(issue)) {
            if (s.entry.settle.year == year) {
                parts.gains[s.entry.account].push_back(SettledGain{s.entry.settle, s.gain});
            }
        }
    });
    EntryNeeds needs;
    needs.dividends.push_back(span);
    const SettledSpan nisa{Date{kFirstNisaYear, 1, 1}, Date{year, 12, 31}, NisaAccounts(accounts)};
    const bool nisaYears = year >= kFirstNisaYear && !nisa.accounts.empty();
    if (nisaYears) {
        needs.buys.push_back(nisa);
    }
    // Each entry that is not a dividend is taken as a NISA buy, the only other kind asked for.
    for (const Entry& e : journal.EntriesDeciding(needs)) {
        if (e.kind == EntryKind::kDividend) {
            AddDividend(parts, e);
        } else {
            parts.nisaBuys[e.account].push_back(e);
        }
    }
    if (nisaYears) {
        // NISA sales are read issue by issue over the whole allowance span, just as AccountYears
        // costs them.
        journal.ForEachIssueSold(nisa, [&](const std::vector<Entry>& issue) {
            for (const CostedSale& s : CostedSales(issue, true)) {
                if (InNisaYears(s.entry, year)) {
                    parts.nisaSales[s.entry.account].push_back(s);
                }
            }
        });
    }
    return YearsOf(parts, accounts, year);
}

namespace {

// The accounts a return covers: the specified and general ones and the withholding ones named.
std::vector<std::int64_t> Covered(const std::vector<Account>& accounts,
                                  const std::vector<std::int64_t>& included) {
    std::vector<std::int64_t> ids;
    for (const Account& a : accounts) {
        // Accounts of other kinds, and withholding accounts not named in included, stay out of the
        // return.
        if (a.kind == AccountKind::kSpecified || a.kind == AccountKind::kGeneral ||
            (a.kind == AccountKind::kWithholding &&
             std::find(included.begin(), included.end(), a.id) != included.end())) {
            ids.push_back(a.id);
        }
    }
    return ids;
}

// Each year's figures, by year; the year asked is there even without any.
class ReturnFigures {
  public:
    // Seeding the asked year guarantees it appears in the returns even when nothing settled in it.
    explicit ReturnFigures(int year) : year_(year) { figures_[year].year = year; }
    void AddGain(const CostedSale& s) {
        // Later years are dropped, but every earlier year is kept, so TaxReturns sees all years up
        // to the asked one.
        if (s.entry.settle.year <= year_) {
            At(s.entry.settle.year).net += s.gain;
        }
    }
    void AddDividend(const Entry& e) {
        if (e.settle.year <= year_) {
            At(e.settle.year).dividends += e.amount;
        }
    }
    std::vector<ReturnYear> Returns() const {
        std::vector<ReturnYearFigures> list;
        // The map iterates in ascending year order, so TaxReturns receives the years sorted.
        for (const auto& [y, f] : figures_) {
            list.push_back(f);
        }
        return TaxReturns(list);
    }

  private:
    ReturnYearFigures& At(int year) {
        // operator[] creates missing years, and setting year marks the new entry with its own
        // year.
        ReturnYearFigures& f = figures_[year];
        f.year = year;
        return f;
    }
    int year_;
    std::map<int, ReturnYearFigures> figures_;
};

}  // namespace

std::vector<ReturnYear> ReturnEstimate(const std::vector<Entry>& entries,
                                       const std::vector<Account>& accounts, int year,
                                       const std::vector<std::int64_t>& included) {
    const std::vector<std::int64_t> covered = Covered(accounts, included);
    const auto isCovered = [&](std::int64_t account) {
        return std::find(covered.begin(), covered.end(), account) != covered.end();
    };
    ReturnFigures figures(year);
    // Costs are computed over every entry, and only the gains of covered accounts are counted.
    for (const CostedSale& s : CostedSales(entries)) {
        if (isCovered(s.entry.account)) {
            figures.AddGain(s);
        }
    }
    for (const Entry& e : entries) {
        if (e.kind == EntryKind::kDividend && isCovered(e.account)) {
            figures.AddDividend(e);
        }
    }
    return figures.Returns();
}

std::vector<ReturnYear> ReadReturnEstimate(Journal& journal, const std::vector<Account>& accounts,
                                           int year, const std::vector<std::int64_t>& included) {
    ReturnFigures figures(year);
    const SettledSpan covered{std::nullopt, Date{year, 12, 31}, Covered(accounts, included)};
    // Returns the seeded empty year rather than querying with an empty list.
    if (covered.accounts.empty()) {  // none named would mean every account
        return figures.Returns();
    }
    journal.ForEachIssueSold(covered, [&](const std::vector<Entry>& issue) {
        for (const CostedSale& s : CostedSales(issue)) {
            figures.AddGain(s);
        }
    });
    EntryNeeds needs;
    needs.dividends.push_back(covered);
    // Only dividends are requested, so each entry returned is added as a dividend.
    for (const Entry& e : journal.EntriesDeciding(needs)) {
        figures.AddDividend(e);
    }
    return figures.Returns();
}

}  // namespace tesuro
