#pragma once

#include <filesystem>

#include "settings/file_system.h"
#include "settings/option_page.h"

namespace tesuro {

// Where the settings file lives: $XDG_CONFIG_HOME/Tesuro/Tesuro.Ini, or
// ~/.config/Tesuro/Tesuro.Ini when the variable is unset, empty or not an absolute path.
// The home folder is $HOME, or the user's entry in the password database when HOME is unset
// or empty.
std::filesystem::path DefaultSettingsPath();

// Start-up: fills the option page from the file (the built-in defaults where it has no
// saved settings) and applies it. A stored value that does not convert stops the reading
// there, leaves the page with what was read and the defaults for the rest, skips the apply
// and raises the conversion Error. A missing file means the defaults. A file that exists but
// cannot be read (no permission, a folder, FIFO or device in its place, more than
// FileSystem::kMaxFileBytes) is treated like a stored value that does not convert, before the
// first key: the page shows the defaults, nothing is applied, and "<path> を読み込めません" is
// raised.
void LoadSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active);
void LoadSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active,
                  FileSystem& files);

// The save key: writes the page's texts and check states to the file in one atomic
// replacement, keeping the lines it does not write, then applies the page. A failed write
// raises "<path> に書き込めません", leaves the old file intact and applies nothing. The folder is
// made when it does not exist. An edit text holding a CR or LF, or longer than a load reads
// back (IniFile::kMaxValueBytes), cannot be stored as it is, so it fails the save the same way
// before anything is written. An existing file that cannot be read fails it too, since its
// other lines could not be kept, and so does a read-only one. A symbolic link is followed:
// the file it ends at is replaced in its own folder and the link stays; a dangling link, or
// one to anything but a regular file, fails the save. The file's owner and group are kept
// where the process may set them, as are its permission bits.
void SaveSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active);
void SaveSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active,
                  FileSystem& files);

}  // namespace tesuro
