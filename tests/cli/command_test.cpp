#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "calculator/net_gain_curve.h"
#include "calculator/outcome.h"
#include "cli/record_text.h"
#include "engine/figures.h"
#include "tests/cli/command_support.h"

namespace tesuro {
namespace {

using command_test::Command;
using command_test::Outcome;
using command_test::RunWith;

TEST_F(Command, StatusesAndStreams) {
    Outcome r = RunWith({"500/1000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "【購入費用の計算結果】\n購入単価:500 購入数:1000\n《単位株式》\n"
              "手数料:2000 消費税:100\n購入費用:502100\n");
    EXPECT_EQ(r.err, "");

    r = RunWith({"500/"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "'' は整数ではありません.\n");

    r = RunWith({"500"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");

    r = RunWith({"--bogus"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage:"), std::string::npos);

    r = RunWith({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage:"), std::string::npos);

    // "--" lets an expression begin with "-".
    r = RunWith({"--", "-500/1000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("購入単価:-500"), std::string::npos);
}

TEST_F(Command, SeveralExpressionsAndStandardInput) {
    Outcome r = RunWith({"500/1000", "0/0/600/1000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("購入費用:502100\n\n【粗売却益の計算結果】"), std::string::npos);

    r = RunWith({}, "500/0/600/1000\r\n500/\n1000/100/0/1\n");
    EXPECT_EQ(r.status, 1);  // the worst: a failure before the last report is not masked
    EXPECT_NE(r.out.find("譲渡益:70892\n\n【売却単価の計算結果】"), std::string::npos);
    EXPECT_NE(r.out.find("売却単価:1043\n"), std::string::npos);
    EXPECT_EQ(r.err, "'' は整数ではありません.\n");
}

// Several expressions end with the worst status: 1 if any failed, else 3 if any selected
// nothing, else 0; on the command line and on standard input alike.
TEST_F(Command, TheWorstStatusOfSeveralExpressions) {
    struct Case {
        std::vector<std::string> expressions;
        int status;
    };
    const Case cases[] = {
        {{"500/1000", "0/0/600/1000"}, 0}, {{"500", "500/1000"}, 3},
        {{"500/1000", "500"}, 3},          {{"500/", "500", "500/1000"}, 1},
        {{"500", "500/1000", "500/"}, 1},  {{"500/", "500/1000"}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunWith(c.expressions).status, c.status) << c.expressions.front();
        std::string input;
        for (const std::string& e : c.expressions) {
            input += e + "\n";
        }
        EXPECT_EQ(RunWith({}, input).status, c.status) << input;
    }
}

TEST_F(Command, Formats) {
    // Every outcome on standard output, in order; the messages on standard error as in text.
    Outcome r = RunWith({"--format=json", "500/", "500/1000", "500"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.rfind("{\"expression\":\"500/\",\"kind\":\"purchase_cost\",\"status\":1,", 0),
              0u);
    EXPECT_NE(r.out.find("\"total\":\"502100\"}}}\n{\"expression\":\"500\",\"kind\":\"none\""),
              std::string::npos);
    EXPECT_EQ(r.err, "'' は整数ではありません.\ntesuro-calc: no calculation for '500'\n");

    r = RunWith({"--format", "csv"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("expression,kind,status,", 0), 0u);  // the header alone
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);

    EXPECT_EQ(RunWith({"--format=text", "500/1000"}).out, RunWith({"500/1000"}).out);
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--format=xml", "500/1000"}, {"--format="}, {"--format"}}) {
        r = RunWith(bad);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

// --curve: the chart's points and marks, one row each, money as exact decimal yen.
TEST_F(Command, CurveRows) {
    Outcome r = RunWith({"--format=csv", "--curve", "500/1000/10", "500/1000", "500/"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "'' は整数ではありません.\n");
    std::vector<std::string> rows;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
        rows.push_back(r.out.substr(at, end - at));
    }
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows.front(), "expression,schedule,regime,sale_price,net_gain,mark,error");
    // The built-in settings show UNIT under the declared tax: one curve, the same points as
    // the chart's, then its marks and the buy price; the purchase cost adds no row.
    const ActiveSettings settings = DefaultActiveSettings();
    const NetGainChart chart =
        *NetGainChartOf(OutcomeOf(*ParseRequest("500/1000/10"), settings), settings);
    ASSERT_EQ(chart.curves.size(), 1u);
    const NetGainCurve& curve = chart.curves[0];
    ASSERT_EQ(rows.size(), 1 + curve.points.size() + 4 + 1);
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        EXPECT_EQ(rows[1 + i], "500/1000/10,unit,declared," +
                                   DecimalYen(curve.points[i].price.raw) + "," +
                                   DecimalYen(curve.points[i].netGain.raw) + ",,");
    }
    const Money found = NetGain(settings.Rules, settings.UNIT, Regime::Declared, 1000,
                                Money::FromYen(500), Money::FromYen(573));
    const std::size_t marks = 1 + curve.points.size();
    EXPECT_EQ(rows[marks], "500/1000/10,unit,declared," + DecimalYen(curve.breakEven->price.raw) +
                               "," + DecimalYen(curve.breakEven->netGain.raw) + ",break_even,");
    EXPECT_EQ(rows[marks + 1],
              "500/1000/10,unit,declared,573," + DecimalYen(found.raw) + ",found,");
    EXPECT_EQ(rows[marks + 2], "500/1000/10,unit,declared,,50210,target,");
    EXPECT_EQ(rows[marks + 3], "500/1000/10,,,500,,buy,");
    EXPECT_EQ(rows[marks + 4], "500/,,,,,,'' は整数ではありません.");

    // Only with CSV.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--curve", "500/1000/10"},
                                                {"--format=json", "--curve", "500/1000/10"}}) {
        r = RunWith(bad);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("--curve needs --format=csv"), std::string::npos);
    }
}

// Runs tesuro-calc with the arguments, standard error joined to standard output, in a
// Japanese environment unless the environment given says otherwise.
Outcome RunProcess(const std::string& arguments,
                   const std::string& environment = "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C") {
    const std::string command =
        "env " + environment + " " + std::string(TESURO_CALC_PATH) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "", "popen failed"};
    }
    std::string output;
    std::array<char, 256> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        output.append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output, ""};
}

TEST_F(Command, RunsAsAProcess) {
    const Outcome r = RunProcess("500/1000/10");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "【売却単価の計算結果】\n購入単価:500 購入数:1000\n収益目標率:10 ％\n"
              "《単位株式》\n[申告税の場合]\n売却単価:573\n");
}

// UNIT 500 / 0.1 % / 1000, MINI flat 1500, both sections shown.
const std::string kOwnSchedules =
    "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=500\nMAX=1000\nRATE=0.1\n"
    "[MINI]\nMIN=1500\nMAX=1500\nRATE=-1\n[STOCK]\nUNIT=1\nMINI=1\n";
const std::string kOwnReport =
    "【購入費用の計算結果】\n購入単価:500 購入数:1000\n"
    "《単位株式》\n手数料:500 消費税:25\n購入費用:500525\n"
    "《ミニ株式》\n手数料:1500 消費税:75\n購入費用:501575\n";

TEST_F(Command, ComputesWithTheSettingsFile) {
    // --settings FILE, in a process.
    const std::filesystem::path own = config_.path() / "own.ini";
    test_files::WriteText(own, kOwnSchedules);
    Outcome r = RunProcess("--settings '" + own.string() + "' 500/1000");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, kOwnReport);

    // A missing FILE is a mistyped one: the read message, nothing computed, whatever the
    // user's file holds.
    const std::filesystem::path user = config_.path() / "Tesuro" / "Tesuro.Ini";
    test_files::WriteText(user, kOwnSchedules);
    const std::filesystem::path none = config_.path() / "none.ini";
    r = RunWith({"--settings", none.string(), "500/1000"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, none.string() + " を読み込めません.\n");
    r = RunWith({"--settings", (config_.path() / "no folder" / "none.ini").string(), "500/1000"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");

    // Without --settings the user's file is read.
    r = RunWith({"500/1000"});
    EXPECT_EQ(r.out, kOwnReport);

    // A value that does not convert: the message on standard error, nothing computed.
    test_files::WriteText(user, "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=2,000\n");
    r = RunWith({"500/1000"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "'2,000' は浮動小数点数ではありません（[UNIT] MIN）.\n");

    r = RunWith({"500/1000", "--settings"});
    EXPECT_EQ(r.status, 2);
}

// --lang, else [VIEW] LANG, else the desktop's language; every message follows, the
// records' keys and codes do not.
TEST_F(Command, TheLanguageOfTheReportsAndMessages) {
    struct Case {
        Language desktop;
        const char* stored;  // [VIEW] LANG, or nullptr for none
        const char* option;  // --lang, or nullptr
        Language expected;
    };
    const Case cases[] = {
        {Language::Japanese, nullptr, nullptr, Language::Japanese},
        {Language::English, nullptr, nullptr, Language::English},
        {Language::English, "ja", nullptr, Language::Japanese},
        {Language::Japanese, "en", nullptr, Language::English},
        {Language::Japanese, "fr", nullptr, Language::Japanese},
        {Language::English, "", nullptr, Language::English},
        {Language::English, "ja", "--lang=en", Language::English},
        {Language::English, "en", "--lang=ja", Language::Japanese},
        {Language::Japanese, nullptr, "--lang=en", Language::English},
    };
    const std::filesystem::path user = config_.path() / "Tesuro" / "Tesuro.Ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " " +
                     (c.option ? c.option : "(no option)"));
        test_files::WriteText(
            user, std::string("[RegStatus]\nRegistered=1\n") +
                      (c.stored ? std::string("[VIEW]\nLANG=") + c.stored + "\n" : std::string()));
        CommandContext context;
        context.desktop = c.desktop;
        std::vector<std::string> args;
        if (c.option) {
            args.emplace_back(c.option);
        }
        args.insert(args.end(), {"--format=json", "500/1000", "500/"});
        const Outcome json = RunWith(args, "", context);
        args.erase(args.end() - 3);  // the text report
        const Outcome text = RunWith(args, "", context);
        const bool english = c.expected == Language::English;
        EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
                  english ? "[Purchase cost]" : "【購入費用の計算結果】");
        const std::string message =
            english ? "'' is not a whole number." : "'' は整数ではありません.";
        EXPECT_EQ(text.err, message + "\n");
        EXPECT_EQ(json.err, text.err);
        EXPECT_NE(json.out.find("\"error\":\"" + message + "\",\"error_code\":\"not_an_integer\""),
                  std::string::npos)
            << json.out;
        EXPECT_NE(json.out.find("\"schedules\":{\"unit\":"), std::string::npos);
    }

    // A settings file that fails speaks the desktop's language, or --lang's (no full stop
    // after a closing parenthesis, as in Japanese).
    test_files::WriteText(user, "[RegStatus]\nRegistered=1\n[VIEW]\nLANG=en\n[UNIT]\nMIN=2,000\n");
    CommandContext english;
    english.desktop = Language::English;
    EXPECT_EQ(RunWith({"500/1000"}, "", english).err, "'2,000' is not a number ([UNIT] MIN)\n");
    EXPECT_EQ(RunWith({"500/1000"}).err, "'2,000' は浮動小数点数ではありません（[UNIT] MIN）.\n");
    EXPECT_EQ(RunWith({"--lang", "en", "500/1000"}).err, "'2,000' is not a number ([UNIT] MIN)\n");

    const Outcome unknown = RunWith({"--lang=de", "500/1000"});
    EXPECT_EQ(unknown.status, kExitUsage);
    EXPECT_NE(unknown.err.find("unknown language 'de'"), std::string::npos);
    EXPECT_EQ(RunWith({"500/1000", "--lang"}).status, kExitUsage);

    // The process reads the desktop's language from its environment; without a settings file
    // the line naming the built-in rules comes first, in that language.
    std::filesystem::remove(user);
    const std::string noFileInEnglish = "tesuro-calc: no settings file (" + user.string() +
                                        "): computing with the built-in rules until 2002; "
                                        "--rules=2014 computes with today's\n";
    const std::string noFileInJapanese = "tesuro-calc: 設定ファイル " + user.string() +
                                         " がないため、組み込みの2002年までの規則で計算します"
                                         "（今日の規則は --rules=2014）\n";
    EXPECT_EQ(RunProcess("500/", "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8").out,
              noFileInEnglish + "'' is not a whole number.\n");
    EXPECT_EQ(RunProcess("500/", "LANGUAGE=en LC_ALL=C LC_MESSAGES= LANG=C").out,
              noFileInEnglish + "'' is not a whole number.\n");
    EXPECT_EQ(RunProcess("500/", "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=ja_JP.UTF-8").out,
              noFileInJapanese + "'' は整数ではありません.\n");
}

// --rules chooses [RULES] TAX over the file's; with no settings file, 2014 gives the settings
// the first start saves for today's rules, and only a run without --rules says it computes
// with the built-in ones.
TEST_F(Command, TheRulesChosenOnTheCommandLine) {
    std::filesystem::remove(userSettings());
    // A 5 % loss: 475 yen without commission, in both regimes and NISA.
    Outcome r = RunWith({"--rules=2014", "500/1000/-5"});
    EXPECT_EQ(r.status, kExitReport);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "【売却単価の計算結果】\n購入単価:500 購入数:1000\n収益目標率:-5 ％\n"
              "《単位株式》\n[課税口座の場合]\n目標損益:-25000\n売却単価:475\n"
              "税引後損益:-25000\n損益分岐点:500\n[NISAの場合]\n目標損益:-25000\n"
              "売却単価:475\n税引後損益:-25000\n損益分岐点:500\n");
    // The same as a settings file of the first start's answer.
    const std::filesystem::path todays = config_.path() / "todays.ini";
    test_files::WriteText(todays,
                          "[RegStatus]\nRegistered=1\n[RULES]\nTAX=2014\nCTAX=10\nTICK=STD\n"
                          "NISAFEE=0\n[UNIT]\nBANDS=*:0\n[STOCK]\nUNIT=1\nMINI=0\n"
                          "[TAX]\nSA=1\nSP=1\n");
    for (const char* expression : {"500/1000", "500/1000/10", "500/0/600/1000", "0/0/600/1000"}) {
        EXPECT_EQ(RunWith({"--rules", "2014", expression}).out,
                  RunWith({"--settings", todays.string(), expression}).out)
            << expression;
    }
    r = RunWith({"--rules=2003", "500/1000"});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, RunWith({"500/1000"}).out);
    EXPECT_NE(RunWith({"500/1000"}).err.find("--rules=2014"), std::string::npos);

    // With a file, only the rules change: its schedules stay.
    test_files::WriteText(userSettings(), kOwnSchedules);
    r = RunWith({"--rules=2014", "--format=json", "500/1000"});
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("\"tax\":\"2014\""), std::string::npos) << r.out;
    EXPECT_EQ(RunWith({"--rules=2003", "500/1000"}).out, kOwnReport);
    r = RunWith({"--settings", todays.string(), "--rules=2003", "--format=json", "500/1000"});
    EXPECT_NE(r.out.find("\"tax\":\"2003\""), std::string::npos) << r.out;

    for (const char* wrong : {"--rules=2002", "--rules=", "--rules"}) {
        r = RunWith({wrong, "500/1000"});
        EXPECT_EQ(r.status, kExitUsage) << wrong;
        EXPECT_NE(r.err.find("--rules needs 2014 or 2003"), std::string::npos) << wrong;
    }
}

}  // namespace
}  // namespace tesuro
