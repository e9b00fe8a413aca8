#pragma once

#include <filesystem>

namespace tesuro {

// Where the journal lives: $XDG_DATA_HOME/Tesuro/journal.db, or
// ~/.local/share/Tesuro/journal.db when the variable is unset, empty or not an absolute path.
// The home folder is $HOME, or the user's entry in the password database when HOME is unset
// or empty (as for the settings file's folder).
std::filesystem::path DefaultJournalPath();

}  // namespace tesuro
