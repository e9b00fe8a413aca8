// Every report case of report_cases.txt: the expression, the report choices, the lines.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/expression.h"

namespace tesuro {
namespace {

struct ReportCase {
    std::string expression;
    std::string settings;
    Report lines;
    int line = 0;  // where the case starts in the file
};

// The built-in schedules with only the named report choices shown.
ActiveSettings SettingsNamed(const std::string& names) {
    ActiveSettings s = DefaultActiveSettings();
    s.UseUnit = s.UseMini = s.UseDeclared = s.UseWithholding = false;
    std::istringstream words(names);
    for (std::string word; words >> word;) {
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
    const std::vector<ReportCase> cases = ReadCases(TESURO_REPORT_CASES);
    ASSERT_FALSE(cases.empty());
    for (const ReportCase& c : cases) {
        const std::optional<Report> report = Evaluate(c.expression, SettingsNamed(c.settings));
        ASSERT_TRUE(report) << c.expression << " (line " << c.line << ")";
        EXPECT_EQ(*report, c.lines)
            << c.expression << " | " << c.settings << " (line " << c.line << ")";
    }
}

}  // namespace
}  // namespace tesuro
