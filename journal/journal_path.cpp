#include "journal/journal_path.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tesuro {
namespace {

namespace fs = std::filesystem;

fs::path HomeFolder() {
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

}  // namespace

fs::path DefaultJournalPath() {
    fs::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME");
        data != nullptr && *data != '\0' && fs::path(data).is_absolute()) {
        base = data;
    } else {
        base = HomeFolder() / ".local" / "share";
    }
    return base / "Tesuro" / "journal.db";
}

}  // namespace tesuro
