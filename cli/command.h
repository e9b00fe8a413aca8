#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "calculator/language.h"
#include "engine/cancel.h"

namespace tesuro {

// Exit statuses of tesuro-calc.
enum ExitStatus : int {
    kExitReport = 0,
    kExitFailed = 1,
    kExitUsage = 2,
    kExitNoCalculation = 3,
    kExitInterrupted = 130,  // 128 + SIGINT, as a shell reports a program ended by Ctrl-C;
                             // tesuro-calc exits with 128 + SIGTERM or SIGHUP for those
};

// What the process around the command tells it.
struct CommandContext {
    // Set on Ctrl-C, SIGTERM or SIGHUP (from a signal handler or another thread): the request
    // under way stops, nothing more is written, the reports already complete are flushed,
    // and RunCommand returns kExitInterrupted.
    const CancelToken* interrupt = nullptr;
    // Flush each report as soon as it is complete (standard output is a terminal). Otherwise
    // reports are flushed when the buffer fills, before waiting for input, before an error
    // message and at the end.
    bool flushEachReport = false;
    // The desktop's language (DesktopLanguageOf the environment's first user-interface
    // language): the reports' and messages' language unless --lang or [VIEW] LANG chooses.
    Language desktop = Language::Japanese;
};

// tesuro-calc without the process around it: args exclude the program name. Returns
// kExitFailed when out cannot be written or in cannot be read (a read error is no end of
// input: the message names it, with the system's message when in raised std::system_error).
int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err, const CommandContext& context = {});

}  // namespace tesuro
