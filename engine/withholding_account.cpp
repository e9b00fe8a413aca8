/*
 * Works out a withholding account's tax for one year. WithholdingMovements keeps a running tax on
 * the year's cumulative net of sales and emits the change on each settlement day, so a later loss
 * shows up as a refund. WithholdingAccountYear builds on those movements: it totals the net and
 * the dividends, nets a loss of the year against the dividends, and refunds the surplus dividend
 * tax. Both take the year's rates from GainsTaxRatesOf. Sums are widened to Int128 and narrowed
 * back through CheckedInt64.
 */
#include "engine/withholding_account.h"

#include <algorithm>
#include <string>

#include "engine/error.h"
#include "engine/money.h"
#include "engine/wide_int.h"

namespace tesuro {
namespace {

// `what` in Japanese, `english` in English: "譲渡損益", "The net gain".
void RequireYear(int year, CivilDate date, const char* what, const char* english) {
    // Every gain and dividend is checked with this before it is summed, so a date from another
    // year raises Error with both messages instead of being counted.
    if (date.year != year) {
        throw Error(ErrorKind::Other,
                    CivilDateText(date) + " の" + what + "は " + std::to_string(year) +
                        " 年のものではありません",
                    std::string(english) + " of " + CivilDateText(date) + " is not of " +
                        std::to_string(year));
    }
}

TaxParts Minus(TaxParts a, TaxParts b) {
    // Widening each operand to Int128 keeps the sum or difference from wrapping before
    // CheckedInt64 narrows it back to 64 bits.
    return {CheckedInt64(Int128{a.national} - b.national), CheckedInt64(Int128{a.local} - b.local)};
}

TaxParts Plus(TaxParts a, TaxParts b) {
    return {CheckedInt64(Int128{a.national} + b.national), CheckedInt64(Int128{a.local} + b.local)};
}

}  // namespace

// The tax is taken on the running total each time, so every day's change inherits only one
// truncation.
TaxParts WithholdingTaxDue(std::int64_t yearNet, const GainsTaxRates& rates) {
    return GainsTaxOn(yearNet, rates);
}

std::vector<TaxMovement> WithholdingMovements(int year, std::span<const SettledGain> gains) {
    const GainsTaxRates rates = GainsTaxRatesOf(year);
    // The span is const, so it is copied before sorting.
    std::vector<SettledGain> days(gains.begin(), gains.end());
    for (const SettledGain& gain : days) {
        RequireYear(year, gain.settle, "譲渡損益", "The net gain");
    }
    // Only the order of settlement dates matters, because the gains of one day are summed before
    // any tax is taken.
    std::stable_sort(days.begin(), days.end(), [](const SettledGain& a, const SettledGain& b) {
        return a.settle < b.settle;
    });
    std::vector<TaxMovement> movements;
    std::int64_t net = 0;
    // The tax already withheld through the previous settlement day; each day's movement is
    // measured against it.
    TaxParts due;
    // The inner loop advances i through one settlement day's gains, so each outer pass yields
    // exactly one movement. Example: +100000 and -30000 on one day give net 70000 and withhold its
    // tax. A later day's -100000 brings the net to -30000, whose tax is 0, so that movement
    // refunds the whole earlier amount.
    for (std::size_t i = 0; i < days.size();) {
        const CivilDate settle = days[i].settle;
        for (; i < days.size() && days[i].settle == settle; ++i) {
            net = CheckedInt64(Int128{net} + days[i].gain);
        }
        const TaxParts now = WithholdingTaxDue(net, rates);
        // Because each change is now minus the previous total, the year's movements add up to the
        // tax on the final net.
        const TaxParts change = Minus(now, due);
        movements.push_back({settle, change.national, change.local});
        due = now;
    }
    return movements;
}

TaxParts DividendWithholding(const DividendPayment& payment) {
    if (payment.withheld) {
        // A broker's own figure is used as given, even where it differs from the computed
        // truncation.
        return *payment.withheld;
    }
    return GainsTaxOn(payment.amount, GainsTaxRatesOf(payment.paid.year));
}

WithholdingYear WithholdingAccountYear(int year, std::span<const SettledGain> gains,
                                       std::span<const DividendPayment> dividends) {
    const GainsTaxRates rates = GainsTaxRatesOf(year);
    WithholdingYear result;
    result.year = year;
    // This call has already checked that every gain falls in the year, so the loop below sums the
    // gains without checking again.
    result.movements = WithholdingMovements(year, gains);
    for (const SettledGain& gain : gains) {
        result.net = CheckedInt64(Int128{result.net} + gain.gain);
    }
    for (const DividendPayment& payment : dividends) {
        RequireYear(year, payment.paid, "配当", "The dividend");
        if (payment.amount < 0) {
            throw Error(ErrorKind::Other,
                        CivilDateText(payment.paid) + " の配当 " + std::to_string(payment.amount) +
                            " 円は 0 円以上ではありません",
                        "The dividend of " + CivilDateText(payment.paid) + ", " +
                            std::to_string(payment.amount) + " yen, is not 0 yen or more");
        }
        const TaxParts withheld = DividendWithholding(payment);
        // Only figures the broker supplied can be negative here; computed ones come from a
        // non-negative amount.
        if (withheld.national < 0 || withheld.local < 0) {
            throw Error(ErrorKind::Other,
                        CivilDateText(payment.paid) + " の配当の源泉徴収税額が 0 円未満です",
                        "The tax withheld from the dividend of " + CivilDateText(payment.paid) +
                            " is below 0 yen");
        }
        result.dividends = CheckedInt64(Int128{result.dividends} + payment.amount);
        result.dividendWithheld = Plus(result.dividendWithheld, withheld);
    }
    result.gainsTax = WithholdingTaxDue(result.net, rates);
    // A loss of the year comes off the dividends, and the tax withheld beyond what the rest
    // owes is refunded part by part; a rest owing more than was withheld (the payments'
    // truncations) is not collected. Without a loss nothing is netted.
    const std::int64_t netted =
        CheckedInt64(Int128{result.dividends} + std::min<std::int64_t>(0, result.net));
    // Example: dividends 50000 and net -20000 give a netted 30000. The due is the tax on 30000,
    // and the refund is the dividend withholding minus that, per part. A net of -80000 nets to
    // -30000, so nothing is due and all of the dividend withholding comes back.
    result.dividendDue = GainsTaxOn(netted, rates);
    if (result.net < 0) {
        result.dividendRefund = {
            std::max<std::int64_t>(0,
                                   result.dividendWithheld.national - result.dividendDue.national),
            std::max<std::int64_t>(0, result.dividendWithheld.local - result.dividendDue.local)};
    }
    // The account's whole tax for the year: the sales' running tax plus the dividend withholding,
    // less any year-end refund.
    result.tax = Minus(Plus(result.gainsTax, result.dividendWithheld), result.dividendRefund);
    return result;
}

}  // namespace tesuro
