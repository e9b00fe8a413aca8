#pragma once

#include <functional>

#include "calculator/language.h"

namespace tesuro {

// The window's texts are written in Japanese, its source language; English comes from the
// translation built into the program (translations/tesuro_en.ts). Qt's own texts (context
// menus, standard buttons, file dialogs) are Japanese in a Japanese window and Qt's English
// in an English one.
//
// Switches the running program to a language: every widget gets a LanguageChange event before
// this returns. Switching to the language in use does nothing.
void UseLanguage(Language language);
// The language in use: Japanese until UseLanguage chooses another.
Language LanguageInUse();

// The desktop's language: that of the first of QLocale::system().uiLanguages()
// (DesktopLanguageOf). A test sets its own with SetDesktopLanguage; an empty function
// restores the desktop's.
Language DesktopLanguage();
void SetDesktopLanguage(std::function<Language()> desktop);

}  // namespace tesuro
