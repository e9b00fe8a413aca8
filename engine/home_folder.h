#pragma once

// The user's home folder, for the default places of the settings file and the journal. The
// journal and the settings sit side by side above the engine, so the one lookup lives here;
// it is header-only and the engine's own code never calls it, so the engine library stays
// without I/O (the lookup reads the environment and the user database).

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace tesuro {

// $HOME when set and not empty, else the user database's home of the real user, else ".".
inline std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return ".";
}

}  // namespace tesuro
