#pragma once

#include <QRect>
#include <filesystem>
#include <optional>

class QWidget;

namespace tesuro {

// Where the journal window's size and position are kept: journal-window.ini in the settings
// file's folder, apart from the settings so that moving a window never rewrites them.
std::filesystem::path JournalWindowPlaceFile();

// The size and position stored in the file: x and y the frame's corner, width and height the
// window's inside. Nothing when the file is missing, unreadable or holds no sensible size.
std::optional<QRect> ReadWindowPlace(const std::filesystem::path& file);

// Sizes the window as stored; moves it there too when that place is on a screen.
void RestoreWindowPlace(QWidget& window, const std::filesystem::path& file);

// Makes the window no larger than its screen's available area and moves it, frame and all,
// inside that area: a window restored or sized for a larger screen, or shown at 200 %, never
// opens partly off the screen.
void FitIntoScreen(QWidget& window);

// Writes the window's size and position in one atomic replacement, making the folder; false
// when it could not be written (the old file then stays as it was).
bool SaveWindowPlace(const QWidget& window, const std::filesystem::path& file);

}  // namespace tesuro
