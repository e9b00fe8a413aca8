/*
 * Tests the command-line calculator in two ways: in memory, passing arguments and standard input
 * to RunCommand through string streams, and as a real process run through a shell pipe. The
 * statuses shown are 0 for a report or help, 1 for a field that does not convert, 3 for an
 * expression that picks no calculation, and 2 for an unknown option.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "cli/command.h"

namespace tesuro {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Input defaults to empty, so a run whose arguments hold an expression reads no lines.
Outcome RunWith(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunCommand(args, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(Command, StatusesAndStreams) {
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

TEST(Command, SeveralExpressionsAndStandardInput) {
    Outcome r = RunWith({"500/1000", "0/0/600/1000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("購入費用:502100\n\n【粗売却益の計算結果】"), std::string::npos);

    // With no expression arguments, lines are read from input. A CRLF ending is accepted, and the
    // failing middle line writes its message to err without stopping the third line.
    r = RunWith({}, "500/0/600/1000\r\n500/\n1000/100/0/1\n");
    EXPECT_EQ(r.status, 0);  // the status of the last
    EXPECT_NE(r.out.find("譲渡益:70892\n\n【売却単価の計算結果】"), std::string::npos);
    EXPECT_NE(r.out.find("売却単価:1043\n"), std::string::npos);
    EXPECT_EQ(r.err, "'' は整数ではありません.\n");
}

TEST(Command, RunsAsAProcess) {
    // The 2>&1 merges the error stream into the captured text, so the exact match below also
    // proves nothing was written as an error.
    const std::string command = std::string(TESURO_CALC_PATH) + " 500/1000/10 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
        output.append(buffer.data(), n);
    }
    // pclose returns the wait status, from which WEXITSTATUS extracts the exit code.
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output,
              "【売却単価の計算結果】\n購入単価:500 購入数:1000\n収益目標率:10 ％\n"
              "《単位株式》\n[申告税の場合]\n売却単価:573\n");
}

}  // namespace
}  // namespace tesuro
