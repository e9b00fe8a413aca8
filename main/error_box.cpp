#include "main/error_box.h"

#include <QApplication>
#include <QMessageBox>

#include "calculator/error_text.h"

namespace tesuro {
namespace {

// The application's own box: its title as caption, the stop icon, one OK button, and every
// other window disabled while it is open.
void ShowModalBox(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

ErrorReporter& CurrentReporter() {
    static ErrorReporter reporter = ShowModalBox;
    return reporter;
}

}  // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    if (!reporter) {
        reporter = ShowModalBox;
    }
    return std::exchange(CurrentReporter(), std::move(reporter));
}

void ShowErrorBox(std::string_view message) {
    const std::string text = ErrorBoxText(message);
    CurrentReporter()(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace tesuro
