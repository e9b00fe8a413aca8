/*
 * Lets the window fail without a core dump when no display can be reached. While the handler is
 * installed, Qt's fatal messages become the no-display line and exit status 1. Every other message
 * goes on to the handler that was in place before, or to stderr.
 */
#include "main/no_display.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace tesuro {
namespace {

QtMessageHandler previousHandler = nullptr;

void EndOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (previousHandler != nullptr) {
            previousHandler(type, context, message);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
        return;
    }
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    std::fflush(stderr);
    // _Exit ends at once, skipping atexit handlers and static destructors, so nothing runs after
    // the message.
    std::_Exit(1);
}

}  // namespace

bool DisplayNamed() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void ExitCleanlyWithoutADisplay() {
    previousHandler = qInstallMessageHandler(EndOnFatal);
}

void RestoreQtMessages() {
    qInstallMessageHandler(previousHandler);
}

}  // namespace tesuro
