#include <gtest/gtest.h>

#include "calculator/expression.h"
#include "calculator/request.h"
#include "engine/cancel.h"
#include "tests/engine/default_schedules.h"

namespace tesuro {
namespace {

TEST(ParseRequest, EachFormKeepsItsFieldTextsByRole) {
    using C = Calculation;
    // calculation, price, quantity, sell price, target
    const std::pair<const char*, Request> cases[] = {
        {"500/1000", {C::PurchaseCost, "500", "1000", "", ""}},
        {"0/0/600/1000", {C::GrossProceeds, "600", "1000", "", ""}},
        {"500/1000/10", {C::PriceForRate, "500", "1000", "", "10"}},
        {"0500/1000/0/1E4", {C::PriceForAmount, "0500", "1000", "", "1E4"}},
        {"500/0/600/$3E8", {C::CapitalGain, "500", "$3E8", "600", ""}},
    };
    for (const auto& [text, wanted] : cases) {
        const std::optional<Request> request = ParseRequest(text);
        ASSERT_TRUE(request) << text;
        EXPECT_EQ(*request, wanted) << text;
    }
}

ActiveSettings SteepUnit() {
    ActiveSettings settings = DefaultActiveSettings();
    settings.UNIT = test_schedules::kLevelGain;
    return settings;
}

bool IsFast(const char* text, const ActiveSettings& settings) {
    const std::optional<Request> request = ParseRequest(text);
    EXPECT_TRUE(request) << text;
    return RequestIsFast(*request, settings);
}

TEST(RequestIsFast, OnlyALongSearchIsSlowAndTheTokenReachesIt) {
    const ActiveSettings steep = SteepUnit();
    EXPECT_FALSE(IsFast(test_schedules::kLevelGainRequest, steep));
    EXPECT_TRUE(IsFast(test_schedules::kLevelGainRequest, DefaultActiveSettings()));
    EXPECT_TRUE(IsFast("1000000/1/0/1000000000000", steep));  // far out of reach: ruled out
    EXPECT_TRUE(IsFast("1000000/1/100000", steep));
    EXPECT_TRUE(IsFast("100000000/1", steep));      // no search
    EXPECT_TRUE(IsFast("100000000/0/2/1", steep));  // no search
    EXPECT_TRUE(IsFast("1x/1/100000", steep));      // fails at once
    CancelToken cancelled;
    cancelled.Cancel();
    EXPECT_THROW(Evaluate(test_schedules::kLevelGainRequest, steep, &cancelled), Cancelled);
    // Without a token, or with one not set, nothing changes.
    CancelToken idle;
    EXPECT_EQ(Evaluate("500/1000/10", DefaultActiveSettings(), &idle),
              Evaluate("500/1000/10", DefaultActiveSettings()));
}

}  // namespace
}  // namespace tesuro
