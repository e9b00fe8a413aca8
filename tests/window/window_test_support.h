#pragma once

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdlib>

#include "main/application.h"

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

}  // namespace tesuro::test

// The test program runs in the Tesuro application, with a home folder of its own so the
// user's settings are never read or written.
#define TESURO_WINDOW_TEST_MAIN(TestClass)                                                  \
    int main(int argc, char** argv) {                                                       \
        QTemporaryDir home;                                                                 \
        if (!home.isValid()) {                                                              \
            return 1;                                                                       \
        }                                                                                   \
        qputenv("HOME", home.path().toLocal8Bit());                                         \
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit()); \
        qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                               \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                        \
        }                                                                                   \
        tesuro::Application application(argc, argv);                                        \
        TestClass test;                                                                     \
        return QTest::qExec(&test, argc, argv);                                             \
    }
