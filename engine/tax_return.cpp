/*
 * Builds a return for every calendar year from the first given to the last, after checking the
 * input. Each year runs in a fixed order: its own loss is set against its dividends, then carried
 * losses against its gains and then its dividends, then its new loss is carried out, then losses
 * of year - 3 expire, then tax is charged on what is left. The `carried` list is the only state
 * passed from year to year, and UseLosses shrinks it in place.
 */
#include "engine/tax_return.h"

#include <algorithm>
#include <string>

#include "engine/error.h"

namespace tesuro {
namespace {

// Takes up to `room` from the losses, oldest first; returns what was taken.
std::int64_t UseLosses(std::vector<CarriedLoss>& losses, std::int64_t room) {
    std::int64_t used = 0;
    for (CarriedLoss& loss : losses) {
        // Once `room` is used up, every later take is 0. For losses {100, 50} and room 120 it
        // takes 100, then 20, leaving {0, 30}.
        const std::int64_t take = std::min(loss.amount, room - used);
        loss.amount -= take;
        used += take;
    }
    // Dropping used-up losses keeps every carried amount above 0, so the example leaves {30} and
    // returns 120.
    std::erase_if(losses, [](const CarriedLoss& loss) { return loss.amount == 0; });
    return used;
}

}  // namespace

std::vector<ReturnYear> TaxReturns(std::span<const ReturnYearFigures> years) {
    for (std::size_t i = 0; i < years.size(); ++i) {
        // A strict comparison, so a repeated year is rejected as well as one out of order.
        if (i > 0 && years[i].year <= years[i - 1].year) {
            throw Error(ErrorKind::Other,
                        "申告の年 " + std::to_string(years[i].year) + " が昇順ではありません",
                        "The return year " + std::to_string(years[i].year) + " is out of order");
        }
        if (years[i].dividends < 0) {
            throw Error(ErrorKind::Other,
                        std::to_string(years[i].year) + " 年の配当が 0 円未満です",
                        "The dividends of " + std::to_string(years[i].year) + " are below 0 yen");
        }
        // Rejected because `-r.net` below would overflow for this one value.
        if (years[i].net == INT64_MIN) {
            throw AmountBeyond64Bits();
        }
    }
    std::vector<ReturnYear> returns;
    if (years.empty()) {
        return returns;
    }
    std::vector<CarriedLoss> carried;  // oldest first
    std::size_t next = 0;
    for (int year = years.front().year; year <= years.back().year; ++year) {
        ReturnYear r;
        r.year = year;
        // The years are strictly increasing and the loop visits each year between them, so `next`
        // points at the next given year; a year not given keeps net and dividends at 0.
        if (years[next].year == year) {
            r.net = years[next].net;
            r.dividends = years[next].dividends;
            ++next;
        }
        // Copied before UseLosses consumes `carried`.
        r.carriedIn = carried;
        std::int64_t gains = std::max<std::int64_t>(0, r.net);
        std::int64_t dividends = r.dividends;
        // For net -300 and dividends 200, 200 is netted here, dividends drop to 0, and 100 is
        // carried out below.
        if (r.net < 0) {
            r.lossAgainstDividends = std::min(-r.net, dividends);
            dividends -= r.lossAgainstDividends;
        }
        // In a loss year `gains` is 0, so carried losses can only meet any dividends left over.
        r.carriedAgainstGains = UseLosses(carried, gains);
        gains -= r.carriedAgainstGains;
        r.carriedAgainstDividends = UseLosses(carried, dividends);
        dividends -= r.carriedAgainstDividends;
        r.taxableGains = gains;
        r.taxableDividends = dividends;
        // Added after the carried losses are used, so a loss never offsets its own year and sits
        // last in carriedOut.
        if (r.net < 0 && -r.net > r.lossAgainstDividends) {
            carried.push_back({year, -r.net - r.lossAgainstDividends});
        }
        // A 2020 loss still left after 2023's use counts as expired in 2023.
        for (const CarriedLoss& loss : carried) {
            if (loss.fromYear == year - kLossCarryYears) {
                r.expired += loss.amount;
            }
        }
        // A loss is used last in its third following year.
        std::erase_if(carried, [&](const CarriedLoss& loss) {
            return loss.fromYear <= year - kLossCarryYears;
        });
        r.carriedOut = carried;
        std::int64_t taxable = 0;
        // The sum of the two parts can exceed 64 bits even though each part fits.
        if (__builtin_add_overflow(r.taxableGains, r.taxableDividends, &taxable)) {
            throw AmountBeyond64Bits();
        }
        r.tax = GainsTaxOn(taxable, GainsTaxRatesOf(year));
        returns.push_back(std::move(r));
    }
    return returns;
}

}  // namespace tesuro
