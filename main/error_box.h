#pragma once

#include <functional>
#include <string_view>

#include <QString>

#include "calculator/error_message.h"
#include "main/translations.h"

namespace tesuro {

// Every failure of a window action ends here. By default the text goes to a modal box of the
// application; a test installs its own reporter to read the text without a modal loop.
using ErrorReporter = std::function<void(const QString& text)>;

// Returns the reporter in place before; an empty reporter restores the box.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// Shows the message with its closing full stop.
void ShowErrorBox(std::string_view message);

// Runs an action; an exception it raises is shown, in the language in use, and the program
// carries on.
template <typename Action>
void RunReportingErrors(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        ShowErrorBox(MessageIn(error, LanguageInUse()));
    }
}

}  // namespace tesuro
