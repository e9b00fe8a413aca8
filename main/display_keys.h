#pragma once

#include <QString>
#include <string>

namespace tesuro {

// The keypad keys a pasted text presses, in order: its digits and slashes, full-width ones
// turned into those the keys type. Everything else (blanks, commas, line ends) is skipped.
std::string KeypadKeysIn(const QString& text);

// A text of the display as the clipboard takes it: plain, its lines ended as the platform
// ends them.
QString WithPlatformLineEnds(QString text);

}  // namespace tesuro
