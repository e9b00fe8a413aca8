#include "calculator/net_gain_curve.h"

#include "calculator/rule_set_words.h"
#include "calculator/target_inputs.h"

#include <algorithm>
#include <limits>

#include "engine/error.h"
#include "engine/fee_changes.h"
#include "engine/number_text.h"
#include "engine/target_search.h"
#include "engine/tick_grid.h"
#include "engine/wide_int.h"

namespace tesuro {
namespace {

constexpr std::int64_t kYen = Money::kRawPerYen;
constexpr Int128 kMoneyMax = std::numeric_limits<std::int64_t>::max();
constexpr Int128 kMoneyMin = std::numeric_limits<std::int64_t>::min();

// The candidates on each side of a price where a net gain may step: the amount is the price
// times the quantity rounded, so the candidate crossing an edge lies within one of it.
constexpr std::int64_t kEdgeReach = 2;

const FeeSchedule& ScheduleOf(const ActiveSettings& settings, bool mini) {
    return mini ? settings.MINI : settings.UNIT;
}

Money Clamped(Int128 raw) {
    return Money::FromRaw(static_cast<std::int64_t>(std::clamp(raw, kMoneyMin, kMoneyMax)));
}

// NetGain, or nullopt where a figure leaves the Money range.
std::optional<Money> NetGainAt(const ActiveSettings& settings, ShownSection c, Quantity quantity,
                               Money buyPrice, Money price) {
    try {
        return NetGain(settings.Rules, ScheduleOf(settings, c.mini), c.regime, quantity, buyPrice,
                       price);
    } catch (const Error&) {
        return std::nullopt;
    }
}

std::optional<CurvePoint> PointAt(const ActiveSettings& settings, ShownSection c, Quantity quantity,
                                  Money buyPrice, const std::optional<Money>& price) {
    if (!price) {
        return std::nullopt;
    }
    const std::optional<Money> gain = NetGainAt(settings, c, quantity, buyPrice, *price);
    return gain ? std::optional<CurvePoint>(CurvePoint{*price, *gain}) : std::nullopt;
}

// The sale prices near which one schedule's sale fee changes its formula: each amount a
// where it does maps to the price a / quantity.
std::vector<Money> FeeChangePrices(const FeeSchedule& schedule, Quantity quantity, Money high,
                                   std::size_t limit) {
    std::vector<Money> prices;
    if (quantity <= 0) {
        return prices;  // every sale amount is the same: nothing steps with the price
    }
    for (const Int128 amount : FeeChangeAmounts(schedule, Int128{high.raw} * quantity, limit)) {
        prices.push_back(Clamped(amount / quantity));
    }
    return prices;
}

// The prices every curve is computed at: every candidate from low to high when there are at
// most `sample`, else an even sample of them with the candidates around each given price.
std::vector<Money> CurvePrices(const TradingRules& rules, Money low, Money high,
                               const std::vector<Money>& keyPrices,
                               const std::vector<Money>& exactPrices, std::size_t sample) {
    const Int128 spanRaw = Int128{high.raw} - low.raw;
    const std::int64_t steps = static_cast<std::int64_t>((spanRaw + kYen - 1) / kYen);
    const SaleCandidates candidates(rules.tick, low, steps);
    const std::int64_t count = candidates.Count();
    std::vector<std::int64_t> indices;
    if (count <= static_cast<std::int64_t>(sample) || sample < 2) {
        for (std::int64_t i = 0; i < count && i <= static_cast<std::int64_t>(sample); ++i) {
            indices.push_back(i);
        }
    } else {
        for (std::size_t i = 0; i < sample; ++i) {
            indices.push_back(
                static_cast<std::int64_t>(Int128{static_cast<std::int64_t>(i)} * (count - 1) /
                                          static_cast<std::int64_t>(sample - 1)));
        }
        for (const Money price : keyPrices) {
            if (price < low || price > high) {
                continue;
            }
            const std::int64_t at = candidates.FirstAtOrAbove(price);
            for (std::int64_t i = at - kEdgeReach; i <= at + kEdgeReach; ++i) {
                if (i >= 0 && i < count) {
                    indices.push_back(i);
                }
            }
        }
    }
    std::vector<Money> prices;
    prices.reserve(indices.size() + exactPrices.size());
    for (const std::int64_t i : indices) {
        try {
            const Money price = candidates.PriceAt(i);
            if (price <= high) {
                prices.push_back(price);
            }
        } catch (const Error&) {
            // past the Money range: no point there
        }
    }
    for (const Money price : exactPrices) {
        if (price >= low && price <= high) {
            prices.push_back(price);
        }
    }
    std::sort(prices.begin(), prices.end());
    prices.erase(std::unique(prices.begin(), prices.end()), prices.end());
    return prices;
}

struct ChartInputs {
    Money buyPrice;
    Quantity quantity = 0;
    std::optional<TargetOutcome> target;  // a target request
    std::optional<Money> sellPrice;       // a capital-gain request
};

std::optional<ChartInputs> InputsOf(const Outcome& outcome) {
    if (const auto* target = std::get_if<TargetOutcome>(&outcome.figures)) {
        return ChartInputs{target->inputs.buyPrice, target->inputs.quantity, *target, {}};
    }
    if (std::holds_alternative<RoundTripOutcome>(outcome.figures)) {
        const Request& r = outcome.request;
        return ChartInputs{MoneyFromText(r.price), QuantityFromText(r.quantity), std::nullopt,
                           MoneyFromText(r.sellPrice)};
    }
    return std::nullopt;
}

// The break-even where the report has already searched it: its own break-evens under today's
// rules, and the found price of a target of 0.
std::optional<std::optional<Money>> ReportedBreakEven(const ChartInputs& in,
                                                      const ActiveSettings& settings,
                                                      ShownSection c) {
    if (!in.target) {
        return std::nullopt;
    }
    if (BreakEvensShown(settings)) {
        return BreakEven(*in.target, c.mini, c.regime);
    }
    if (TargetOf(in.target->inputs, c.mini, c.regime) == 0) {
        return FoundPrice(*in.target, c.mini, c.regime);
    }
    return std::nullopt;
}

// A margin of a twentieth of the span on each side, at least ten ticks, in whole yen so the
// one-yen candidates below the buy price keep its fraction.
Int128 MarginRaw(const TradingRules& rules, Money anchor, Int128 spanRaw) {
    const Int128 least = Int128{TickSize(rules.tick, anchor).raw} * 10;
    const Int128 margin = std::max(spanRaw / 20, least);
    return (margin + kYen - 1) / kYen * kYen;
}

}  // namespace

std::optional<NetGainChart> NetGainChartOf(const Outcome& outcome, const ActiveSettings& settings,
                                           const CancelToken* cancel, std::size_t sample) {
    const std::optional<ChartInputs> in = InputsOf(outcome);
    if (!in) {
        return std::nullopt;
    }
    NetGainChart chart{settings.Rules.tax, in->buyPrice, in->quantity, {}};
    for (const ShownSection c : ShownSections(settings)) {
        NetGainCurve curve;
        curve.mini = c.mini;
        curve.regime = c.regime;
        const RuleSetWords& words = WordsOf(settings.Rules.tax, settings.language);
        curve.schedule = ScheduleName(words, c.mini);
        curve.regimeName = RegimeName(words, c.regime);
        const FeeSchedule& schedule =
            RegimeSchedule(settings.Rules, ScheduleOf(settings, c.mini), c.regime);
        if (in->target) {
            curve.target = MoneyOf(TargetOf(in->target->inputs, c.mini, c.regime));
            curve.found = PointAt(settings, c, in->quantity, in->buyPrice,
                                  FoundPrice(*in->target, c.mini, c.regime));
        } else {
            curve.found = PointAt(settings, c, in->quantity, in->buyPrice, in->sellPrice);
        }
        std::optional<Money> breakEven;
        if (const std::optional<std::optional<Money>> reported =
                ReportedBreakEven(*in, settings, c)) {
            breakEven = *reported;
        } else {
            try {
                breakEven = FindSalePrice(settings.Rules, schedule, c.regime, in->buyPrice,
                                          in->quantity, 0, cancel);
            } catch (const Error&) {
                // a figure overflows before any candidate breaks even: none to mark
            }
        }
        curve.breakEven = PointAt(settings, c, in->quantity, in->buyPrice, breakEven);
        chart.curves.push_back(std::move(curve));
    }

    // The range: from the buy price (or a lower price named) to the highest price named.
    Money lowAnchor = in->buyPrice;
    std::optional<Money> highAnchor;
    if (in->sellPrice) {
        lowAnchor = std::min(lowAnchor, *in->sellPrice);
        highAnchor = std::max(in->buyPrice, *in->sellPrice);
    }
    // A stop-loss price lies below the buy price.
    for (const NetGainCurve& curve : chart.curves) {
        if (curve.found) {
            lowAnchor = std::min(lowAnchor, curve.found->price);
            highAnchor = std::max(highAnchor.value_or(in->buyPrice), curve.found->price);
        }
    }
    Int128 highRaw = 0;
    Int128 marginRaw = 0;
    if (highAnchor) {
        marginRaw = MarginRaw(settings.Rules, lowAnchor, Int128{highAnchor->raw} - lowAnchor.raw);
        highRaw = Int128{highAnchor->raw} + marginRaw;
    } else {
        // Nothing found: up to the last candidate the search tried, nothing above it.
        const Int128 lastRaw = Int128{in->buyPrice.raw} +
                               Int128{std::max<std::int64_t>(SearchSteps(in->buyPrice), 0)} * kYen;
        marginRaw = MarginRaw(settings.Rules, lowAnchor, lastRaw - lowAnchor.raw);
        highRaw = lastRaw;
    }
    // Below the buy price by whole yen, not below a price of zero.
    Int128 belowRaw = marginRaw;
    if (lowAnchor.raw >= 0) {
        belowRaw = std::min(belowRaw, Int128{lowAnchor.raw} / kYen * kYen);
    }
    const Money low = Clamped(Int128{lowAnchor.raw} - belowRaw);
    const Money high = Clamped(highRaw);

    std::vector<Money> keyPrices;
    std::vector<Money> exactPrices{in->buyPrice};
    for (const bool mini : {false, true}) {
        const std::vector<Money> fee = FeeChangePrices(ScheduleOf(settings, mini), in->quantity,
                                                       high, std::max<std::size_t>(sample, 2));
        keyPrices.insert(keyPrices.end(), fee.begin(), fee.end());
    }
    if (in->sellPrice) {
        exactPrices.push_back(*in->sellPrice);
    }
    for (const NetGainCurve& curve : chart.curves) {
        for (const auto& mark : {curve.found, curve.breakEven}) {
            if (mark) {
                keyPrices.push_back(mark->price);
                exactPrices.push_back(mark->price);
            }
        }
    }
    const std::vector<Money> prices =
        CurvePrices(settings.Rules, low, high, keyPrices, exactPrices, sample);
    for (NetGainCurve& curve : chart.curves) {
        if (cancel != nullptr) {
            cancel->ThrowIfCancelled();
        }
        const ShownSection c{curve.mini, curve.regime};
        curve.points.reserve(prices.size());
        for (const Money price : prices) {
            if (const std::optional<Money> gain =
                    NetGainAt(settings, c, in->quantity, in->buyPrice, price)) {
                curve.points.push_back({price, *gain});
            }
        }
    }
    return chart;
}

bool ChartIsFast(const Request& request, const ActiveSettings& settings) {
    if (request.calculation != Calculation::PriceForRate &&
        request.calculation != Calculation::PriceForAmount &&
        request.calculation != Calculation::CapitalGain) {
        return true;
    }
    try {
        const Money buyPrice = MoneyFromText(request.price);
        const Quantity quantity = QuantityFromText(request.quantity);
        for (const ShownSection c : ShownSections(settings)) {
            if (!SearchIsFast(settings.Rules, ScheduleOf(settings, c.mini), c.regime, buyPrice,
                              quantity, 0)) {
                return false;
            }
        }
    } catch (const Error&) {
        // the request fails at once
    }
    return true;
}

}  // namespace tesuro
