// The report, the chart and the JSON record walk the same sections in the same order, for
// every setting of the four flags under both rule sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calculator/compute.h"
#include "calculator/request.h"
#include "cli/outcome_writer.h"

namespace tesuro {
namespace {

using Sections = std::vector<std::pair<bool, Regime>>;  // (MINI, regime) in order

// Both readers index these arrays by static_cast<int>(regime), so each pair must list its texts in
// the Regime enum's order, the Declared text first as the rule sets below do.
struct RuleSetTexts {
    TaxRules rules;
    const char* headings[2];  // the report's regime lines
    const char* keys[2];      // the records' regime keys
};

const RuleSetTexts kRuleSets[] = {
    {TaxRules::Of2003, {"[申告税の場合]", "[源泉分離課税の場合]"}, {"declared", "withholding"}},
    {TaxRules::Of2014, {"[課税口座の場合]", "[NISAの場合]"}, {"taxable", "nisa"}},
};

// Walks the report in order; a unit or mini banner decides which size the following regime
// headings belong to, so lines before any banner count as unit, and each exact heading match adds
// one section in the report's own order.
Sections FromReport(const Report& report, const RuleSetTexts& texts) {
    Sections sections;
    bool mini = false;
    for (const std::string& line : report) {
        if (line == "《単位株式》" || line == "《ミニ株式》") {
            mini = line == "《ミニ株式》";
        }
        for (const Regime regime : {Regime::Declared, Regime::Withholding}) {
            if (line == texts.headings[static_cast<int>(regime)]) {
                sections.emplace_back(mini, regime);
            }
        }
    }
    return sections;
}

// The regime objects inside "unit" and "mini", in the order the line holds them.
Sections FromJson(const std::string& line, const RuleSetTexts& texts) {
    Sections sections;
    // Only the first "unit" and first "mini" objects are located; a regime key counts as mini when
    // it lies after the mini key and either no unit key exists, unit comes first, or the key comes
    // before unit. With mini at 200 and unit at 400, a key at 300 is mini and one at 450 is unit.
    const std::size_t unit = line.find("\"unit\":{");
    const std::size_t mini = line.find("\"mini\":{");
    std::vector<std::pair<std::size_t, std::pair<bool, Regime>>> found;
    for (const Regime regime : {Regime::Declared, Regime::Withholding}) {
        const std::string key = std::string("\"") + texts.keys[static_cast<int>(regime)] + "\":{";
        for (std::size_t at = line.find(key); at != std::string::npos;
             at = line.find(key, at + 1)) {
            const bool inMini = mini != std::string::npos && at > mini &&
                                (unit == std::string::npos || unit < mini || at < unit);
            found.push_back({at, {inMini, regime}});
        }
    }
    // Keys were gathered regime by regime, so sorting the (offset, section) pairs by offset is
    // what restores the line's order.
    std::sort(found.begin(), found.end());
    for (const auto& [at, section] : found) {
        sections.push_back(section);
    }
    return sections;
}

TEST(ShownSections, TheReportTheChartAndTheRecordAgree) {
    for (const RuleSetTexts& texts : kRuleSets) {
        // The four low bits of flags switch UseUnit, UseMini, UseDeclared and UseWithholding, so 0
        // to 15 covers each combination, including those that select no section at all.
        for (int flags = 0; flags < 16; ++flags) {
            ActiveSettings settings = DefaultActiveSettings();
            settings.Rules.tax = texts.rules;
            settings.UseUnit = (flags & 1) != 0;
            settings.UseMini = (flags & 2) != 0;
            settings.UseDeclared = (flags & 4) != 0;
            settings.UseWithholding = (flags & 8) != 0;
            SCOPED_TRACE(testing::Message() << static_cast<int>(texts.rules) << " " << flags);

            // A section is expected only where both its size flag and its regime flag are on, unit
            // before mini and Declared before Withholding within each.
            Sections expected;
            for (const bool mini : {false, true}) {
                if (mini ? settings.UseMini : settings.UseUnit) {
                    for (const Regime regime : {Regime::Declared, Regime::Withholding}) {
                        if (regime == Regime::Declared ? settings.UseDeclared
                                                       : settings.UseWithholding) {
                            expected.emplace_back(mini, regime);
                        }
                    }
                }
            }
            const Computed computed =
                Compute(*ParseRequest("500/1000/10"), settings, ChartWanted::Yes);
            EXPECT_EQ(FromReport(computed.report, texts), expected);
            Sections charted;
            // A missing chart leaves charted empty, which passes only when no section is expected.
            if (computed.chart) {
                for (const NetGainCurve& curve : computed.chart->curves) {
                    charted.emplace_back(curve.mini, curve.regime);
                }
            }
            EXPECT_EQ(charted, expected);
            std::ostringstream json;
            MakeOutcomeWriter(OutputFormat::Json, settings)
                ->Answered(json, "500/1000/10", computed);
            EXPECT_EQ(FromJson(json.str(), texts), expected) << json.str();
        }
    }
}

}  // namespace
}  // namespace tesuro
