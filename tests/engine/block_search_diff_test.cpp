// FindSalePrice against the plain scan under both rule sets, fee tables and tick grids, on
// generated requests: the same price, the same "none", the same error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/error.h"
#include "engine/fee_table.h"
#include "engine/target_search.h"
#include "engine/target_search_level.h"
#include "tests/engine/scanned_search.h"

namespace tesuro {
namespace {

constexpr std::uint64_t kSeed = 20261216;

using Outcome = test_search::SearchAnswer;

template <typename Search>
Outcome RunSearch(Search search) {
    try {
        return {search(), {}};
    } catch (const Error& e) {
        return {std::nullopt, e.what()};
    }
}

using Request = test_search::SearchRequest;

std::string Describe(const Request& r, GainThreshold target) {
    std::ostringstream os;
    os << "seed " << kSeed << ": rules " << static_cast<int>(r.rules.tax) << " ctax "
       << r.rules.consumptionTaxRate << " tick " << static_cast<int>(r.rules.tick) << " max "
       << r.schedule.MaxFee.raw << " min " << r.schedule.MinFee.raw << " rate " << r.schedule.Rate
       << " bands '" << r.bands << "' regime " << static_cast<int>(r.regime) << " buy " << r.buy.raw
       << " quantity " << r.quantity << " target " << static_cast<long long>(target);
    return os.str();
}

using Reference = test_search::ScannedGains;

class Generator {
  public:
    std::int64_t Uniform(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    std::string Bands() {
        std::ostringstream text;
        std::int64_t upper = 0;
        const int rows = static_cast<int>(Uniform(1, 5));
        for (int i = 0; i < rows; ++i) {
            upper += Uniform(1, 4) * (Chance(0.5) ? 1000 : 50000);
            text << (i ? ";" : "") << upper << ":" << Charge();
        }
        switch (Uniform(0, 2)) {
            case 0:
                text << ";*:" << Charge();
                break;
            case 1:
                text << ";+" << Uniform(1, 100000) << ":" << Uniform(0, 2000);
                break;
            default:
                break;
        }
        return text.str();
    }

    std::string Charge() {
        std::ostringstream c;
        switch (Uniform(0, 3)) {
            case 0:
                c << Uniform(0, 3000);
                break;
            case 1:
                c << Rate() << "%";
                break;
            case 2:
                c << Rate() << "%+" << Uniform(-500, 3000);
                break;
            default:
                c << Uniform(0, 99) << "." << Uniform(0, 9);
                break;
        }
        return c.str();
    }

    std::string Rate() {
        static const char* const kRates[] = {"0.1", "0.3", "1.21", "0.737", "95.23809523809524",
                                             "99",  "150", "-2",   "0",     "0.40425"};
        return kRates[Uniform(0, 9)];
    }

    Money Bound() {
        switch (Uniform(0, 4)) {
            case 0:
            case 1:
                return kNoBound;
            case 2:
                return Money::FromRaw(Uniform(0, 30000000));  // any fraction of a yen
            default:
                return Money::FromYen(Uniform(0, 5000));
        }
    }

    Request Make() {
        Request r;
        r.rules.tax = Chance(0.6) ? TaxRules::Of2014 : TaxRules::Of2003;
        r.rules.consumptionTaxRate = Chance(0.8) ? 10.0 : 8.0;
        r.rules.tick = static_cast<TickGrid>(Uniform(0, 2));
        r.schedule.MaxFee = Bound();
        r.schedule.MinFee = Bound();
        const char* const kScheduleRates[] = {"0.3", "0.5", "97.5",
                                              "-1",  "-3",  "95.23809523809524"};
        r.schedule.Rate = std::stod(kScheduleRates[Uniform(0, 5)]);
        if (Chance(0.6)) {
            r.bands = Bands();
            r.schedule.Bands = FeeTableFromText(r.bands);
        }
        r.regime = Chance(0.5) ? Regime::Declared : Regime::Withholding;
        // Few enough candidates for the scan, and still every tick level up to 3000 yen: the
        // candidates run up to 101 times the buy price.
        r.buy = Money::FromRaw(Uniform(-20000, 600000));
        const Quantity kQuantities[] = {0, 1, 2, 3, 7, 100, 1000, -1, -100, 2147483647};
        r.quantity = kQuantities[Uniform(0, 9)];
        return r;
    }

  private:
    std::mt19937_64 random_{kSeed};
};

TEST(BlockSearchDiff, AgreesWithTheScanUnderEveryRuleSetTableAndTickGrid) {
    Generator gen;
    int compared = 0;
    for (int n = 0; n < 1500 && !HasFailure(); ++n) {
        const Request r = gen.Make();
        const Reference reference(r);
        // Targets at, just above and just below net gains the scan meets, and beyond them.
        std::vector<GainThreshold> targets = {0, GainThreshold{1} << 62, -(GainThreshold{1} << 62)};
        const auto& gains = reference.gains();
        for (int k = 0; k < 6 && !gains.empty(); ++k) {
            const std::int64_t g = gains[static_cast<std::size_t>(
                gen.Uniform(0, static_cast<std::int64_t>(gains.size()) - 1))];
            targets.push_back(GainThreshold{g} + gen.Uniform(-20000, 20000));
            targets.push_back(g);
        }
        for (const GainThreshold target : targets) {
            const Outcome fast = RunSearch([&] {
                return FindSalePrice(r.rules, r.schedule, r.regime, r.buy, r.quantity, target);
            });
            ASSERT_EQ(fast, reference.Answer(target)) << Describe(r, target);
            ++compared;
        }
    }
    EXPECT_GT(compared, 10000);
}

// A consumption tax of the other sign than the fee (a negative rate, which the settings refuse
// but the engine computes): the proceeds are checked as a whole, and so is their bound.
TEST(BlockSearchDiff, AgreesWithTheScanUnderANegativeConsumptionTax) {
    Generator gen;
    for (int n = 0; n < 300 && !HasFailure(); ++n) {
        Request r = gen.Make();
        r.rules.tax = TaxRules::Of2014;
        r.rules.consumptionTaxRate = gen.Chance(0.5) ? -60.0 : -150.0;
        const Reference reference(r);
        std::vector<GainThreshold> targets = {0, -(GainThreshold{1} << 62)};
        for (const std::int64_t g : reference.gains()) {
            if (gen.Chance(0.01)) {
                targets.push_back(g);
                targets.push_back(GainThreshold{g} + gen.Uniform(-20000, 20000));
            }
        }
        for (const GainThreshold target : targets) {
            const Outcome fast = RunSearch([&] {
                return FindSalePrice(r.rules, r.schedule, r.regime, r.buy, r.quantity, target);
            });
            ASSERT_EQ(fast, reference.Answer(target)) << Describe(r, target);
        }
    }
}

// The level shapes of the 2014 rules: a rate R (the schedule's or a table row's) and a
// consumption tax rate c with R x (1 + c / 100) = 100 %, whose net gain stays level and
// repeats with a period, beside shapes just off the level; every tick grid, bounds that clamp part
// of the range or none, targets at, just above and just below the level.
TEST(BlockSearchDiff, AgreesWithTheScanOnLevelShapes) {
    struct Shape {
        double consumptionTaxRate;
        double rate;
        const char* bands;  // "" for none
    };
    const Shape kShapes[] = {
        {0, 100, ""},
        {100, 50, ""},
        {900, 10, ""},
        {25, 80, ""},
        {60, 62.5, ""},
        {10, 90.9090909090909, ""},
        {0, 99.99, ""},
        {300, 25.0001, ""},
        {0, 0.3, "*:100%"},
        {100, 0.3, "10000:50%+100;*:50%"},
        {900, 0.3, "3000:10%;+5000:3000"},
        {25, 0.3, "2000:80%+-500;*:80%+250"},
        {60, 0.3, "1000:500;*:62.5%"},
        {10, 0.3, "*:90.9090909090909%+5"},
        {100, 0.3, "*:50%+-20000"},
        {25, 0.3, "100000:80%+-5000;*:80%+-500"},
    };
    constexpr std::int64_t kShapeCount = sizeof kShapes / sizeof kShapes[0];
    Generator gen;
    int compared = 0;
    for (int n = 0; n < 2000 && !HasFailure(); ++n) {
        const Shape& shape = kShapes[gen.Uniform(0, kShapeCount - 1)];
        Request r = gen.Make();
        r.rules.tax = TaxRules::Of2014;
        r.rules.consumptionTaxRate = shape.consumptionTaxRate;
        r.bands = shape.bands;
        r.schedule.Bands = FeeTableFromText(r.bands);
        r.schedule.Rate = shape.rate;
        if (gen.Chance(0.6)) {
            r.schedule.MinFee = r.schedule.MaxFee = kNoBound;
        }
        if (gen.Chance(0.5)) {
            r.buy = Money::FromYen(gen.Uniform(1, 60));  // whole yen: the shortest periods
        }
        const Reference reference(r);
        std::vector<GainThreshold> targets = {0, -(GainThreshold{1} << 62)};
        const auto& gains = reference.gains();
        if (!gains.empty()) {
            const std::int64_t top = *std::max_element(gains.begin(), gains.end());
            for (const std::int64_t d : {0, 1, -1, 10000, -10000}) {
                targets.push_back(GainThreshold{top} + d);
            }
            for (int k = 0; k < 4; ++k) {
                const std::int64_t g = gains[static_cast<std::size_t>(
                    gen.Uniform(0, static_cast<std::int64_t>(gains.size()) - 1))];
                targets.push_back(g);
                targets.push_back(GainThreshold{g} + 1);
            }
        }
        for (const GainThreshold target : targets) {
            const Outcome fast = RunSearch([&] {
                return FindSalePrice(r.rules, r.schedule, r.regime, r.buy, r.quantity, target);
            });
            ASSERT_EQ(fast, reference.Answer(target)) << Describe(r, target);
            ++compared;
        }
    }
    EXPECT_GT(compared, 10000);
}

namespace level_shapes {

// The rate's fee per 100 yen of amount that leaves the gain level under the 2003 rules.
const double kLevel2003 = 100 / 1.05;

struct Shape {
    TaxRules tax;
    double consumptionTaxRate;
    double rate;
    const char* bands;  // "" for none
};

// The level shapes of both rule sets whose arithmetic is level only through a rational
// approximation (a binary64 rate, a rate level to its last digit) or a step row, and beside them
// rates and steps just off the level, where the period is not exact or its proof fails.
std::vector<Shape> Shapes() {
    std::vector<Shape> shapes = {
        {TaxRules::Of2003, 5, kLevel2003, ""},
        {TaxRules::Of2003, 5, 0.3, "1:0;+1.05:1"},
        {TaxRules::Of2003, 5, 0.3, "*:95.23809523809524%+-1000000"},
        {TaxRules::Of2003, 5, 0.3, "500:95.23809523809524%+-20;*:95.23809523809524%+3"},
        {TaxRules::Of2003, 5, 0.3, "2000:95.23809523809524%;+1.05:1;max:50000"},
        {TaxRules::Of2003, 5, 0.3, "*:100%;incl"},
        {TaxRules::Of2003, 5, 0.3, "1:0;+1.0500001:1"},
        {TaxRules::Of2003, 5, 0.3, "1:0;+2.1:2"},
        {TaxRules::Of2003, 5, 95.238095, ""},
        {TaxRules::Of2003, 5, 95.2381, ""},
        {TaxRules::Of2014, 10, 90.9090909090909, ""},
        {TaxRules::Of2014, 8, 92.5925925925926, ""},
        {TaxRules::Of2014, 10, 0.3, "*:90.9090909090909%"},
        {TaxRules::Of2014, 10, 0.3, "1:0;+1.1:1"},
        {TaxRules::Of2014, 8, 0.3, "1:0;+1.08:1"},
        {TaxRules::Of2014, 10, 0.3, "0:0;+1000:909.0909"},
        {TaxRules::Of2014, 10, 90.90909090909, ""},
        {TaxRules::Of2014, 10, 90.909090909091, ""},
        {TaxRules::Of2014, 8, 92.59259, ""},
        {TaxRules::Of2014, 10, 0.3, "1000:90.9090909090909%+-50;*:90.9090909090909%"},
    };
    // Binary64 neighbours of the 2003 level rate, and rates a few parts in 10^12 … 10^7 off.
    double up = kLevel2003, down = kLevel2003;
    for (int k = 0; k < 4; ++k) {
        up = std::nextafter(up, 200.0);
        down = std::nextafter(down, 0.0);
        shapes.push_back({TaxRules::Of2003, 5, up, ""});
        shapes.push_back({TaxRules::Of2003, 5, down, ""});
    }
    for (const double off : {1e-12, -1e-12, 1e-9, -1e-9, 1e-7, -1e-7}) {
        shapes.push_back({TaxRules::Of2003, 5, kLevel2003 * (1 + off), ""});
    }
    return shapes;
}

TEST(BlockSearchDiff, AgreesWithTheScanOnTheLevelShapesOfBothRuleSets) {
    const std::vector<Shape> shapes = Shapes();
    Generator gen;
    for (int n = 0; n < 3000 && !HasFailure(); ++n) {
        const Shape& shape = shapes[static_cast<std::size_t>(
            gen.Uniform(0, static_cast<std::int64_t>(shapes.size()) - 1))];
        Request r = gen.Make();
        r.rules.tax = shape.tax;
        r.rules.consumptionTaxRate = shape.consumptionTaxRate;
        r.bands = shape.bands;
        r.schedule.Bands = FeeTableFromText(r.bands);
        r.schedule.Rate = shape.rate;
        if (gen.Chance(0.7)) {
            r.schedule.MinFee = r.schedule.MaxFee = kNoBound;
        }
        if (gen.Chance(0.5)) {
            r.buy = Money::FromYen(gen.Uniform(1, 60));  // whole yen: the shortest periods
        }
        if (gen.Chance(0.3)) {
            const Quantity kFew[] = {1, 2, 3, 7, 21, 100};
            r.quantity = kFew[gen.Uniform(0, 5)];
        }
        const Reference reference(r);
        std::vector<GainThreshold> targets = {0, -(GainThreshold{1} << 62)};
        const auto& gains = reference.gains();
        if (!gains.empty()) {
            const std::int64_t top = *std::max_element(gains.begin(), gains.end());
            const std::int64_t early = *std::max_element(
                gains.begin(), gains.begin() + std::min<std::ptrdiff_t>(std::ssize(gains), 100));
            for (const std::int64_t d : {0, 1, -1, 10000, -10000}) {
                targets.push_back(GainThreshold{top} + d);
                targets.push_back(GainThreshold{early} + d);
            }
            for (int k = 0; k < 4; ++k) {
                const std::int64_t g = gains[static_cast<std::size_t>(
                    gen.Uniform(0, static_cast<std::int64_t>(gains.size()) - 1))];
                targets.push_back(g);
                targets.push_back(GainThreshold{g} + 1);
            }
        }
        for (const GainThreshold target : targets) {
            const Outcome fast = RunSearch([&] {
                return FindSalePrice(r.rules, r.schedule, r.regime, r.buy, r.quantity, target);
            });
            ASSERT_EQ(fast, reference.Answer(target)) << Describe(r, target);
        }
    }
}

// The exact level shapes are searched over one period at every buy price: SearchCost counts a
// few hundred evaluations where the scan has up to 10^10 candidates, the target one raw unit
// above the level, under both regimes.
TEST(BlockSearchDiff, TheExactLevelShapesAreFastAtEveryBuyPrice) {
    const std::vector<Shape> shapes = Shapes();
    for (const std::size_t index : {0, 1, 2, 10, 11, 12, 13, 14}) {
        const Shape& shape = shapes[index];
        const TradingRules rules{.tax = shape.tax, .consumptionTaxRate = shape.consumptionTaxRate};
        const FeeSchedule schedule{.MaxFee = kNoBound,
                                   .MinFee = kNoBound,
                                   .Rate = shape.rate,
                                   .Bands = FeeTableFromText(shape.bands)};
        for (const Regime regime : {Regime::Declared, Regime::Withholding}) {
            for (const std::int64_t yen : {10000, 1000000, 100000000}) {
                const Money buy = Money::FromYen(yen);
                std::int64_t level = std::numeric_limits<std::int64_t>::min();
                for (std::int64_t i = 0; i < 100; ++i) {
                    const Money price = Money::FromRaw(buy.raw + i * Money::kRawPerYen);
                    level = std::max(level, NetGain(rules, schedule, regime, 1, buy, price).raw);
                }
                EXPECT_TRUE(SearchIsFast(rules, schedule, regime, buy, 1, GainThreshold{level} + 1))
                    << "shape " << index << " buy " << yen << " regime "
                    << static_cast<int>(regime);
            }
        }
    }
}

// What the periods rest on, against the figures themselves: each convergent's fee grows by
// exactly p yen over q raw of amount across the amounts it is proven for, the top of them
// included, for the 2003 rules' binary64 rates and the 2014 rules' decimals.
TEST(LevelPeriodProof, EachConvergentsFeeGrowsByItsNumeratorOverItsAmounts) {
    std::mt19937_64 random(kSeed);
    std::vector<double> rates = {kLevel2003,
                                 95.23809523809524,
                                 90.9090909090909,
                                 92.5925925925926,
                                 0.3,
                                 0.5,
                                 64,
                                 99.99,
                                 1.21,
                                 0.737};
    for (int k = 0; k < 40; ++k) {
        rates.push_back(std::uniform_real_distribution<double>(0, 100)(random));
    }
    double near = kLevel2003;
    for (int k = 0; k < 20; ++k) {
        near = std::nextafter(near, 0.0);
        rates.push_back(near);
    }
    constexpr Int128 kTop = (Int128{1} << 63) - (Int128{1} << 58);
    auto amounts = [&](const LevelPeriod::Convergent& c) {
        std::vector<Int128> out;
        const Int128 top = std::min(c.highest, kTop) - c.q;
        if (top < c.lowest) {
            return out;
        }
        for (Int128 k = 0; k < 8 && c.lowest + k <= top; ++k) {
            out.push_back(top - k);
            out.push_back(c.lowest + k);
        }
        // The amounts nearest the top whose a p / q lies closest to a half-integer (or on one),
        // where the rounding error leaves the least room: a p = t (mod q), t near q / 2.
        if (c.p != 0) {
            Int128 x0 = 1, x1 = 0, r0 = c.p % c.q, r1 = c.q;  // x0 p = r0 (mod q)
            while (r1 != 0) {
                const Int128 m = r0 / r1;
                Int128 t = r0 - m * r1;
                r0 = r1;
                r1 = t;
                t = x0 - m * x1;
                x0 = x1;
                x1 = t;
            }
            const Int128 inverse = ((x0 % c.q) + c.q) % c.q;  // p and q are coprime
            for (const Int128 t : {(c.q - 1) / 2, c.q / 2, (c.q + 1) / 2}) {
                const Int128 a = t * inverse % c.q;
                const Int128 at = top - ((top - a) % c.q + c.q) % c.q;
                if (at >= c.lowest) {
                    out.push_back(at);
                }
            }
        }
        for (int k = 0; k < 2000; ++k) {
            const auto span = static_cast<std::uint64_t>(top - c.lowest);
            out.push_back(
                c.lowest +
                static_cast<Int128>(std::uniform_int_distribution<std::uint64_t>(0, span)(random)));
        }
        return out;
    };
    for (const double rate : rates) {
        for (const LevelPeriod::Convergent& c : RateConvergents2003(rate)) {
            for (const Int128 a : amounts(c)) {
                const Money at = Money::FromRaw(static_cast<std::int64_t>(a));
                const Money after = Money::FromRaw(static_cast<std::int64_t>(a + c.q));
                ASSERT_EQ((PercentToYen2003(after, rate) - PercentToYen2003(at, rate)).raw,
                          static_cast<std::int64_t>(c.p) * Money::kRawPerYen)
                    << "2003 rate " << rate << " q " << static_cast<long long>(c.q) << " amount "
                    << static_cast<long long>(a);
            }
        }
        const DecimalRate decimal = DecimalRateOf(rate);
        for (const LevelPeriod::Convergent& c : RateConvergents2014(decimal)) {
            for (const Int128 a : amounts(c)) {
                const Money at = Money::FromRaw(static_cast<std::int64_t>(a));
                const Money after = Money::FromRaw(static_cast<std::int64_t>(a + c.q));
                ASSERT_EQ((TruncatedPercent(after, decimal) - TruncatedPercent(at, decimal)).raw,
                          static_cast<std::int64_t>(c.p) * Money::kRawPerYen)
                    << "2014 rate " << rate << " q " << static_cast<long long>(c.q) << " amount "
                    << static_cast<long long>(a);
            }
        }
    }
}

// The 2003 consumption tax as the periods read it: a fee of f raw pays f / 200000 yen rounded
// half to even, for every fee below 2^60 raw in size.
TEST(LevelPeriodProof, The2003ConsumptionTaxIsTheFeeOverTwentyRoundedHalfToEven) {
    std::mt19937_64 random(kSeed);
    constexpr std::int64_t kLimit = (std::int64_t{1} << 60) - 1;
    std::vector<std::int64_t> fees = {0, 100000, -100000, 300000, kLimit, -kLimit};
    for (int k = 0; k < 100000; ++k) {
        const std::int64_t f = std::uniform_int_distribution<std::int64_t>(-kLimit, kLimit)(random);
        fees.push_back(f);
        fees.push_back(f / 200000 * 200000 + 100000);  // a half-integer of tax
        fees.push_back(std::uniform_int_distribution<std::int64_t>(-10000000, 10000000)(random));
    }
    for (const std::int64_t f : fees) {
        // Round half to even in integers: f = 200000 w + r, |r| < 200000.
        std::int64_t whole = f / 200000;
        const std::int64_t rest = f % 200000;
        const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
        if (twice > 200000 || (twice == 200000 && whole % 2 != 0)) {
            whole += rest < 0 ? -1 : 1;
        }
        ASSERT_EQ(ConsumptionTax(kRules2003, Money::FromRaw(f)), Money::FromYen(whole)) << f;
    }
}

}  // namespace level_shapes

}  // namespace
}  // namespace tesuro
