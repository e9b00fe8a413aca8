#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <sstream>
#include <string>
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
         {Slow({"500/1000"}), Slow({kSlowRequest}), Slow({"500/", "500"})}) {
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

// tesuro-calc with pipes on standard input and output.
class Process {
  public:
    explicit Process(const std::vector<std::string>& args) {
        int in[2], out[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1]}) {
            posix_spawn_file_actions_addclose(&actions, fd);
        }
        // Ctrl-C reaches it as from a terminal: SIGINT not ignored, whatever the test runner does.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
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
        ::close(stdin_);
        ::close(stdout_);
        if (pid_ > 0 && !waited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void Write(const std::string& text) {
        EXPECT_EQ(::write(stdin_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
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
    void Signal(int signal) { ::kill(pid_, signal); }
    int Wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        waited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
    bool waited_ = false;
};

TEST_F(Interrupt, CtrlCEndsTheProcessWith130) {
    const std::string first = RunWith(Slow({"500/1000"})).out;
    Process calc(Slow({}));
    // The answer comes while the command waits for the next line, not at the end.
    calc.Write("500/1000\n");
    EXPECT_EQ(calc.Read(first.size()), first);
    calc.Write(kSlowRequest + "\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the search, mostly
    calc.Signal(SIGINT);
    const std::string rest = calc.Read(std::string::npos);
    EXPECT_EQ(calc.Wait(), kExitInterrupted);
    ExpectWholeReportsBefore(first + rest, first, Slow({kSlowRequest}));
}

}  // namespace
}  // namespace tesuro
