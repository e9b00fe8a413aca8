#pragma once

#include <optional>
#include <string_view>

namespace tesuro {

// The language of the reports, the messages and the window. Japanese is the program's own;
// English is chosen by the desktop or the settings.
enum class Language { Japanese, English };

// [VIEW] LANG: "ja", "en", or any other text (a missing key included): the desktop's.
enum class LanguageChoice { Japanese, English, Desktop };

// The desktop's language from its first user-interface language (a tag such as "en-US" or
// "ja_JP"; Qt's first uiLanguages() entry, or the first of LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG that is set): English when it begins with "en", else Japanese (the C and POSIX locales
// included).
Language DesktopLanguageOf(std::string_view firstUiLanguage);

// The first user-interface language the environment names, as Qt reads it: the first entry
// of LANGUAGE (a colon-separated list), else the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty; "" when none is.
std::string_view FirstUiLanguageOf(std::string_view language, std::string_view lcAll,
                                   std::string_view lcMessages, std::string_view lang);

// "ja" or "en" (tesuro-calc's --lang); nothing for any other text.
std::optional<Language> LanguageNamed(std::string_view name);

// The language a choice comes to on a desktop of the given language.
inline Language LanguageOf(LanguageChoice choice, Language desktop) {
    switch (choice) {
        case LanguageChoice::Japanese:
            return Language::Japanese;
        case LanguageChoice::English:
            return Language::English;
        case LanguageChoice::Desktop:
            return desktop;
    }
    return desktop;
}

}  // namespace tesuro
