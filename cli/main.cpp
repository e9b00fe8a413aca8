#include <signal.h>
#include <unistd.h>

#include <iostream>

#include "cli/command.h"
#include "cli/interruptible_input.h"

namespace {

tesuro::CancelToken interrupt;

// Only an atomic store: the command notices it between candidates of a search, after each
// request and in a read that the signal interrupted.
void OnInterrupt(int) {
    interrupt.Cancel();
}

}  // namespace

int main(int argc, char** argv) {
    // Standard output gets a buffer of its own (one write per buffer, not per report);
    // standard error stays unbuffered.
    std::ios::sync_with_stdio(false);

    // Without SA_RESTART, so that Ctrl-C also ends a read waiting for the next expression.
    // A SIGINT the caller ignores (a job started in the background) stays ignored.
    struct sigaction action = {};
    sigaction(SIGINT, nullptr, &action);
    if (action.sa_handler != SIG_IGN) {
        action = {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, nullptr);
    }

    tesuro::InterruptibleInput input(STDIN_FILENO, interrupt);
    std::istream in(&input);
    tesuro::CommandContext context;
    context.interrupt = &interrupt;
    context.flushEachReport = ::isatty(STDOUT_FILENO) == 1;

    std::vector<std::string> args(argv + 1, argv + argc);
    return tesuro::RunCommand(args, in, std::cout, std::cerr, context);
}
