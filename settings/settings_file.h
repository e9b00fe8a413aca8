#pragma once

#include <filesystem>
#include <string>

#include "engine/error.h"

#include "settings/file_system.h"
#include "settings/option_page.h"

namespace tesuro {

// Where the settings file lives: $XDG_CONFIG_HOME/Tesuro/Tesuro.Ini, or
// ~/.config/Tesuro/Tesuro.Ini when the variable is unset, empty or not an absolute path.
// The home folder is $HOME, or the user's entry in the password database when HOME is unset
// or empty.
std::filesystem::path DefaultSettingsPath();

// Whether anything is at the settings file's path (a link to nothing too, or a file that
// cannot be read): only where there is nothing do the window ask and the command say so.
bool SettingsFileExists(const std::filesystem::path& file);

// A settings file that could not be loaded: the message, and the key that failed (both empty
// when the file itself could not be read).
class SettingsFileError : public Error {
  public:
    SettingsFileError(const Error& error, std::string section, std::string key)
        : Error(error), section(std::move(section)), key(std::move(key)) {}
    std::string section;
    std::string key;
};

// Start-up: fills the option page from the file (the built-in defaults where it has no
// saved settings) and applies it. Number and table texts may use "." or the locale's decimal
// separator (WithReadSeparator). A stored value that does not convert stops the reading
// there: the page shows the values read before it, and the texts of that key and of every
// later one exactly as the file holds them, so a save keeps them; the file's values are not
// applied, the built-in settings are (with their captions), and a SettingsFileError is
// raised whose message ends in the key ("（[RULES] CTAX）"; a table's names its schedule and
// row instead). A value of a key of today's rules longer than IniFile::kMaxValueBytes is such
// a failure, never cut. A missing file means the defaults. A file that exists but cannot be
// read (no permission, a folder, FIFO or device in its place, more than
// FileSystem::kMaxFileBytes) fails before the first key: the page shows the defaults and
// "<path> を読み込めません" is raised.
void LoadSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active);
void LoadSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active,
                  FileSystem& files);
// The same for a file the user named (tesuro-calc --settings): a missing one is a file that
// cannot be read, "<path> を読み込めません", not the defaults.
void LoadNamedSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active);
void LoadNamedSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active,
                       FileSystem& files);

// The save key: writes the page's texts and check states to the file in one atomic
// replacement, keeping the lines it does not write, then applies the page. A failed write
// raises "<path> に書き込めません", leaves the old file intact and applies nothing. The folder is
// made when it does not exist. An edit text holding a CR or LF, or longer than a load reads
// back (IniFile::kMaxValueBytes), cannot be stored as it is, so it fails the save before
// anything is written: a long one with "[SECTION] KEY の値が2047バイトを超えています", one with a
// line break the same way as a failed write. An existing file that cannot be read fails it too,
// since its other lines could not be kept, and so does a read-only one. A symbolic link is
// followed: the file it ends at is replaced in its own folder and the link stays; a dangling link,
// or one to anything but a regular file, fails the save. The file's owner and group are kept where
// the process may set them, as are its permission bits.
void SaveSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active);
void SaveSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active,
                  FileSystem& files);

}  // namespace tesuro
