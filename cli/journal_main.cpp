/*
 * Runs tesuro-journal on the process's standard streams, passing every argument after the program
 * name.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/journal_command.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tesuro::RunJournalCommand(args, std::cin, std::cout, std::cerr);
}
