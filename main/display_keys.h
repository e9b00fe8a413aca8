#pragma once

#include <QString>
#include <string>
#include <string_view>

class QPlainTextEdit;

namespace tesuro {

// The keypad keys a pasted text presses, in order: its digits and slashes, full-width ones
// turned into those the keys type. Everything else (blanks, commas, line ends) is skipped.
std::string KeypadKeysIn(const QString& text);

// A text of the display as the clipboard takes it: plain, its lines ended as the platform
// ends them.
QString WithPlatformLineEnds(QString text);

// The display widget after a key: the key's text goes at its end, without rewriting what
// is there, and the caret follows it.
void AppendShown(QPlainTextEdit& display, std::string_view keyText);
// The display widget after Backspace: its last character goes.
void RemoveLastShown(QPlainTextEdit& display);

}  // namespace tesuro
