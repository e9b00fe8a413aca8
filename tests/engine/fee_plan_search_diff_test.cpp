// FindSalePrice against the plain scan for whole plans: tables with their own minimum,
// maximum and tax-included charges, and NISA without commission, under both rule sets.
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

constexpr std::uint64_t kSeed = 20261217;

using Answer = test_search::SearchAnswer;
using Request = test_search::SearchRequest;

std::string Describe(const Request& r, GainThreshold target) {
    std::ostringstream os;
    os << "rules " << static_cast<int>(r.rules.tax) << " ctax " << r.rules.consumptionTaxRate
       << " nisa fee " << r.rules.nisaPaysCommission << " tick " << static_cast<int>(r.rules.tick)
       << " plan '" << r.bands << "' regime " << static_cast<int>(r.regime) << " buy " << r.buy.raw
       << " quantity " << r.quantity << " target " << static_cast<long long>(target);
    return os.str();
}

using Scan = test_search::ScannedGains;

class Plans {
  public:
    std::int64_t Uniform(std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
    }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    std::string Plan(bool taxIncluded) {
        std::vector<std::string> items;
        std::int64_t upper = 0;
        const int rows = static_cast<int>(Uniform(1, 4));
        for (int i = 0; i < rows; ++i) {
            upper += Uniform(1, 4) * (Chance(0.5) ? 1000 : 50000);
            items.push_back(std::to_string(upper) + ":" + Charge());
        }
        if (Chance(0.3)) {
            items.push_back("+" + std::to_string(Uniform(1, 100000)) + ":" +
                            std::to_string(Uniform(0, 2000)));
        } else if (Chance(0.5)) {
            items.push_back("*:" + Charge());
        }
        // The plan's items anywhere among the rows.
        for (const std::string& item :
             {std::string("incl"), "min:" + std::to_string(Uniform(0, 3000)),
              "max:" + std::to_string(Uniform(0, 5000))}) {
            if (Chance(0.6) && (taxIncluded || item != "incl")) {
                items.insert(items.begin() + Uniform(0, static_cast<std::int64_t>(items.size())),
                             item);
            }
        }
        std::string text;
        for (const std::string& item : items) {
            text += (text.empty() ? "" : ";") + item;
        }
        return text;
    }

    std::string Charge() {
        static const char* const kRates[] = {"0.1", "1.21", "0.737", "99", "0", "0.40425"};
        switch (Uniform(0, 3)) {
            case 0:
                return std::to_string(Uniform(0, 3000));
            case 1:
                return std::string(kRates[Uniform(0, 5)]) + "%";
            case 2:
                return std::string(kRates[Uniform(0, 5)]) + "%+" +
                       std::to_string(Uniform(-500, 3000));
            default:
                return std::to_string(Uniform(0, 99)) + "." + std::to_string(Uniform(0, 9));
        }
    }

    Request Make(bool taxIncluded) {
        Request r;
        r.rules.tax = Chance(0.7) ? TaxRules::Of2014 : TaxRules::Of2003;
        r.rules.consumptionTaxRate = Chance(0.8) ? 10.0 : 8.0;
        r.rules.tick = static_cast<TickGrid>(Uniform(0, 2));
        r.rules.nisaPaysCommission = Chance(0.5);
        r.schedule = {.MaxFee = Money::FromYen(Uniform(-1, 5000)),
                      .MinFee = Money::FromYen(Uniform(-1, 5000)),
                      .Rate = Chance(0.2) ? kFlatRate : 0.3};
        if (Chance(0.85)) {
            r.bands = Plan(taxIncluded);
            r.schedule.Bands = FeeTableFromText(r.bands);
        }
        r.regime = Chance(0.5) ? Regime::Declared : Regime::Withholding;
        r.buy = Money::FromRaw(Uniform(0, 600000));
        const Quantity kQuantities[] = {1, 2, 3, 7, 100, 1000};
        r.quantity = kQuantities[Uniform(0, 5)];
        return r;
    }

  private:
    std::mt19937_64 random_{kSeed};
};

std::string PriceText(const Answer& a) {
    return a.price ? std::to_string(a.price->raw) + " raw" : "none " + a.error;
}

// The searches the calculator runs, each regime with the schedule it pays, for plans with or
// without tax-included charges.
void CompareWithTheScan(bool taxIncluded, bool regimeSchedule = true) {
    Plans plans;
    int compared = 0;
    for (int n = 0; n < 500 && !::testing::Test::HasFailure(); ++n) {
        const Request r = plans.Make(taxIncluded);
        const Scan scan(r);
        std::vector<GainThreshold> targets = {0, -(GainThreshold{1} << 40)};
        const auto& gains = scan.gains();
        for (int k = 0; k < 6 && !gains.empty(); ++k) {
            const std::int64_t g = gains[static_cast<std::size_t>(
                plans.Uniform(0, static_cast<std::int64_t>(gains.size()) - 1))];
            targets.push_back(GainThreshold{g} + plans.Uniform(-20000, 20000));
            targets.push_back(g);
        }
        const FeeSchedule& paid =
            regimeSchedule ? RegimeSchedule(r.rules, r.schedule, r.regime) : r.schedule;
        for (const GainThreshold target : targets) {
            Answer fast;
            try {
                fast = {FindSalePrice(r.rules, paid, r.regime, r.buy, r.quantity, target), {}};
            } catch (const Error& e) {
                fast = {std::nullopt, e.what()};
            }
            const Answer plain = scan.Answer(target);
            ASSERT_EQ(fast, plain) << Describe(r, target) << ": found " << PriceText(fast)
                                   << ", the scan " << PriceText(plain);
            ++compared;
        }
    }
    EXPECT_GT(compared, 2000);
}

TEST(FeePlanSearchDiff, TablesWithAMinimumAndMaximumAndNisaWithoutCommission) {
    CompareWithTheScan(false);
}

// The block search bounds the consumption tax by ConsumptionTax of the fee's interval ends; a
// tax-included charge's tax is C - fee, up to a yen less, so its bound of the net gain can
// fall short of a candidate's net gain.
TEST(FeePlanSearchDiff, TaxIncludedTables) {
    CompareWithTheScan(true);
}

// FindSalePrice promises the scan's answer for the schedule itself too: the scan's net gains
// take NISA's charge of nothing, the block search's bounds the schedule's fee and cost.
TEST(FeePlanSearchDiff, NisaWithoutCommissionGivenTheScheduleItself) {
    CompareWithTheScan(false, false);
}

}  // namespace
}  // namespace tesuro
