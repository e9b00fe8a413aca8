// FindSalePrice against the plain scan under both rule sets, fee tables and tick grids, on
// generated requests: the same price, the same "none", the same error.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/error.h"
#include "engine/fee_table.h"
#include "engine/target_search.h"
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

}  // namespace
}  // namespace tesuro
