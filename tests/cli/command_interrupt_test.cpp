#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/cli/command_support.h"
#include "tests/cli/scripted_streams.h"

extern char** environ;

namespace tesuro {
namespace {

using command_test::Command;
using command_test::Outcome;
using command_test::RunWith;
using command_test::ScriptedInput;

// A UNIT minimum with a decimal that binary64 cannot hold leaves the target searches to the
// scan of every candidate: the request below takes minutes without a cancel.
const std::string kSlowSchedules =
    "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=2000.1\nMAX=75000\nRATE=0.3\n";
const std::string kSlowRequest = "1000000/1/100000";

class Interrupt : public Command {
  protected:
    void SetUp() override {
        Command::SetUp();
        slow_ = config_.path() / "slow.ini";
        test_files::WriteText(slow_, kSlowSchedules);
    }
    std::vector<std::string> Slow(std::vector<std::string> expressions) const {
        expressions.insert(expressions.begin(), {"--settings", slow_.string()});
        return expressions;
    }
    std::filesystem::path slow_;
};

Outcome RunScripted(const std::vector<std::string>& args, ScriptedInput& script,
                    const CommandContext& context) {
    std::istream in(&script);
    std::ostringstream out, err;
    const int status = RunCommand(args, in, out, err, context);
    return {status, out.str(), err.str()};
}

TEST_F(Interrupt, AfterCtrlCNothingMoreIsWritten) {
    CancelToken token;
    token.Cancel();
    CommandContext context;
    context.interrupt = &token;
    // Set before the request: a fast one is dropped, a slow one stops at its first candidate.
    for (const std::vector<std::string>& args :
         {Slow({"500/1000"}), Slow({kSlowRequest}), Slow({"500/", "500"}), Slow({"500", "500"})}) {
        const Outcome r = RunWith(args, "", context);
        EXPECT_EQ(r.status, kExitInterrupted);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
    }
}

TEST_F(Interrupt, CtrlCAtThePromptEndsTheInput) {
    CancelToken token;
    CommandContext context;
    context.interrupt = &token;
    // The user answers the second prompt with Ctrl-C: the read ends, the first report stays.
    ScriptedInput script({"500/1000", "600/1000"}, [&](std::size_t line) {
        if (line == 1) {
            token.Cancel();
            return false;
        }
        return true;
    });
    const Outcome r = RunScripted(Slow({}), script, context);
    EXPECT_EQ(r.status, kExitInterrupted);
    EXPECT_EQ(r.out, RunWith(Slow({"500/1000"})).out);
}

TEST_F(Interrupt, CtrlCStopsARunOfExpressionsThatSelectNothing) {
    // Input that keeps coming after Ctrl-C (a pipe's buffer already read): each of these lines
    // is answered at once, so only the check before each line stops the run.
    for (const char* format : {"--format=text", "--format=csv"}) {
        SCOPED_TRACE(format);
        CancelToken token;
        CommandContext context;
        context.interrupt = &token;
        ScriptedInput script(std::vector<std::string>(20, "500"), [&](std::size_t line) {
            if (line == 1) {
                token.Cancel();
            }
            return true;
        });
        const Outcome r = RunScripted({format}, script, context);
        const Outcome first = RunWith({format, "500"});
        EXPECT_EQ(r.status, kExitInterrupted);
        EXPECT_EQ(r.out, first.out);
        EXPECT_EQ(r.err, first.err);
    }
}

// Accepts the reports before the slow request, or those and the slow request's whole report
// (should its search ever answer before the cancel lands): never a part of one.
void ExpectWholeReportsBefore(const std::string& out, const std::string& before,
                              const std::vector<std::string>& slowArgs) {
    if (out != before) {
        EXPECT_EQ(out, before + "\n" + RunWith(slowArgs).out);
    }
}

TEST_F(Interrupt, CtrlCFromAnotherThreadStopsTheSearch) {
    CancelToken token;
    CommandContext context;
    context.interrupt = &token;
    std::promise<void> slowRequestTaken;
    ScriptedInput script({"500/1000", kSlowRequest, "600/1000"}, [&](std::size_t line) {
        if (line == 1) {
            slowRequestTaken.set_value();
        } else if (line == 2) {
            // The next prompt waits for the user, who presses Ctrl-C.
            while (!token.IsCancelled()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return false;
        }
        return true;
    });
    std::future<Outcome> run =
        std::async(std::launch::async, [&] { return RunScripted(Slow({}), script, context); });
    slowRequestTaken.get_future().wait();
    token.Cancel();
    const Outcome r = run.get();
    EXPECT_EQ(r.status, kExitInterrupted);
    ExpectWholeReportsBefore(r.out, RunWith(Slow({"500/1000"})).out, Slow({kSlowRequest}));
}

// tesuro-calc with pipes on standard input and output (or `input` on standard input), and a
// file on standard error.
class Process {
  public:
    explicit Process(const std::vector<std::string>& args, int input = -1) {
        int in[2], out[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        char errPath[] = "/tmp/tesuro-calc-stderr-XXXXXX";
        stderr_ = ::mkstemp(errPath);
        EXPECT_GE(stderr_, 0);
        ::unlink(errPath);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input >= 0 ? input : in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, stderr_, STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], stderr_}) {
            posix_spawn_file_actions_addclose(&actions, fd);
        }
        // The signals reach it as from a terminal: not ignored, whatever the test runner does.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            sigaddset(&defaults, signal);
        }
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        std::vector<std::string> argv{TESURO_CALC_PATH};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> pointers;
        for (std::string& arg : argv) {
            pointers.push_back(arg.data());
        }
        pointers.push_back(nullptr);
        EXPECT_EQ(
            posix_spawn(&pid_, TESURO_CALC_PATH, &actions, &attributes, pointers.data(), environ),
            0);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(in[0]);
        ::close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
    }
    ~Process() {
        CloseInput();
        CloseOutput();
        ::close(stderr_);
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void Write(const std::string& text) {
        EXPECT_EQ(::write(stdin_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseInput() {
        if (stdin_ >= 0) {
            ::close(stdin_);
            stdin_ = -1;
        }
    }
    // The reader goes away, as `head` does once it has its lines.
    void CloseOutput() {
        if (stdout_ >= 0) {
            ::close(stdout_);
            stdout_ = -1;
        }
    }
    // Reads until `size` bytes have come or the output ends. A minute without a byte means
    // the answer is not coming: the test fails instead of hanging.
    std::string Read(std::size_t size) {
        std::string text;
        char buffer[4096];
        while (text.size() < size) {
            pollfd ready{stdout_, POLLIN, 0};
            if (::poll(&ready, 1, 60000) != 1) {
                ADD_FAILURE() << "no output for a minute";
                break;
            }
            const ssize_t n = ::read(stdout_, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            text.append(buffer, n);
        }
        return text;
    }
    // Returns once the command has read everything written to it and waits in read(2) for
    // more (Linux: the pipe's FIONREAD, and /proc/PID/syscall naming read on descriptor 0).
    void WaitUntilWaitingForInput() {
        for (int waiting = 1; waiting > 0;) {
            ASSERT_EQ(::ioctl(stdin_, FIONREAD, &waiting), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Past the read that emptied the pipe, whatever the lines it returned took.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string reading = std::to_string(SYS_read) + " 0x0 ";
        const std::string path = "/proc/" + std::to_string(pid_) + "/syscall";
        for (int tries = 0; tries < 60000; ++tries) {
            std::ifstream file(path);
            std::string line;
            std::getline(file, line);
            if (line.starts_with(reading)) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "not waiting for input after a minute";
    }
    void Signal(int signal) { ::kill(pid_, signal); }
    // The status as a shell reports it: 128 plus the signal for a process a signal killed.
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        killed_ = WIFSIGNALED(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // After Wait: whether a signal ended the process, rather than its own exit.
    bool Killed() const { return killed_; }
    // After Wait: what it wrote on standard error.
    std::string Errors() const {
        std::string text;
        char buffer[4096];
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(stderr_, buffer, sizeof buffer, at);
            if (n <= 0) {
                return text;
            }
            text.append(buffer, n);
            at += n;
        }
    }

  private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
    bool waited_ = false;
    bool killed_ = false;
};

// SIGINT (Ctrl-C), SIGTERM and SIGHUP end the command alike, with status 128 plus the signal
// from its own exit, and nothing on standard error.
const struct EndingSignal {
    int number;
    const char* name;
} kEndingSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

void ExpectEndedBy(Process& calc, int signal) {
    EXPECT_EQ(calc.Wait(), 128 + signal);
    EXPECT_FALSE(calc.Killed());
    EXPECT_EQ(calc.Errors(), "");
}

TEST_F(Interrupt, EndingSignalsStopTheSearchAndTheWaitForInput) {
    const std::string first = RunWith(Slow({"500/1000"})).out;
    for (const EndingSignal& signal : kEndingSignals) {
        SCOPED_TRACE(signal.name);
        {
            Process calc(Slow({}));
            // The answer comes while the command waits for the next line, not at the end.
            calc.Write("500/1000\n");
            EXPECT_EQ(calc.Read(first.size()), first);
            calc.Write(kSlowRequest + "\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the search, mostly
            calc.Signal(signal.number);
            const std::string rest = calc.Read(std::string::npos);
            ExpectEndedBy(calc, signal.number);
            ExpectWholeReportsBefore(first + rest, first, Slow({kSlowRequest}));
        }
        {
            // At the prompt: the read ends.
            Process calc(Slow({}));
            calc.Write("500/1000\n");
            EXPECT_EQ(calc.Read(first.size()), first);
            calc.Signal(signal.number);
            EXPECT_EQ(calc.Read(std::string::npos), "");
            ExpectEndedBy(calc, signal.number);
        }
    }
}

// How many copies of `report` `out` holds, separated by empty lines; -1 when it holds
// anything else (a report cut short).
int WholeReports(const std::string& out, const std::string& report) {
    std::string copies;
    for (int count = 0; copies.size() <= out.size(); ++count) {
        if (copies == out) {
            return count;
        }
        copies += (count == 0 ? "" : "\n") + report;
    }
    return -1;
}

TEST_F(Interrupt, EndingSignalsWriteTheReportsStillInTheBuffer) {
    // Piped input is answered a buffer (8 KB) at a time. These lines come at once, the last
    // one unfinished: the command answers the others without a flush between them and waits
    // for the rest of it, with the last of the reports in its buffer (the earlier ones went
    // out 8 KB at a time, which cut a report).
    const std::string report = RunWith(Slow({"500/1000"})).out;
    const int lines = 200;
    std::string input;
    for (int i = 0; i < lines; ++i) {
        input += "500/1000\n";
    }
    for (const EndingSignal& signal : kEndingSignals) {
        SCOPED_TRACE(signal.name);
        Process calc(Slow({}));
        calc.Write(input + "1000/");
        calc.WaitUntilWaitingForInput();
        calc.Signal(signal.number);
        const std::string out = calc.Read(std::string::npos);
        ExpectEndedBy(calc, signal.number);
        // Every report whole, and not the unfinished line.
        EXPECT_EQ(WholeReports(out, report), lines) << out.size() << " bytes";
    }
}

// Reads of many lines through a pipe, each answered at once.
std::string ManyLines(const char* line, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        lines += line;
        lines += '\n';
    }
    return lines;
}

TEST_F(Interrupt, CtrlCStopsAProcessAnsweringLinesThatSelectNothing) {
    // From a file, read 64 KB at a time: after Ctrl-C most of these lines are still in the
    // command's input buffer, and far more records than the output pipe holds wait for this
    // test to read them.
    const int lines = 15000;
    const std::filesystem::path file = config_.path() / "lines.txt";
    test_files::WriteText(file, ManyLines("500", lines));
    const int input = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(input, 0);
    Process calc(Slow({"--format=csv"}), input);
    ::close(input);
    EXPECT_FALSE(calc.Read(1).empty());
    calc.Signal(SIGINT);
    const std::string out = calc.Read(std::string::npos);
    EXPECT_EQ(calc.Wait(), kExitInterrupted);
    EXPECT_LT(std::count(out.begin(), out.end(), '\n'), lines / 2);
}

TEST_F(Interrupt, AReaderThatGoesAwayEndsTheProcessQuietlyWith141) {
    // Even when the caller leaves SIGPIPE ignored (as the child inherits it): no complaint
    // that standard output cannot be written, and no status 1.
    struct sigaction ignore = {}, old = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &old);
    {
        Process calc(Slow({}));
        calc.Write("500/1000\n");
        EXPECT_FALSE(calc.Read(1).empty());
        calc.CloseOutput();
        calc.Write(ManyLines("500/1000", 1000));
        calc.CloseInput();
        EXPECT_EQ(calc.Wait(), 128 + SIGPIPE);
        EXPECT_EQ(calc.Errors(), "");
    }
    sigaction(SIGPIPE, &old, nullptr);
}

TEST_F(Interrupt, AReadErrorOnStandardInputIsNoEndOfInput) {
    // `tesuro-calc < /`: read(2) fails with EISDIR.
    const int directory = ::open("/", O_RDONLY);
    ASSERT_GE(directory, 0);
    Process calc({}, directory);
    ::close(directory);
    EXPECT_EQ(calc.Read(std::string::npos), "");
    EXPECT_EQ(calc.Wait(), kExitFailed);
    EXPECT_EQ(calc.Errors(), "tesuro-calc: cannot read the standard input: " +
                                 std::string(std::strerror(EISDIR)) + "\n");
}

TEST_F(Interrupt, AReadErrorAfterSomeLinesKeepsTheirReports) {
    // A device that fails (EIO) after the first line.
    ScriptedInput script({"500/1000", "600/1000"}, [&](std::size_t line) -> bool {
        if (line == 1) {
            throw std::system_error(EIO, std::generic_category());
        }
        return true;
    });
    const Outcome r = RunScripted({}, script, {});
    EXPECT_EQ(r.status, kExitFailed);
    EXPECT_EQ(r.out, RunWith({"500/1000"}).out);
    EXPECT_EQ(r.err, "tesuro-calc: cannot read the standard input: " +
                         std::generic_category().message(EIO) + "\n");
}

}  // namespace
}  // namespace tesuro
