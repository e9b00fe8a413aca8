/*
 * Collects the raw trade amounts at which a fee schedule changes its formula. Amounts keeps
 * candidates up to a limit and silently drops the rest. A plain rate schedule gives only its clamp
 * points. A table gives its band edges first, then each non-fixed row's clamp points against the
 * table's min and max, then its step edges, so the earlier kinds are kept when the limit fills.
 */
#include "engine/fee_changes.h"

#include <optional>
#include <utility>

#include "engine/fee_table.h"

namespace tesuro {
namespace {

class Amounts {
  public:
    explicit Amounts(std::size_t limit) : limit_(limit) {}

    bool Full() const { return amounts_.size() >= limit_; }
    void Add(Int128 amount) {
        if (!Full()) {
            amounts_.push_back(amount);
        }
    }
    // Where rate % of the amount plus the fixed part meets each bound. In 128 bits: a
    // negative fixed part below a maximum near the top of the range leaves the 64 bits of
    // Money.
    void AddClamps(double rate, Money fixed, std::optional<Money> low, std::optional<Money> high) {
        // A zero, negative or NaN rate never meets a bound, and it would be a divisor below.
        if (!(rate > 0)) {
            return;
        }
        for (const std::optional<Money>& bound : {low, high}) {
            if (!bound) {
                continue;
            }
            // Solves rate × a / 100 + fixed = bound for a: rate 1.21, no fixed part and a 2750 yen
            // minimum give about 227,272.7 yen in raw units, truncated toward zero when stored.
            const long double amount =
                static_cast<long double>(Int128{bound->raw} - fixed.raw) * 100 / rate;
            // Drops results outside about ±9×10^18 raw, so the truncated amount stays within 64
            // bits.
            if (amount > -9e18L && amount < 9e18L) {
                Add(static_cast<Int128>(amount));
            }
        }
    }
    std::vector<Int128> Take() { return std::move(amounts_); }

  private:
    std::size_t limit_;
    std::vector<Int128> amounts_;
};

std::optional<Money> ScheduleBound(Money bound) {
    return bound == kNoBound ? std::nullopt : std::optional<Money>(bound);
}

}  // namespace

std::vector<Int128> FeeChangeAmounts(const FeeSchedule& schedule, Int128 highAmount,
                                     std::size_t limit) {
    Amounts amounts(limit);
    if (!schedule.Bands) {
        if (schedule.Rate != kFlatRate) {
            amounts.AddClamps(schedule.Rate, Money{}, ScheduleBound(schedule.MinFee),
                              ScheduleBound(schedule.MaxFee));
        }
        return amounts.Take();
    }
    const FeeTable& table = *schedule.Bands;
    for (const Money edge : FeeBandEdges(table)) {
        amounts.Add(edge.raw);
    }
    for (const FeeRow& row : table.rows) {
        if (row.form != ChargeForm::Fixed) {
            amounts.AddClamps(row.rate, row.fixed, table.minCharge, table.maxCharge);
        }
    }
    // A positive size keeps the loop moving. The limit check also stops it, since a step finer
    // than the yen could otherwise yield vast numbers of edges below highAmount.
    if (table.step && table.rows.back().upper && table.step->size.raw > 0) {
        for (Int128 edge = Int128{table.rows.back().upper->raw} + table.step->size.raw;
             edge <= highAmount && !amounts.Full(); edge += table.step->size.raw) {
            amounts.Add(edge);
        }
    }
    return amounts.Take();
}

}  // namespace tesuro
