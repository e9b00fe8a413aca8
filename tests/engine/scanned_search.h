#pragma once

// The plain scan the target search is compared with on generated requests: one request, and
// its answer for every target from one pass over the candidates.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/error.h"
#include "engine/figures.h"
#include "engine/target_search.h"
#include "engine/tick_grid.h"

namespace tesuro::test_search {

struct SearchRequest {
    TradingRules rules;
    FeeSchedule schedule;
    Regime regime = Regime::Declared;
    Money buy;
    Quantity quantity = 0;
    std::string bands;  // the schedule's table text, for the failure message
};

// What a search gives: a price or none, or the error it raised.
struct SearchAnswer {
    std::optional<Money> price;
    std::string error;
    bool operator==(const SearchAnswer&) const = default;
};

// The scan's answers for every target over the candidates from `from` (below the buy price,
// or the buy price itself) up to the last one: the running maximum of the net gains in order,
// up to the first candidate that raises.
class ScannedRun {
  public:
    ScannedRun(const SearchRequest& r, Money from)
        : candidates_(r.rules.tick, from, r.buy, SearchSteps(r.buy)) {
        for (std::int64_t i = 0; i < candidates_.Count(); ++i) {
            try {
                const Money gain = NetGain(r.rules, r.schedule, r.regime, r.quantity, r.buy,
                                           candidates_.PriceAt(i));
                best_.push_back(best_.empty() ? gain.raw : std::max(best_.back(), gain.raw));
                gains_.push_back(gain.raw);
            } catch (const Error& e) {
                raised_ = e.what();
                return;
            }
        }
    }
    SearchAnswer Answer(GainThreshold target) const {
        const auto reached =
            std::find_if(best_.begin(), best_.end(), [&](std::int64_t g) { return g >= target; });
        if (reached != best_.end()) {
            return {candidates_.PriceAt(reached - best_.begin()), {}};
        }
        return {std::nullopt, raised_};
    }
    const std::vector<std::int64_t>& gains() const { return gains_; }

  private:
    SaleCandidates candidates_;
    std::vector<std::int64_t> best_, gains_;
    std::string raised_;
};

// The scan for every target: from the buy price, and under the 2014 rules for a target below
// 0 (a stop-loss) from the grid's first price above 0, 1 yen under one-yen steps.
class ScannedGains {
  public:
    explicit ScannedGains(const SearchRequest& r) : fromBuy_(r, r.buy) {
        if (r.rules.tax == TaxRules::Of2014) {
            const Money first =
                r.rules.tick == TickGrid::OneYen ? Money::FromYen(1) : Money::FromRaw(1);
            stopLoss_.emplace(r, first);
        }
    }
    SearchAnswer Answer(GainThreshold target) const {
        return stopLoss_ && target < 0 ? stopLoss_->Answer(target) : fromBuy_.Answer(target);
    }
    // The net gains from the buy price on, where the targets worth trying lie.
    const std::vector<std::int64_t>& gains() const { return fromBuy_.gains(); }

  private:
    ScannedRun fromBuy_;
    std::optional<ScannedRun> stopLoss_;
};

}  // namespace tesuro::test_search
