#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tesuro {

// Exit statuses of tesuro-calc.
enum ExitStatus : int {
    kExitReport = 0,
    kExitFailed = 1,
    kExitUsage = 2,
    kExitNoCalculation = 3,
};

// tesuro-calc without the process around it: args exclude the program name.
int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace tesuro
