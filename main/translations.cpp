/*
 * Switches the application's translators between Japanese and English and reports the language in
 * use and the desktop's language. One function-local Translators record holds guarded pointers to
 * the two translators, the language in use and whether any switch has happened. Each translator is
 * loaded on first need and owned by the application. UseLanguage installs one and removes the
 * other, then delivers the LanguageChange events at once.
 */
#include "main/translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

// The English translation is built into the library (translations/tesuro_en.ts); a static
// library's resources are registered by hand.
static void RegisterTranslations() {
    // Q_INIT_RESOURCE has to be invoked outside any namespace, which is why this wrapper sits at
    // file scope.
    Q_INIT_RESOURCE(tesuro_translations);
}

namespace tesuro {
namespace {

struct Translators {
    QPointer<QTranslator> qtJapanese;
    QPointer<QTranslator> tesuroEnglish;
    Language inUse = Language::Japanese;
    // Lets the first call install translators even when it asks for Japanese, the default of
    // inUse.
    bool started = false;
};

Translators& Installed() {
    static Translators translators;
    return translators;
}

// Loaded once, owned by the application; nullptr when the file is missing.
QTranslator* Loaded(QPointer<QTranslator>& translator, const QString& name, const QString& folder) {
    // The QPointer turns null if the translator is deleted. A file that failed to load leaves it
    // null, so loading is tried again on the next switch.
    if (translator == nullptr) {
        auto* loading = new QTranslator(QCoreApplication::instance());
        if (loading->load(name, folder)) {
            translator = loading;
        } else {
            delete loading;
        }
    }
    return translator;
}

std::function<Language()>& DesktopSource() {
    static std::function<Language()> source;
    return source;
}

}  // namespace

void UseLanguage(Language language) {
    Translators& installed = Installed();
    // After the first switch, asking for the language already in use leaves the translators
    // untouched.
    if (installed.started && installed.inUse == language) {
        return;
    }
    if (!installed.started) {
        RegisterTranslations();
    }
    installed.started = true;
    installed.inUse = language;
    // Qt's Japanese texts come from Qt's installed translations folder, and the program's English
    // texts from the built-in resource.
    QTranslator* qtJapanese = Loaded(installed.qtJapanese, QStringLiteral("qtbase_ja"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    QTranslator* english = Loaded(installed.tesuroEnglish, QStringLiteral("tesuro_en"),
                                  QStringLiteral(":/translations"));
    const bool inEnglish = language == Language::English;
    if (qtJapanese != nullptr) {
        // Japanese needs Qt's Japanese translator installed; English removes it so Qt's own texts
        // fall back to English.
        inEnglish ? QCoreApplication::removeTranslator(qtJapanese)
                  : QCoreApplication::installTranslator(qtJapanese);
    }
    if (english != nullptr) {
        inEnglish ? QCoreApplication::installTranslator(english)
                  : QCoreApplication::removeTranslator(english);
    }
    // Qt posts the change to the windows; they take it now, so the caller sees them translated.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

Language LanguageInUse() {
    return Installed().inUse;
}

Language DesktopLanguage() {
    // A function set through SetDesktopLanguage takes precedence over the system locale.
    if (const auto& source = DesktopSource()) {
        return source();
    }
    const QStringList languages = QLocale::system().uiLanguages();
    // With no UI languages, an empty tag goes to DesktopLanguageOf.
    return DesktopLanguageOf(languages.isEmpty() ? std::string() : languages.front().toStdString());
}

void SetDesktopLanguage(std::function<Language()> desktop) {
    DesktopSource() = std::move(desktop);
}

}  // namespace tesuro
