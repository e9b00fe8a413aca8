#pragma once

#include "calculator/language.h"
#include "engine/fees.h"
#include "engine/trading_rules.h"

namespace tesuro {

// The settings every calculation reads. All zero and false until the option page is first
// applied.
struct ActiveSettings {
    FeeSchedule UNIT;
    FeeSchedule MINI;
    bool UseUnit = false;
    bool UseMini = false;
    bool UseDeclared = false;
    bool UseWithholding = false;
    TradingRules Rules;  // the 2003 rules, one-yen steps, until a settings file chooses others
    // The window's keys: the first key that types after a report starts a new expression.
    bool FreshEntry = false;
    // The window: it can grow, the display taking the space it gains; off, the fixed window.
    bool GrowWindow = false;
    // [VIEW] LANG, and the language it comes to: the caller resolves it against the desktop
    // (DesktopLanguageOf) once the settings are applied; Japanese until then.
    LanguageChoice languageChoice = LanguageChoice::Desktop;
    Language language = Language::Japanese;

    bool operator==(const ActiveSettings&) const = default;
};

// Sets the language [VIEW] LANG comes to on a desktop of the given language.
inline void ResolveLanguage(ActiveSettings& settings, Language desktop) {
    settings.language = LanguageOf(settings.languageChoice, desktop);
}

// The built-in settings: UNIT 2000 / 0.3 % / 75000, MINI 1000 / 0.5 % / no maximum, the UNIT
// section and the declared tax shown.
ActiveSettings DefaultActiveSettings();

}  // namespace tesuro
