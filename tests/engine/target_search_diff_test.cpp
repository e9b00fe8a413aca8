// FindSalePrice against the plain scan of every candidate, on generated requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/cancel.h"
#include "engine/error.h"
#include "engine/target_search.h"
#include "tests/engine/default_schedules.h"
#include "tests/engine/rules_2003.h"

namespace tesuro {
namespace {

// Printed by Describe in every failure message, so a failing request can be regenerated from this
// seed.
constexpr std::uint64_t kSeed = 20240517;
// kMax and kMin serve as extreme targets and as the limits Clamped saturates to.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

using namespace test_schedules;

// What one search gives: a price, none, or the failure's message.
struct Outcome {
    // The default kind is kNone, so a value-initialised Outcome{} stands for "no price found".
    enum Kind { kFound, kNone, kRaised } kind = kNone;
    Money price;
    std::string message;

    // Compares kind, price and message together, so a raised search must match the reference's
    // message word for word.
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    switch (o.kind) {
        case Outcome::kFound:
            return os << "found " << o.price.raw;
        case Outcome::kNone:
            return os << "none";
        case Outcome::kRaised:
            return os << "raised " << o.message;
    }
    return os;
}

// Only Error is caught and turned into kRaised; the static_assert below shows Cancelled is not an
// Error, so a cancellation still reaches the test as an exception.
template <typename Search>
Outcome Run(Search search) {
    try {
        const std::optional<Money> found = search();
        return found ? Outcome{Outcome::kFound, *found, {}} : Outcome{};
    } catch (const Error& e) {
        return Outcome{Outcome::kRaised, {}, e.what()};
    }
}

struct Request {
    FeeSchedule schedule;
    Regime regime = Regime::Declared;
    Money buy;
    Quantity quantity = 0;
};

std::string Describe(const Request& r, Money target) {
    std::ostringstream os;
    // The rate is printed in hexfloat, so the exact double, including nextafter neighbours, can be
    // copied back into a test.
    os << "seed " << kSeed << ": schedule {max " << r.schedule.MaxFee.raw << ", min "
       << r.schedule.MinFee.raw << ", rate " << std::hexfloat << r.schedule.Rate
       << std::defaultfloat << "} " << (r.regime == Regime::Declared ? "declared" : "withholding")
       << " buy " << r.buy.raw << " quantity " << r.quantity << " target " << target.raw;
    return os.str();
}

Outcome Fast(const Request& r, Money target) {
    return Run([&] { return FindSalePrice(r.schedule, r.regime, r.buy, r.quantity, target); });
}

Outcome Linear(const Request& r, Money target) {
    return Run(
        [&] { return FindSalePriceLinear(r.schedule, r.regime, r.buy, r.quantity, target); });
}

// The linear scan's answers for every target at once: each candidate's net gain in order, up
// to the first candidate that raises, the last candidate, or a cap on the candidates.
class Reference {
  public:
    // Evaluates candidates 0 through steps_ inclusive, stopping at the cap. If a NetGain call
    // raises, the loop stops there and keeps the message, as the linear scan would at that
    // candidate.
    Reference(const Request& r, std::int64_t cap) : buy_(r.buy), steps_(SearchSteps(r.buy)) {
        for (std::int64_t i = 0; i <= steps_ && i < cap; ++i) {
            try {
                const Money gain =
                    NetGain(r.schedule, r.regime, r.quantity, r.buy, Candidate(r.buy, i));
                // best_ is non-decreasing by construction, which is what lets Answer use
                // lower_bound on it.
                best_.push_back(best_.empty() ? gain.raw : std::max(best_.back(), gain.raw));
                gains_.push_back(gain.raw);
            } catch (const Error& e) {
                raised_ = e.what();
                return;
            }
        }
    }

    // nullopt when the answer lies beyond the cap.
    std::optional<Outcome> Answer(Money target) const {
        // The first running maximum that is at least the target marks the first candidate whose
        // own gain reaches it. For example, gains 5, 3, 8 give best_ 5, 5, 8, and a target of 6
        // lands on index 2.
        const auto reached = std::lower_bound(best_.begin(), best_.end(), target.raw);
        if (reached != best_.end()) {
            return Outcome{Outcome::kFound, Candidate(buy_, reached - best_.begin()), {}};
        }
        // No candidate before the raising one reached the target, so the expected answer is that
        // error.
        if (raised_) {
            return Outcome{Outcome::kRaised, {}, *raised_};
        }
        // Every candidate was evaluated and none reached the target, so the answer is none.
        if (Complete()) {
            return Outcome{};
        }
        return std::nullopt;
    }

    bool Complete() const {
        // A negative steps_ means the loop ran zero times, yet the answer is still complete.
        // Otherwise the run is complete once all steps_ + 1 gains are recorded, which the cap can
        // prevent.
        return raised_ || steps_ < 0 || static_cast<std::int64_t>(gains_.size()) == steps_ + 1;
    }
    const std::vector<std::int64_t>& Gains() const { return gains_; }

  private:
    Money buy_;
    std::int64_t steps_;
    std::vector<std::int64_t> gains_;
    std::vector<std::int64_t> best_;  // running maximum of gains_
    std::optional<std::string> raised_;
};

class Generator {
  public:
    explicit Generator(std::uint64_t seed) : rng_(seed) {}

    // Both bounds are inclusive.
    std::int64_t Uniform(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng_);
    }
    std::mt19937_64& Rng() { return rng_; }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <typename T>
    const T& Pick(const std::vector<T>& v) {
        // Uniform over the indices, so the vector must not be empty.
        return v[static_cast<std::size_t>(Uniform(0, static_cast<std::int64_t>(v.size()) - 1))];
    }

    double Rate() {
        static const std::vector<double> kTies{0.1, 0.3, 0.5, 0.7, 1.15};
        static const std::vector<double> kSteep{89.99, 90.0, 90.000001, 94.0,  94.24, 95.0,
                                                95.24, 96.0, 99.0,      100.0, 150.0, 1e4};
        // Ten equally likely branches. The default covers three of them, so common fixed rates
        // come up 3 times in 10 and the flat-rate marker 1 time in 10.
        switch (Uniform(0, 9)) {
            case 0:
                return kFlatRate;
            case 1:
            case 2: {
                const double tie = Pick(kTies);
                // Half the time the tie rate itself is used, otherwise its neighbouring double one
                // step above or below.
                return Chance(0.5) ? tie : std::nextafter(tie, Chance(0.5) ? 1e9 : -1e9);
            }
            case 3:
                return static_cast<double>(Uniform(0, 1000)) / 100;  // two decimals up to 10
            case 4:
                return std::uniform_real_distribution<double>(0, 10)(rng_);
            case 5:
                return Pick(kSteep);
            case 6:
                // Negative, zero, negative zero and tiny rates, beside two large ones.
                return Pick(std::vector<double>{-0.5, -2.0, 0.0, 1e-300, -0.0, 3.0, 50.0});
            default:
                return Pick(std::vector<double>{0.3, 0.5, 0.25, 1.0, 0.1, 0.7, 0.0});
        }
    }

    // Twelve equally likely branches, so kNoBound comes up 3 times in 12.
    Money Bound() {
        switch (Uniform(0, 11)) {
            case 0:
            case 1:
            case 2:
                return kNoBound;
            case 3:
                return Money{};
            case 4:
            case 5:
                return Yen(Uniform(1, 3000));
            case 6:
                return Yen(Uniform(1, 100000));
            case 7:
                // A raw unit is a ten-thousandth of a yen, so 625 raw is 1/16 yen, and every
                // multiple of it is a binary fraction.
                return Money::FromRaw(625 * Uniform(1, 3000000));  // decimals exact in binary
            case 8:
                return Money::FromRaw(Uniform(1, 30000000));  // any decimals
            case 9:
                return Yen(-Uniform(2, 1000));
            case 10:
                // One raw unit either side of kNoBound.
                return Money::FromRaw(kNoBound.raw + (Chance(0.5) ? 1 : -1));
            default:
                return Yen(Uniform(400000000000, 900000000000000));  // beyond 2^55 raw
        }
    }

    FeeSchedule Schedule() {
        FeeSchedule s{.MaxFee = Bound(), .MinFee = Bound(), .Rate = Rate()};
        // For a flat rate, setting MaxFee to MinFee half the time gives a schedule that charges
        // that fixed amount.
        if (s.Rate == kFlatRate && Chance(0.5)) {
            s.MaxFee = s.MinFee;  // the flat fee is charged
        }
        return s;
    }

    // Whole-yen bounds and rates with at most two decimals from 0 to 10, unbounded on either side
    // three times in ten.
    FeeSchedule OrdinarySchedule() {
        FeeSchedule s{.MaxFee = Chance(0.3) ? kNoBound : Yen(Uniform(0, 100000)),
                      .MinFee = Chance(0.3) ? kNoBound : Yen(Uniform(0, 5000)),
                      .Rate = static_cast<double>(Uniform(0, 1000)) / 100};
        if (Chance(0.1)) {
            s.Rate = kFlatRate;
            s.MaxFee = s.MinFee;
        }
        return s;
    }

    // Zero and negative quantities are included on purpose, so both searches must agree on how
    // such requests fail or answer.
    Quantity SmallQuantity() {
        switch (Uniform(0, 7)) {
            case 0:
                return Pick(std::vector<Quantity>{0, -1, -1000, 1, 2, 3});
            case 1:
                return static_cast<Quantity>(-Uniform(1, 100000));
            case 2:
                return static_cast<Quantity>(Uniform(1, 10));
            case 3:
                return static_cast<Quantity>(Uniform(1, 2147483647));
            default:
                return Pick(std::vector<Quantity>{1, 10, 100, 1000, 10000, 100000, 1000000});
        }
    }

    Regime AnyRegime() { return Chance(0.5) ? Regime::Declared : Regime::Withholding; }

    // Targets at, just around and far from the gains the candidates reach.
    std::vector<Money> Targets(const Reference& ref) {
        // Fixed targets: zero, both int64 extremes and ±10000 raw, which is ±1 yen.
        std::vector<std::int64_t> raw{0, kMin, kMax, 10000, -10000};
        const std::vector<std::int64_t>& gains = ref.Gains();
        if (!gains.empty()) {
            const std::int64_t top = *std::max_element(gains.begin(), gains.end());
            for (std::int64_t d : {0, 1, -1, 10000, -10000, 20000, 40000, 50000}) {
                // Targets at and around the highest gain reached, so both the last reachable
                // target and the first unreachable one are tried.
                raw.push_back(Clamped(top, d));
            }
            for (int k = 0; k < 16; ++k) {
                // Sixteen targets at or near gains picked at random, each within 3 yen of a gain
                // the candidates actually reach.
                const std::int64_t g = gains[static_cast<std::size_t>(
                    Uniform(0, static_cast<std::int64_t>(gains.size()) - 1))];
                raw.push_back(Clamped(
                    g, Pick(std::vector<std::int64_t>{0, 1, -1, 10000, -10000, 30000, -30000})));
            }
        }
        std::vector<Money> targets;
        for (std::int64_t t : raw) {
            targets.push_back(Money::FromRaw(t));
        }
        return targets;
    }

  private:
    static std::int64_t Clamped(std::int64_t a, std::int64_t d) {
        std::int64_t sum = 0;
        // Saturates instead of wrapping. For example, a = kMax − 5 with d = 10000 gives kMax, and
        // with d negative the result falls to kMin.
        return __builtin_add_overflow(a, d, &sum) ? (d > 0 ? kMax : kMin) : sum;
    }

    std::mt19937_64 rng_;
};

// Compares the fast search with the reference on the targets; every 64th also with the
// linear function itself. Returns the number of comparisons.
int Compare(const Request& r, const Reference& ref, std::vector<Money> targets) {
    // A request the plain scan answers is compared on a few targets only.
    if (targets.size() > 3 && SearchCost(r.schedule, r.regime, r.buy, r.quantity, targets[0]) >
                                  std::max<std::int64_t>(SearchSteps(r.buy) / 2, 64)) {
        // The cost is measured on targets[0], which is 0. With 1000 steps the limit is 500, and
        // past it only the first three targets are kept: 0, kMin and kMax.
        targets.resize(3);
    }
    int compared = 0;
    for (const Money target : targets) {
        const std::optional<Outcome> expected = ref.Answer(target);
        const Outcome fast = Fast(r, target);
        if (expected) {
            EXPECT_EQ(fast, *expected) << Describe(r, target);
            ++compared;
            // Every 64th compared target also runs the engine's linear search, checking the
            // in-test reference against it.
            if (compared % 64 == 0) {
                EXPECT_EQ(Linear(r, target), *expected) << Describe(r, target);
            }
        } else if (fast.kind == Outcome::kFound) {
            // Beyond the reference: at least the answer reaches the target, its predecessor
            // does not.
            EXPECT_GE(NetGain(r.schedule, r.regime, r.quantity, r.buy, fast.price), target)
                << Describe(r, target);
            // One yen (10000 raw) below the answer is the previous one-yen candidate, which must
            // still fall short of the target.
            EXPECT_LT(NetGain(r.schedule, r.regime, r.quantity, r.buy,
                              fast.price - Money::FromRaw(10000)),
                      target)
                << Describe(r, target);
        }
        // Stops on any failure so far in the test, not only this call's; the test loops check
        // HasFailure and stop as well.
        if (::testing::Test::HasFailure()) {
            return compared;
        }
    }
    return compared;
}

TEST(FindSalePriceDifferential, SmallBuyPricesAnySchedule) {
    Generator gen(kSeed);
    int compared = 0;
    for (int n = 0; n < 12000 && !HasFailure(); ++n) {
        Request r;
        r.schedule = gen.Chance(0.4) ? gen.OrdinarySchedule() : gen.Schedule();
        r.regime = gen.AnyRegime();
        r.quantity = gen.SmallQuantity();
        switch (gen.Uniform(0, 3)) {
            case 0:
                // Raw prices from −2 to +2 yen, with decimals on both sides of zero.
                r.buy = Money::FromRaw(gen.Uniform(-20000, 20000));  // decimals around 0
                break;
            case 1:
                r.buy = Yen(gen.Uniform(0, 3));
                break;
            default:
                r.buy = Money::FromRaw(gen.Uniform(0, 30000));
                break;
        }
        // An uncapped reference, because these buy prices keep the candidate count small enough to
        // scan in full.
        const Reference ref(r, std::numeric_limits<std::int64_t>::max());
        compared += Compare(r, ref, gen.Targets(ref));
    }
    // Guards against Compare's early cut-offs silently skipping most targets.
    EXPECT_GT(compared, 200000);
}

TEST(FindSalePriceDifferential, OrdinarySchedulesUpToAHundredYen) {
    Generator gen(kSeed + 1);
    for (int n = 0; n < 40 && !HasFailure(); ++n) {
        Request r{gen.OrdinarySchedule(), gen.AnyRegime(), Yen(gen.Uniform(20, 100)),
                  static_cast<Quantity>(gen.Pick(std::vector<int>{1, 7, 100, 1000, 123457}))};
        const Reference ref(r, std::numeric_limits<std::int64_t>::max());
        Compare(r, ref, gen.Targets(ref));
    }
}

// Buy price and quantity set so that the amount leaves the Money range a few hundred
// candidates in, where the linear scan raises unless it has succeeded before.
TEST(FindSalePriceDifferential, OverflowPartWay) {
    Generator gen(kSeed + 2);
    for (int n = 0; n < 1500 && !HasFailure(); ++n) {
        Request r;
        r.schedule = gen.Chance(0.5) ? gen.OrdinarySchedule() : gen.Schedule();
        r.regime = gen.AnyRegime();
        r.quantity = gen.Chance(0.2) ? static_cast<Quantity>(-gen.Uniform(1, 1000000))
                                     : static_cast<Quantity>(gen.Uniform(1, 2147483647));
        if (gen.Chance(0.05)) {
            r.quantity = gen.Chance(0.5) ? 0 : std::numeric_limits<Quantity>::min();
        }
        // A zero quantity is treated as size 1 so the division below stays defined.
        const std::int64_t size = r.quantity == 0 ? 1 : std::abs(std::int64_t{r.quantity});
        // The largest raw price whose product with the size still fits in int64.
        const std::int64_t lastPrice = kMax / size;
        r.buy = Money::FromRaw(std::max<std::int64_t>(
            0, lastPrice - gen.Uniform(0, 200) * 10000 - gen.Uniform(0, 9999)));
        // The cap of 400 covers the overflow point set up above, so the reference sees the raise.
        const Reference ref(r, 400);
        Compare(r, ref, gen.Targets(ref));
    }
}

// Large buy prices: the reference covers the first candidates; beyond them the fast answer is
// checked on its own, and for ordinary schedules the search must be short.
TEST(FindSalePriceDifferential, LargeBuyPrices) {
    Generator gen(kSeed + 3);
    for (int n = 0; n < 400 && !HasFailure(); ++n) {
        const bool ordinary = gen.Chance(0.7);
        Request r;
        r.schedule = ordinary ? gen.OrdinarySchedule() : gen.Schedule();
        r.regime = gen.AnyRegime();
        r.quantity = static_cast<Quantity>(gen.Pick(std::vector<std::int64_t>{
            1, 2, 100, 1000, gen.Uniform(1, 100000), gen.Uniform(1, 2147483647)}));
        // Buy prices from 10^4 to 10^13 yen, spread evenly on a log scale, with random decimals
        // added.
        const double exponent = std::uniform_real_distribution<double>(4, 13)(gen.Rng());
        r.buy = Money::FromRaw(static_cast<std::int64_t>(std::pow(10.0, exponent) * 10000) +
                               gen.Uniform(0, 9999));
        const Reference ref(r, 300);
        std::vector<Money> targets = gen.Targets(ref);
        // Requests left to the plain scan are compared only where it ends soon.
        std::erase_if(targets, [&](Money target) {
            // Drops targets the capped reference cannot answer and whose search cost exceeds
            // 100,000, where even the fast answer would take too long.
            return !ref.Answer(target) &&
                   SearchCost(r.schedule, r.regime, r.buy, r.quantity, target) > 100000;
        });
        Compare(r, ref, targets);
        // Computed in double so the product cannot overflow; 4e18 keeps well inside the int64
        // range.
        const bool modelled = ordinary && static_cast<double>(r.buy.raw) * r.quantity < 4e18;
        if (modelled) {
            for (const Money target : targets) {
                EXPECT_LE(SearchCost(r.schedule, r.regime, r.buy, r.quantity, target),
                          kFastSearchCost)
                    << Describe(r, target);
            }
        }
    }
}

// The examples of the target reports, searched both ways.
TEST(FindSalePriceDifferential, ReportExamples) {
    struct Case {
        std::int64_t buy;
        Quantity quantity;
        std::optional<double> rate;  // else the amount below
        std::int64_t amount;
        std::optional<std::int64_t>
            expected[4];  // UNIT decl., UNIT withh., MINI decl., MINI withh.
    };
    const std::optional<std::int64_t> none;
    const Case cases[] = {
        {500, 1000, 10.0, 0, {573, 561, 574, 562}},
        {500, 1000, std::nullopt, 10000, {518, 520, 519, 521}},
        {1, 1, 10000.0, 0, {none, none, none, none}},
        {21474836, 1, 100000.0, 0, {none, none, none, none}},
        {500, 1000, 0.0, 0, {505, 510, 506, 511}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buy);
        int k = 0;
        for (const FeeSchedule& s : {kUnit, kMini}) {
            const Money target =
                c.rate ? TargetFromRate(s, c.quantity, Yen(c.buy), *c.rate) : Yen(c.amount);
            for (const Regime regime : {Regime::Declared, Regime::Withholding}) {
                const Request r{s, regime, Yen(c.buy), c.quantity};
                // k runs in loop order, schedules outer and regimes inner, matching the four-slot
                // layout of expected.
                const std::optional<std::int64_t>& yen = c.expected[k++];
                const Outcome expected = yen ? Outcome{Outcome::kFound, Yen(*yen), {}} : Outcome{};
                EXPECT_EQ(Fast(r, target), expected);
                if (c.buy < 1000) {  // the plain scan over 2 x 10^9 candidates would take hours
                    EXPECT_EQ(Linear(r, target), expected);
                }
                // Every report example, found or not, must count as a fast request.
                EXPECT_TRUE(SearchIsFast(s, regime, Yen(c.buy), c.quantity, target));
            }
        }
    }
    // Either side of the UNIT declared answer for 10 %.
    EXPECT_EQ(NetGain(kUnit, Regime::Declared, 1000, Yen(500), Yen(573)), Yen(50912));
    // 573 is the answer for 10 %, so the target lies above the 50,172 yen gain at 572 and no
    // higher than the 50,912 yen gain at 573.
    EXPECT_EQ(NetGain(kUnit, Regime::Declared, 1000, Yen(500), Yen(572)), Yen(50172));
}

const FeeSchedule& kSteep = kLevelGain;
const Money kSlowBuy = Yen(1000000);
const Money kUnreachable = Yen(74003);

TEST(FindSalePriceCancel, SlowRequestsAreToldApartAndStopWhenCancelled) {
    static_assert(!std::is_base_of_v<Error, Cancelled>);
    // The same buy price and unreachable target count as slow under the steep schedule but fast
    // under UNIT.
    EXPECT_FALSE(SearchIsFast(kSteep, Regime::Declared, kSlowBuy, 1, kUnreachable));
    EXPECT_TRUE(SearchIsFast(kUnit, Regime::Declared, kSlowBuy, 1, kUnreachable));

    CancelToken cancelled;
    // With a token cancelled in advance, both the fast search and the linear one throw Cancelled
    // instead of answering.
    cancelled.Cancel();
    EXPECT_THROW(FindSalePrice(kSteep, Regime::Declared, kSlowBuy, 1, kUnreachable, &cancelled),
                 Cancelled);
    EXPECT_THROW(
        FindSalePriceLinear(kUnit, Regime::Declared, kSlowBuy, 1, kUnreachable, &cancelled),
        Cancelled);

    // Cancelled from another thread while it runs (it would take minutes otherwise).
    CancelToken token;
    auto search = std::async(std::launch::async, [&] {
        return FindSalePrice(kSteep, Regime::Declared, kSlowBuy, 1, kUnreachable, &token);
    });
    // The cancel may land before or while the search runs; either way get() rethrows Cancelled.
    token.Cancel();
    EXPECT_THROW(search.get(), Cancelled);
}

// The token counts the scanned candidates in whole polls.
TEST(FindSalePriceCancel, TheTokenCountsTheCandidatesExamined) {
    CancelToken scan;
    EXPECT_EQ(ScanCandidates(kSteep, Regime::Declared, kSlowBuy, 1, kUnreachable, 0, 9999, &scan),
              std::nullopt);
    // 10,000 candidates are scanned, yet the token reports 8192.
    EXPECT_EQ(scan.examined(), 8192);
}

}  // namespace
}  // namespace tesuro
