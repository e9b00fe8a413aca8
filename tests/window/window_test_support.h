#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "main/application.h"
#include "main/error_box.h"
#include "main/form1.h"
#include "main/journal_store.h"
#include "main/translations.h"
#include "tests/engine/default_schedules.h"

namespace tesuro::test {

template <typename Widget = QWidget>
Widget* Child(const QWidget& window, const char* name) {
    return window.findChild<Widget*>(QString::fromLatin1(name));
}

// A click on a key of the window, by its control name, as the mouse gives it.
inline bool Press(const QWidget& window, const char* name) {
    auto* key = Child<QAbstractButton>(window, name);
    if (key == nullptr || !key->isVisible()) {
        return false;
    }
    QTest::mouseClick(key, Qt::LeftButton);
    return true;
}

// The error box's texts go to `errors` instead of a box, until StopCollectingErrors().
inline void CollectErrors(QStringList& errors) {
    errors.clear();
    SetErrorReporter([&errors](const QString& text) { errors << text; });
}
inline void StopCollectingErrors() {
    SetErrorReporter({});
}

// The store's read of the journal, made on a worker thread, has been taken in (on the global
// thread pool, which a test can wait on to have a read end before its result is taken).
inline bool JournalRead(const JournalStore& store) {
    return QTest::qWaitFor([&] { return !store.isLoading(); });
}

// "Tesuro/Tesuro.Ini" in `folder`, which is emptied first.
inline QString FreshSettingsFile(const QTemporaryDir& folder) {
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    return folder.filePath(QStringLiteral("Tesuro/Tesuro.Ini"));
}

// A new window on the settings file, in place of `form`'s, shown; false when it is not exposed.
inline bool OpenWindow(std::unique_ptr<TForm1>& form, const QString& settingsFile) {
    form.reset();
    form = std::make_unique<TForm1>(settingsFile.toStdString());
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
}

// A settings file whose UNIT fee table keeps the net gain level, so that the request
// kLevelGainRequest scans every candidate (tests/engine/default_schedules.h).
inline bool WriteLevelGainSettings(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray text =
        QByteArray("[RegStatus]\nRegistered=1\n[UNIT]\nMIN=-1\nMAX=-1\nBANDS=") +
        test_schedules::kLevelGainBands + "\n";
    return file.write(text) == text.size();
}

// The report of 500/1000 under the built-in settings, as the display shows it.
inline const QString kPurchaseReport = QStringLiteral(
    "【購入費用の計算結果】\n"
    "購入単価:500 購入数:1000\n"
    "《単位株式》\n"
    "手数料:2000 消費税:100\n"
    "購入費用:502100\n");

}  // namespace tesuro::test

// The test program runs in the Tesuro application, with a home folder of its own so the
// user's settings and journal are never read or written, on a Japanese desktop unless a test
// sets another.
#define TESURO_WINDOW_TEST_MAIN(TestClass)                                                  \
    int main(int argc, char** argv) {                                                       \
        QTemporaryDir home;                                                                 \
        if (!home.isValid()) {                                                              \
            return 1;                                                                       \
        }                                                                                   \
        qputenv("HOME", home.path().toLocal8Bit());                                         \
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit()); \
        qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());                              \
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral(".share")).toLocal8Bit());    \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                               \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                        \
        }                                                                                   \
        /* The window's texts as the tests expect them, whatever the desktop's language. */ \
        tesuro::SetDesktopLanguage([] { return tesuro::Language::Japanese; });              \
        tesuro::Application application(argc, argv);                                        \
        TestClass test;                                                                     \
        return QTest::qExec(&test, argc, argv);                                             \
    }
