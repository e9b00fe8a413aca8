#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tesuro {

// tesuro-journal without the process around it: args exclude the program name. The exit
// statuses are tesuro-calc's: 0 done, 1 failed (the message on err), 2 a usage error.
int RunJournalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err);

}  // namespace tesuro
