#include "main/application.h"

#include "main/error_box.h"
#include "main/translations.h"
#include "tesuro_version.h"

namespace tesuro {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The name alone, not a display name: Qt would append a display name to every window
    // caption. applicationDisplayName() still falls back to it for the error box.
    setApplicationName(QStringLiteral("Tesuro"));
    setApplicationVersion(QStringLiteral(TESURO_VERSION));
    // The desktop's language until the settings choose one.
    UseLanguage(DesktopLanguage());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunReportingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace tesuro
