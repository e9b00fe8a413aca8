#pragma once

#include <filesystem>

#include "settings/option_page.h"

namespace tesuro {

// Where the settings file lives: $XDG_CONFIG_HOME/Tesuro/Tesuro.Ini, or
// ~/.config/Tesuro/Tesuro.Ini when the variable is unset or empty.
std::filesystem::path DefaultSettingsPath();

// Start-up: fills the option page from the file (the built-in defaults where it has no
// saved settings) and applies it. A stored value that does not convert stops the reading
// there, leaves the page with what was read and the defaults for the rest, skips the apply
// and raises the conversion Error. A missing file means the defaults.
void LoadSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active);

// The save key: writes the page's texts and check states to the file in one atomic
// replacement, keeping the lines it does not write, then applies the page. A failed write
// raises "<path> に書き込めません", leaves the old file intact and applies nothing.
void SaveSettings(const std::filesystem::path& file, OptionPage& page, ActiveSettings& active);

}  // namespace tesuro
