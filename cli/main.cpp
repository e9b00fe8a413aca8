#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "cli/command.h"
#include "cli/interruptible_input.h"

namespace {

tesuro::CancelToken interrupt;
// The first of SIGINT, SIGTERM and SIGHUP to arrive: the exit status is 128 plus it.
std::atomic<int> endingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Only atomic stores: the command notices the token between candidates of a search, before
// each request and in a read that the signal interrupted.
void OnEndingSignal(int number) {
    int none = 0;
    endingSignal.compare_exchange_strong(none, number);
    interrupt.Cancel();
}

// Without SA_RESTART, so that the signal also ends a read waiting for the next expression.
// A signal the caller ignores (SIGINT for a job started in the background, SIGHUP under
// nohup) stays ignored.
void EndOnSignal(int number) {
    struct sigaction action = {};
    sigaction(number, nullptr, &action);
    if (action.sa_handler == SIG_IGN) {
        return;
    }
    action = {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // Standard output gets a buffer of its own (one write per buffer, not per report);
    // standard error stays unbuffered.
    std::ios::sync_with_stdio(false);

    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        EndOnSignal(number);
    }
    // A reader that has gone (`tesuro-calc ... | head`) ends the command quietly by SIGPIPE,
    // status 141, even when the caller left the signal ignored: otherwise the next write would
    // fail with EPIPE and the command would complain that it cannot write.
    signal(SIGPIPE, SIG_DFL);

    tesuro::InterruptibleInput input(STDIN_FILENO, interrupt);
    std::istream in(&input);
    tesuro::CommandContext context;
    context.interrupt = &interrupt;
    context.flushEachReport = ::isatty(STDOUT_FILENO) == 1;
    auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value != nullptr ? value : "");
    };
    context.desktop = tesuro::DesktopLanguageOf(tesuro::FirstUiLanguageOf(
        variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"), variable("LANG")));

    std::vector<std::string> args(argv + 1, argv + argc);
    const int status = tesuro::RunCommand(args, in, std::cout, std::cerr, context);
    const int ending = endingSignal.load();
    return status == tesuro::kExitInterrupted && ending != 0 ? 128 + ending : status;
}
