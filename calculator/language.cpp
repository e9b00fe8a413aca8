/*
 * Maps environment texts and language names to a Language.
 */
#include "calculator/language.h"

namespace tesuro {

Language DesktopLanguageOf(std::string_view firstUiLanguage) {
    // The match is case-sensitive: "en-US" gives English, but "EN" gives Japanese.
    return firstUiLanguage.starts_with("en") ? Language::English : Language::Japanese;
}

std::string_view FirstUiLanguageOf(std::string_view language, std::string_view lcAll,
                                   std::string_view lcMessages, std::string_view lang) {
    // When there is no colon, find gives npos and the whole value is taken. An empty first entry,
    // as in ":en", falls through to LC_ALL, LC_MESSAGES and LANG.
    if (const std::string_view first = language.substr(0, language.find(':')); !first.empty()) {
        return first;
    }
    for (const std::string_view value : {lcAll, lcMessages, lang}) {
        if (!value.empty()) {
            return value;
        }
    }
    return {};
}

std::optional<Language> LanguageNamed(std::string_view name) {
    // Only an exact "ja" or "en" matches; "ja_JP" gives nothing.
    if (name == "ja") {
        return Language::Japanese;
    }
    if (name == "en") {
        return Language::English;
    }
    return std::nullopt;
}

}  // namespace tesuro
