#include <gtest/gtest.h>

#include "calculator/expression.h"
#include "calculator/request.h"
#include "engine/cancel.h"
#include "engine/fee_table.h"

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

// A slow UNIT schedule: a fee table whose net gain stays level at 74000 yen for one share
// bought at 1000000, so a target just above that leaves the search every candidate to scan.
ActiveSettings SteepUnit() {
    ActiveSettings settings = DefaultActiveSettings();
    settings.UNIT = {.MaxFee = kNoBound,
                     .MinFee = kNoBound,
                     .Rate = 0.3,
                     .Bands = FeeTableFromText("*:95.23809523809524%+-1000000")};
    return settings;
}

bool IsFast(const char* text, const ActiveSettings& settings) {
    const std::optional<Request> request = ParseRequest(text);
    EXPECT_TRUE(request) << text;
    return RequestIsFast(*request, settings);
}

TEST(RequestIsFast, OnlyALongSearchIsSlowAndTheTokenReachesIt) {
    const ActiveSettings steep = SteepUnit();
    EXPECT_FALSE(IsFast("1000000/1/0/74003", steep));
    EXPECT_TRUE(IsFast("1000000/1/0/74003", DefaultActiveSettings()));
    EXPECT_TRUE(IsFast("1000000/1/0/1000000000000", steep));  // far out of reach: ruled out
    EXPECT_TRUE(IsFast("1000000/1/100000", steep));
    EXPECT_TRUE(IsFast("100000000/1", steep));      // no search
    EXPECT_TRUE(IsFast("100000000/0/2/1", steep));  // no search
    EXPECT_TRUE(IsFast("1x/1/100000", steep));      // fails at once
    CancelToken cancelled;
    cancelled.Cancel();
    EXPECT_THROW(Evaluate("1000000/1/0/74003", steep, &cancelled), Cancelled);
    // Without a token, or with one not set, nothing changes.
    CancelToken idle;
    EXPECT_EQ(Evaluate("500/1000/10", DefaultActiveSettings(), &idle),
              Evaluate("500/1000/10", DefaultActiveSettings()));
}

}  // namespace
}  // namespace tesuro
