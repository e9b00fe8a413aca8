/*
 * Picks the journal file's path: XDG_DATA_HOME when it is set, not empty and absolute, else the
 * home folder's .local/share, with Tesuro/journal.db under it.
 */
#include "journal/journal_path.h"

#include <cstdlib>

#include "engine/home_folder.h"

namespace tesuro {

namespace fs = std::filesystem;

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
