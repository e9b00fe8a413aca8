#pragma once

#include <QString>

#include "calculator/active_settings.h"
#include "settings/option_page.h"

class QWidget;

namespace tesuro {

// What the settings pages hold that the settings file does not.
struct SettingsState {
    const OptionPage& onWidgets;  // the page as its widgets show it now
    const OptionPage& applied;    // the page as last applied, saved or loaded
    const ActiveSettings& active;
    const ActiveSettings& saved;  // the settings as last saved or loaded
};

// Whether a page (one holding some of the option fields' widgets) has unsaved work: one of its
// fields edited and not applied, or applied with a value other than the saved one.
bool PageHasUnsavedWork(const QWidget& page, const SettingsState& state);

// A page's tab caption with the mark of unsaved work, or without it.
QString MarkedTabText(const QString& text, bool unsaved);

}  // namespace tesuro
