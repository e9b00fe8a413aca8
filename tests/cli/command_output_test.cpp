/*
 * Checks how reports reach the output device: RunCounted runs the command into a WriteCounter over
 * a 4096-byte buffer and returns what the device received with the counter's writes(). The tests
 * compare those counts to show that reports go out a full buffer at a time unless flushEachReport
 * is set, that every answer is on the device before the next input line is taken, that an error
 * message lands between the reports around it, and that a device refusing writes gives
 * kExitFailed.
 */
#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/command_support.h"
#include "tests/cli/scripted_streams.h"

namespace tesuro {
namespace {

using command_test::Command;
using command_test::FullDevice;
using command_test::RunWith;
using command_test::ScriptedInput;
using command_test::WriteCounter;

constexpr std::size_t kBuffer = 4096;
constexpr int kReports = 1000;

struct Written {
    int status;
    std::string device;
    int writes;
};

Written RunCounted(const std::vector<std::string>& args, std::istream& in,
                   const CommandContext& context = {}) {
    std::string device;
    WriteCounter counter(device, kBuffer);
    std::ostream out(&counter);
    std::ostringstream err;
    const int status = RunCommand(args, in, out, err, context);
    return {status, device, counter.writes()};
}

// The number of 4096-byte writes the text needs, rounded up: 4097 bytes give (4097 + 4095) / 4096
// = 2, and an empty device gives 0.
int FullBuffers(const std::string& device) {
    return static_cast<int>((device.size() + kBuffer - 1) / kBuffer);
}

TEST_F(Command, ReportsGoOutABufferAtATime) {
    const std::string report = RunWith({"500/1000"}).out;
    std::string lines;
    std::vector<std::string> args;
    for (int i = 0; i < kReports; ++i) {
        lines += "500/1000\n";
        args.push_back("500/1000");
    }
    std::string expected = report;
    for (int i = 1; i < kReports; ++i) {
        expected += "\n" + report;
    }

    std::istringstream piped(lines);
    Written w = RunCounted({}, piped);
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.device, expected);
    EXPECT_EQ(w.writes, FullBuffers(expected));

    std::istringstream none;
    w = RunCounted(args, none);
    EXPECT_EQ(w.device, expected);
    EXPECT_EQ(w.writes, FullBuffers(expected));

    // Standard output on a terminal: each report as soon as it is complete.
    std::istringstream typed(lines);
    CommandContext terminal;
    terminal.flushEachReport = true;
    w = RunCounted({}, typed, terminal);
    EXPECT_EQ(w.device, expected);
    // With flushEachReport, one write per report, whatever their size.
    EXPECT_EQ(w.writes, kReports);
}

TEST_F(Command, EachAnswerIsOutBeforeTheNextLineIsAwaited) {
    const std::vector<std::string> lines{"500/1000", "500/", "0/0/600/1000", "500"};
    std::string device;
    WriteCounter counter(device, kBuffer);
    std::vector<std::string> seenBeforeLine;
    // Called before each line is handed over, so it records what the device already holds; the
    // "500/" and "500" entries add nothing because those lines write no report.
    ScriptedInput script(lines, [&](std::size_t) {
        seenBeforeLine.push_back(device);
        return true;
    });
    std::istream in(&script);
    std::ostream out(&counter);
    std::ostringstream err;
    EXPECT_EQ(RunCommand({}, in, out, err), kExitFailed);  // "500/" failed

    const std::string purchase = RunWith({"500/1000"}).out;
    const std::string sale = RunWith({"0/0/600/1000"}).out;
    EXPECT_EQ(seenBeforeLine,
              (std::vector<std::string>{"", purchase, purchase, purchase + "\n" + sale}));
    EXPECT_EQ(device, purchase + "\n" + sale);
}

TEST_F(Command, AnErrorMessageStandsWhereItHappened) {
    // Both streams on one device, as with 2>&1; standard error unbuffered, as std::cerr.
    std::string device;
    // Two buffers appending to one string stand for 2>&1; the expected text shows each report
    // written ahead of the message that follows it, and the message's trailing empty line
    // separating it from the next report.
    WriteCounter outBuffer(device, kBuffer), errBuffer(device, kBuffer);
    std::ostream out(&outBuffer), err(&errBuffer);
    err.setf(std::ios::unitbuf);
    std::istringstream in;
    EXPECT_EQ(RunCommand({"500/1000", "500/", "500", "0/0/600/1000"}, in, out, err), kExitFailed);
    EXPECT_EQ(device, RunWith({"500/1000"}).out + "'' は整数ではありません.\n" +
                          "tesuro-calc: no calculation for '500'\n\n" +
                          RunWith({"0/0/600/1000"}).out);
}

TEST_F(Command, OutputThatCannotBeWrittenIsAFailure) {
    FullDevice full;
    std::ostream out(&full);
    std::ostringstream err;
    std::istringstream in("500/1000\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"500/1000"}, std::vector<std::string>{},
          std::vector<std::string>{"--help"}}) {
        // Clears the failure state the previous run left on the stream, so each run starts
        // writable.
        out.clear();
        err.str("");
        EXPECT_EQ(RunCommand(args, in, out, err), kExitFailed);
        EXPECT_EQ(err.str(), "tesuro-calc: cannot write the standard output\n");
    }
}

}  // namespace
}  // namespace tesuro
