/*
 * Builds the year-end plan: for each account, the positions held on the trade date, valued at the
 * given prices, with what selling each whole position would do and, for a sale at a loss, what
 * buying it back would do to the unit cost. Each account's trades are costed through CostedSales
 * and PositionsOf, and trades are simulated by appending completed entries to copies of one
 * issue's trades. Positions priced at a loss come first, then the rest, and the NISA allowance
 * left is summed over the accounts that have one.
 */
#include "journal/year_end_plan.h"

#include <algorithm>

#include "engine/nisa_allowance.h"
#include "engine/year_end.h"
#include "journal/account_year.h"
#include "journal/entry_defaults.h"
#include "journal/sale_plan.h"

namespace tesuro {
namespace {

// The entry a trade of the position's shares at the price would be, charged by the plan.
Entry TradeAt(const Account& account, const Position& p, EntryKind kind, Date date, Money price) {
    // The draft carries only account, kind, date, code, shares and price; CompleteEntry fills in
    // the rest from the account, so the simulated trade is charged like a real one.
    EntryDraft d;
    d.account = account.name;
    d.kind = kind;
    d.date = date;
    d.code = p.code;
    d.shares = p.shares;
    d.price = price;
    return CompleteEntry(d, account);
}

// The unit cost of what the issue's trades leave held, or 0 when they leave nothing; callers pass
// the trades of one code only, so the first position is that code's.
std::int64_t UnitCostAfter(const std::vector<Entry>& issue) {
    const std::vector<Position> held = PositionsOf(issue);
    return held.empty() ? 0 : held.front().unitCost;
}

BuyBack BuyBackOf(const Account& account, const Position& p, std::vector<Entry> issue, Date date,
                  Money price) {
    BuyBack b;
    // The buy goes in before the sale, so the sale is costed at the average of the old and new
    // shares; its gain is that of the last costed sale, the one appended here.
    std::vector<Entry> sameDay = issue;
    sameDay.push_back(TradeAt(account, p, EntryKind::kBuy, date, price));
    sameDay.push_back(TradeAt(account, p, EntryKind::kSell, date, price));
    b.sameDayGain = CostedSales(sameDay).back().gain;
    b.sameDayUnitCost = UnitCostAfter(sameDay);
    b.nextDay = BusinessDayAfter(date, 1);
    // issue is a by-value copy, so these appends stay local: the sale keeps the old cost and the
    // next day's buy sets the cost held after.
    issue.push_back(TradeAt(account, p, EntryKind::kSell, date, price));
    issue.push_back(TradeAt(account, p, EntryKind::kBuy, b.nextDay, price));
    b.nextDayUnitCost = UnitCostAfter(issue);
    return b;
}

}  // namespace

YearEnd YearEndOf(const std::vector<Entry>& entries, const std::vector<Account>& accounts,
                  const std::map<std::string, IssuePrice>& prices, int year, Date date) {
    YearEnd result;
    result.year = year;
    result.date = date;
    result.lastTradeDate = LastTradeDateSettlingIn(year);
    std::vector<Entry> through;
    for (const Entry& e : entries) {
        // Entries dated on or before the date count; later ones are left out.
        if (!(date < e.date)) {
            through.push_back(e);
        }
    }
    const Date settle = SettlementDate(date);
    std::vector<YearEndPosition> losses;
    std::vector<YearEndPosition> others;
    for (const Account& account : accounts) {
        std::vector<Entry> mine;
        for (const Entry& e : through) {
            if (e.account == account.id) {
                mine.push_back(e);
            }
        }
        const std::vector<CostedSale> sold = CostedSales(mine);
        for (const Position& p : PositionsOf(mine)) {
            // settle, the sale's settlement date, is set for every position, priced or not.
            YearEndPosition y{account, p, {}, {}, {}, settle, {}, {}};
            const auto found = prices.find(p.code);
            // Without a price a position joins the rest with no value, sale or buy-back.
            if (found == prices.end()) {
                others.push_back(std::move(y));
                continue;
            }
            y.price = found->second;
            y.marketValue = MarketValueYen(p.shares, y.price->price);
            y.unrealized = *y.marketValue - p.cost;
            // The lambda sums this account's gains on sales settled before the sale's settlement
            // date; it captures sold and settle by reference.
            const PlannedSaleRequest request =
                SaleRequestFor(account, p.shares, p.unitCost, date, [&] {
                    std::int64_t net = 0;
                    for (const CostedSale& s : sold) {
                        if (SettledBefore(s, settle)) {
                            net += s.gain;
                        }
                    }
                    return net;
                });
            y.sale = PlannedSaleAt(request, y.price->price);
            if (y.sale->gain < 0) {
                std::vector<Entry> issue;
                for (const Entry& e : mine) {
                    // Only this code's trades, without its dividends, feed the buy-back
                    // simulation.
                    if (e.code == p.code && e.kind != EntryKind::kDividend) {
                        issue.push_back(e);
                    }
                }
                y.buyBack = BuyBackOf(account, p, std::move(issue), date, y.price->price);
                losses.push_back(std::move(y));
            } else {
                others.push_back(std::move(y));
            }
        }
    }
    // The tax change is below 0 when the sale gives tax back, so ascending order puts the largest
    // refund first; stable_sort keeps the account order among equal taxes.
    std::stable_sort(losses.begin(), losses.end(),
                     [](const YearEndPosition& a, const YearEndPosition& b) {
                         return a.sale->tax.Total() < b.sale->tax.Total();
                     });
    result.positions = std::move(losses);
    result.positions.insert(result.positions.end(), std::make_move_iterator(others.begin()),
                            std::make_move_iterator(others.end()));

    // The allowance as the year's buys settled by the last trade date's settlement count it.
    bool anyNisa = false;
    std::int64_t used = 0;
    std::int64_t lifetimeUsed = 0;
    // Unlike the positions, the allowance is read from every entry, not only those through the
    // date.
    for (const AccountYear& y : AccountYears(entries, accounts, year)) {
        if (y.nisa) {
            anyNisa = true;
            used += y.nisa->used;
            lifetimeUsed += y.nisa->lifetimeUsed;
        }
    }
    if (anyNisa) {
        // The smaller of the two remainders, never below 0: with 500,000 left of the year and
        // 300,000 of the lifetime, 300,000.
        result.nisaLeft = std::max<std::int64_t>(
            0, std::min(kNisaYearLimit - used, kNisaLifetimeLimit - lifetimeUsed));
    }
    return result;
}

}  // namespace tesuro
