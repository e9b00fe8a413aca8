/*
 * Computes average-cost figures for one account's issue in whole yen. TradeValueYen, BuyCost and
 * SaleProceeds turn a Money price and a share count into the amounts a LedgerEntry carries.
 * AverageCostLedger sorts entry indices by date and kind, then walks them once, updating the
 * result's position and appending one SaleCosting per sale. Sums and products run in Int128 and
 * narrow through CheckedInt64, and each rejected input throws an Error in Japanese and English
 * that names the entry's date.
 */
#include "engine/average_cost.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/error.h"
#include "engine/money.h"
#include "engine/wide_int.h"

namespace tesuro {
namespace {

// Int128 division truncates toward zero, so one is added only when the quotient falls short: a
// cost of 1001 on 3 shares gives q = 333, and 999 < 1001 makes it 334.
std::int64_t CeilDiv(Int128 a, std::int64_t b) {  // b > 0
    const Int128 q = a / b;
    return CheckedInt64(q * b < a ? q + 1 : q);
}

// Any kind that is neither Buy nor Sale is worded as a split.
std::string EntryText(const LedgerEntry& entry) {
    return CivilDateText(entry.date) + " の" +
           (entry.kind == LedgerEntryKind::Buy    ? "買付"
            : entry.kind == LedgerEntryKind::Sale ? "売却"
                                                  : "分割・併合");
}

// "The buy on 2024-05-10", as EntryText says it in Japanese.
std::string EnglishEntryText(const LedgerEntry& entry) {
    return std::string(entry.kind == LedgerEntryKind::Buy    ? "The buy"
                       : entry.kind == LedgerEntryKind::Sale ? "The sale"
                                                             : "The split") +
           " on " + CivilDateText(entry.date);
}

Error FewerThanOneShare(const LedgerEntry& entry) {
    return Error(
        ErrorKind::Other,
        EntryText(entry) + "の株数 " + std::to_string(entry.shares) + " は 1 以上ではありません",
        EnglishEntryText(entry) + " has " + std::to_string(entry.shares) +
            " shares, not 1 or more");
}

// Splits first, then buys, then sales on one date.
int DayOrder(LedgerEntryKind kind) {
    switch (kind) {
        case LedgerEntryKind::Split:
            return 0;
        case LedgerEntryKind::Buy:
            return 1;
        case LedgerEntryKind::Sale:
            break;
    }
    // A sale, or any value outside the listed cases, sorts after splits and buys.
    return 2;
}

}  // namespace

std::int64_t TradeValueYen(Money price, std::int64_t shares) {
    if (price.raw < 0) {
        throw Error(ErrorKind::Other, "価格が 0 円未満です", "The price is below 0 yen");
    }
    if (shares < 0) {
        throw Error(ErrorKind::Other, "株数 " + std::to_string(shares) + " は 0 以上ではありません",
                    "The shares " + std::to_string(shares) + " are not 0 or more");
    }
    // price.raw counts ten-thousandths of a yen, and the non-negative product truncates to whole
    // yen: 100.5 yen on 3 shares is 3015000 / 10000 = 301.
    return CheckedInt64(Int128{price.raw} * shares / Money::kRawPerYen);
}

std::int64_t BuyCost(Money price, std::int64_t shares, std::int64_t fee, std::int64_t feeTax) {
    // Summing in Int128 makes an overflow raise Error instead of wrapping. The sign of fee and
    // feeTax is not checked.
    return CheckedInt64(Int128{TradeValueYen(price, shares)} + fee + feeTax);
}

std::int64_t SaleProceeds(Money price, std::int64_t shares, std::int64_t fee, std::int64_t feeTax) {
    return CheckedInt64(Int128{TradeValueYen(price, shares)} - fee - feeTax);
}

std::int64_t AveragePosition::UnitCost() const {
    // The zero-share case returns 0 rather than dividing by zero.
    return shares > 0 ? CeilDiv(cost, shares) : 0;
}

LedgerResult AverageCostLedger(std::span<const LedgerEntry> entries) {
    // Indices are sorted instead of the entries themselves, so each SaleCosting can record its
    // original position. stable_sort keeps the given order among entries with the same date and
    // kind.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const LedgerEntry& x = entries[a];
        const LedgerEntry& y = entries[b];
        if (x.date != y.date) {
            return x.date < y.date;
        }
        return DayOrder(x.kind) < DayOrder(y.kind);
    });
    LedgerResult result;
    AveragePosition& held = result.position;
    for (const std::size_t index : order) {
        const LedgerEntry& entry = entries[index];
        switch (entry.kind) {
            case LedgerEntryKind::Buy:
                if (entry.shares < 1) {
                    throw FewerThanOneShare(entry);
                }
                if (entry.amount < 0) {
                    throw Error(ErrorKind::Other,
                                EntryText(entry) + "の取得価額 " + std::to_string(entry.amount) +
                                    " 円は 0 円以上ではありません",
                                EnglishEntryText(entry) + " costs " + std::to_string(entry.amount) +
                                    " yen, not 0 yen or more");
                }
                held.shares = CheckedInt64(Int128{held.shares} + entry.shares);
                held.cost = CheckedInt64(Int128{held.cost} + entry.amount);
                break;
            case LedgerEntryKind::Sale: {
                if (entry.shares < 1) {
                    throw FewerThanOneShare(entry);
                }
                // Checked before any change, so held.shares never goes below 0.
                if (entry.shares > held.shares) {
                    throw Error(ErrorKind::Other,
                                EntryText(entry) + " " + std::to_string(entry.shares) +
                                    " 株は保有株数 " + std::to_string(held.shares) +
                                    " 株を超えています",
                                EnglishEntryText(entry) + " of " + std::to_string(entry.shares) +
                                    " shares is more than the " + std::to_string(held.shares) +
                                    " shares held");
                }
                SaleCosting sale;
                sale.entry = index;
                sale.shares = entry.shares;
                sale.proceeds = entry.amount;
                // The unit is read before the sale changes the position. With T = 1001 and Q = 3,
                // selling 2 gives u = 334, a cost of 668, and a new T of 334 × 1 = 334, not 1001 −
                // 668 = 333.
                sale.unitCost = held.UnitCost();
                sale.cost = CheckedInt64(Int128{sale.unitCost} * entry.shares);
                sale.gain = CheckedInt64(Int128{sale.proceeds} - sale.cost);
                held.shares -= entry.shares;
                // Selling every share makes T = u × 0 = 0, so the next buy starts a fresh
                // position.
                held.cost = CheckedInt64(Int128{sale.unitCost} * held.shares);
                result.sales.push_back(sale);
                break;
            }
            case LedgerEntryKind::Split: {
                if (entry.splitOld < 1 || entry.splitNew < 1) {
                    const std::string ratio =
                        std::to_string(entry.splitOld) + ":" + std::to_string(entry.splitNew);
                    throw Error(
                        ErrorKind::Other,
                        EntryText(entry) + "の比率 " + ratio + " は 1 以上の整数の比ではありません",
                        EnglishEntryText(entry) + " has the ratio " + ratio +
                            ", not one of whole numbers of 1 or more");
                }
                // The shares are multiplied before dividing so the remainder test is exact.
                // Holding 3 at 2:3 gives 9, which 2 does not divide, so it raises Error; holding 4
                // gives 6. T is left unchanged.
                const Int128 scaled = Int128{held.shares} * entry.splitNew;
                if (scaled % entry.splitOld != 0) {
                    const std::string ratio =
                        std::to_string(entry.splitOld) + ":" + std::to_string(entry.splitNew);
                    throw Error(ErrorKind::Other,
                                EntryText(entry) + " " + ratio + " で保有株数 " +
                                    std::to_string(held.shares) + " 株に 1 株未満の端数が出ます",
                                EnglishEntryText(entry) + " at " + ratio + " leaves a fraction " +
                                    "of a share of the " + std::to_string(held.shares) +
                                    " shares held");
                }
                held.shares = CheckedInt64(scaled / entry.splitOld);
                break;
            }
        }
    }
    return result;
}

}  // namespace tesuro
