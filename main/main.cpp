/*
 * Starts the calculator window. With no display named it prints one line and exits with status 1.
 * Qt's fatal messages end the program cleanly only while the application is being made. A warning
 * about extended precision does not stop the window from opening.
 */
#include <QCoreApplication>
#include <cstdio>

#include "engine/extended.h"
#include "main/application.h"
#include "main/error_box.h"
#include "main/form1.h"
#include "main/no_display.h"

int main(int argc, char** argv) {
    if (!tesuro::DisplayNamed()) {
        std::fprintf(stderr, "%s\n", tesuro::kNoDisplayMessage);
        return 1;
    }
    tesuro::ExitCleanlyWithoutADisplay();
    tesuro::Application application(argc, argv);
    tesuro::RestoreQtMessages();
    if (!tesuro::ExtendedPrecisionActive()) {
        tesuro::ShowErrorBox(QCoreApplication::translate(
                                 "tesuro::Application",
                                 "x87 の拡張精度演算が有効でないため、計算結果が正しくありません")
                                 .toStdString());
    }
    tesuro::TForm1 form(tesuro::DefaultSettingsPath(), tesuro::FirstStart::Ask);
    form.show();
    return application.exec();
}
