#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calculator/compute.h"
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

// A target may take a sign only where a form reads a target: the rate's and the amount's field.
TEST(StartsTarget, OnlyWhereAFormReadsATarget) {
    const std::pair<const char*, bool> cases[] = {
        {"500/1000/", true},      {"500/1000/0/", true}, {"500/1000/10", false},
        {"500/1000", false},      {"", false},           {"0/0/", false},
        {"500/0/", false},        {"500/0/600/", false}, {"500/1000/5/", false},
        {"500/1000/0/5/", false}, {"500/1000//", false}, {"500/00/", true},
    };
    for (const auto& [typed, starts] : cases) {
        EXPECT_EQ(StartsTarget(typed), starts) << typed;
    }
}

// Against a plain reference on every short text of filled and empty fields: a text starts a
// target when some way of ending the expression makes the next field the request's target.
TEST(StartsTarget, AgreesWithTheRequestsItCanEndIn) {
    const std::vector<std::string> fields = {"0", "1", "", "00"};
    std::vector<std::string> texts = {""};
    for (std::size_t length = 0; length < texts.size(); ++length) {
        const std::string text = texts[length];
        if (CountSeparators(text) < 4) {
            for (const std::string& field : fields) {
                texts.push_back(text + field + "/");
            }
        }
    }
    for (const std::string& text : texts) {
        bool reference = false;
        const std::size_t after = 3 - std::min<std::size_t>(3, CountSeparators(text));
        for (int rest = 0; rest < (1 << after); ++rest) {
            std::string whole = text + "7777";
            for (std::size_t f = 0; f < after; ++f) {
                whole += (rest >> f) & 1 ? "/1" : "/0";
            }
            const std::optional<Request> request = ParseRequest(whole);
            reference = reference || (request && request->target == "7777" &&
                                      (request->calculation == Calculation::PriceForRate ||
                                       request->calculation == Calculation::PriceForAmount));
        }
        EXPECT_EQ(StartsTarget(text), reference) << text;
    }
}

// The text of a request is the expression it was typed as, and parses back to it: for every
// form, with fields that are empty, "00", signed, with an exponent or with blanks inside.
TEST(RequestText, EveryFormParsesBackToItsRequest) {
    using C = Calculation;
    const std::pair<Request, const char*> cases[] = {
        {{C::PurchaseCost, "500", "1000", "", ""}, "500/1000"},
        {{C::GrossProceeds, "600", "1000", "", ""}, "0/0/600/1000"},
        {{C::PriceForRate, "500", "1000", "", "10"}, "500/1000/10"},
        {{C::PriceForAmount, "0500", "1000", "", "1E4"}, "0500/1000/0/1E4"},
        {{C::CapitalGain, "500", "$3E8", "600", ""}, "500/0/600/$3E8"},
        {{C::PurchaseCost, "", "", "", ""}, "/"},
        {{C::PriceForRate, "00", "1", "", "-5"}, "00/1/-5"},
        {{C::PriceForAmount, "1 000", "", "", "-1999999.9999"}, "1 000//0/-1999999.9999"},
        {{C::CapitalGain, "", "00", "", ""}, "/0//00"},
        {{C::GrossProceeds, "", "", "", ""}, "0/0//"},
    };
    for (const auto& [request, text] : cases) {
        EXPECT_EQ(RequestText(request), text);
        EXPECT_EQ(ParseRequest(text), request) << text;
    }
}

// Every text the keypad can type in up to six keys that selects a calculation gives a request
// whose text parses back to it.
TEST(RequestText, RoundTripsEveryShortKeypadText) {
    const std::string keys[] = {"0", "1", "00", "/"};
    std::vector<std::string> texts{""};
    std::size_t parsed = 0;
    for (int length = 1; length <= 6; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            for (const std::string& key : keys) {
                longer.push_back(text + key);
            }
        }
        texts = std::move(longer);
        for (const std::string& text : texts) {
            const std::optional<Request> request = ParseRequest(text);
            if (request) {
                ++parsed;
                EXPECT_EQ(ParseRequest(RequestText(*request)), request) << text;
            }
        }
    }
    EXPECT_GT(parsed, 100u);
}

ActiveSettings SteepUnit() {
    ActiveSettings settings = DefaultActiveSettings();
    settings.UNIT = test_schedules::kLevelGain;
    return settings;
}

bool IsFast(const char* text, const ActiveSettings& settings) {
    const std::optional<Request> request = ParseRequest(text);
    EXPECT_TRUE(request) << text;
    return CostOf(*request, settings, ChartWanted::No).fast;
}

TEST(CostOf, OnlyALongSearchIsSlowAndTheTokenReachesIt) {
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

// The window's quick path, its worker and tesuro-calc all take their figures, report and
// chart from one computation: the chart is the one the outcome alone gives.
TEST(Compute, TheReportAndTheChartComeFromOneOutcome) {
    ActiveSettings settings = DefaultActiveSettings();
    settings.UseWithholding = true;
    for (const char* text :
         {"500/1000", "500/1000/10", "500/1000/0/50000", "500/1000/600", "0/0/600/1000"}) {
        SCOPED_TRACE(text);
        const Request request = *ParseRequest(text);
        const Computed with = Compute(request, settings, ChartWanted::Yes);
        const Computed without = Compute(request, settings, ChartWanted::No);
        EXPECT_EQ(with.report, ReportOf(OutcomeOf(request, settings), settings));
        EXPECT_EQ(with.report, without.report);
        EXPECT_EQ(with.chart, NetGainChartOf(with.outcome, settings));
        EXPECT_FALSE(without.chart);
    }
    // The estimate of a request without a search, or one that fails at once, is nothing.
    for (const char* quick : {"500/1000", "0/0/600/1000", "x/1/5"}) {
        EXPECT_EQ(CostOf(*ParseRequest(quick), settings, ChartWanted::Yes).candidates, 0) << quick;
    }
    EXPECT_GT(CostOf(*ParseRequest("500/1000/10"), settings, ChartWanted::No).candidates, 0);
}

}  // namespace
}  // namespace tesuro
