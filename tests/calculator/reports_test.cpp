// Every report case of report_cases.txt: the expression, the report choices, the lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/compute.h"
#include "calculator/expression.h"
#include "engine/fee_table.h"
#include "engine/number_text.h"

namespace tesuro {
namespace {

// A golden case: the expression and the settings words come from one "== " header line, and the
// expected report is every following line up to the next header.
struct ReportCase {
    std::string expression;
    std::string settings;
    Report lines;
    int line = 0;  // where the case starts in the file
};

// One KEY=VALUE word: the rules or a schedule's field.
bool SetValue(const std::string& word, ActiveSettings& s) {
    // A word without '=' returns false, so SettingsNamed tries it as a report choice instead.
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    const std::string key = word.substr(0, equals), value = word.substr(equals + 1);
    if (key == "LANG") {
        // Any value but "en" selects Japanese. In the same way, any TAX value but "2014" gives the
        // 2003 rules and any unknown TICK value gives the one-yen grid.
        s.language = value == "en" ? Language::English : Language::Japanese;
        return true;
    }
    if (key == "TAX") {
        s.Rules.tax = value == "2014" ? TaxRules::Of2014 : TaxRules::Of2003;
        return true;
    }
    if (key == "CTAX") {
        s.Rules.consumptionTaxRate = RateFromText(value);
        return true;
    }
    if (key == "NISAFEE") {
        s.Rules.nisaPaysCommission = value != "0";
        return true;
    }
    if (key == "TICK") {
        s.Rules.tick = value == "STD"        ? TickGrid::Standard
                       : value == "TOPIX500" ? TickGrid::Topix500
                                             : TickGrid::OneYen;
        return true;
    }
    // Only keys starting with "MINI." set the mini schedule; every other key sets the unit
    // schedule. A key without '.' makes find return npos, and npos + 1 wraps to 0, so the whole
    // key is the field: "RATE=0.3" sets UNIT.Rate.
    FeeSchedule& schedule = key.rfind("MINI.", 0) == 0 ? s.MINI : s.UNIT;
    const std::string field = key.substr(key.find('.') + 1);
    if (field == "MIN") {
        schedule.MinFee = MoneyFromText(value);
    } else if (field == "MAX") {
        schedule.MaxFee = MoneyFromText(value);
    } else if (field == "RATE") {
        schedule.Rate = RateFromText(value);
    } else if (field == "BANDS") {
        schedule.Bands = FeeTableFromText(value);
    } else {
        // An unknown field is not consumed here, so SettingsNamed fails the test with "unknown
        // setting".
        return false;
    }
    return true;
}

// The built-in settings with only the named report choices shown, and the values given.
ActiveSettings SettingsNamed(const std::string& names) {
    ActiveSettings s = DefaultActiveSettings();
    // Clears all four choices, so a case shows only the combinations its words name.
    s.UseUnit = s.UseMini = s.UseDeclared = s.UseWithholding = false;
    std::istringstream words(names);
    for (std::string word; words >> word;) {
        if (SetValue(word, s)) {
            continue;
        }
        if (word == "UNIT") {
            s.UseUnit = true;
        } else if (word == "MINI") {
            s.UseMini = true;
        } else if (word == "SA") {
            s.UseDeclared = true;
        } else if (word == "SP") {
            s.UseWithholding = true;
        } else {
            ADD_FAILURE() << "unknown setting " << word;
        }
    }
    return s;
}

// For example, "== 500/1000 | UNIT SA" gives the expression "500/1000" and the settings "UNIT SA".
// Blank lines, '#' lines and lines before the first header are skipped.
std::vector<ReportCase> ReadCases(const char* path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    std::vector<ReportCase> cases;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (line.rfind("== ", 0) == 0) {
            const std::size_t bar = line.find(" | ");
            EXPECT_NE(bar, std::string::npos) << "line " << number;
            cases.push_back({line.substr(3, bar - 3), line.substr(bar + 3), {}, number});
        } else if (!line.empty() && line[0] != '#' && !cases.empty()) {
            cases.back().lines.push_back(line);
        }
    }
    return cases;
}

TEST(Reports, GoldenCases) {
    // The Japanese and the English case files are checked in turn, and each must hold at least one
    // case.
    for (const char* path : {TESURO_REPORT_CASES, TESURO_REPORT_CASES_EN}) {
        const std::vector<ReportCase> cases = ReadCases(path);
        ASSERT_FALSE(cases.empty()) << path;
        for (const ReportCase& c : cases) {
            const std::optional<Report> report = Evaluate(c.expression, SettingsNamed(c.settings));
            // A case with no report stops the whole test, since the comparison below would
            // dereference an empty optional.
            ASSERT_TRUE(report) << c.expression << " (" << path << " line " << c.line << ")";
            EXPECT_EQ(*report, c.lines)
                << c.expression << " | " << c.settings << " (" << path << " line " << c.line << ")";
        }
    }
}

}  // namespace
}  // namespace tesuro
