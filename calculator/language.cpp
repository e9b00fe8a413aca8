#include "calculator/language.h"

namespace tesuro {

Language DesktopLanguageOf(std::string_view firstUiLanguage) {
    return firstUiLanguage.starts_with("en") ? Language::English : Language::Japanese;
}

}  // namespace tesuro
