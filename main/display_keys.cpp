// The keys around the display: copy, select all, Backspace, recall, paste, the decimal
// separator and scrolling.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "calculator/pasted_keys.h"
#include "engine/number_text.h"
#include "main/display_memo.h"
#include "main/expression_forms.h"
#include "main/form1.h"
#include "main/scroll_mark.h"
#include "main/translations.h"
#include "ui_form1.h"

namespace tesuro {
namespace {

// By lines, or by pages when `pages`. Set directly: the page actions of the bar move its
// value without telling (QPlainTextEdit blocks the bar's signals while it pages).
void Scroll(QPlainTextEdit& display, int steps, bool pages = false) {
    QScrollBar& bar = *display.verticalScrollBar();
    bar.setValue(bar.value() + steps * (pages ? bar.pageStep() : bar.singleStep()));
}

}  // namespace

void TForm1::SetUpDisplayKeys() {
    QPlainTextEdit& display = *ui_->Memo1;
    // An expression has no break opportunity between its digits and slashes, so the word
    // wrap breaks it anywhere anyway, after searching each line for the word's end: a search
    // that made a long expression cost more with each key. The report lines fit the display.
    display.setWordWrapMode(QTextOption::WrapAnywhere);
    display.installEventFilter(this);
    display.viewport()->installEventFilter(this);
    // The keys take Up, Down and Backspace for moving the focus: the display's keys come first.
    for (QAbstractButton* key : ui_->TabSheet1->findChildren<QAbstractButton*>()) {
        key->installEventFilter(this);
    }
    scrollMark_ = new ScrollMark(display);
    display.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&display, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowDisplayMenu(at); });
}

bool TForm1::DisplayKey(const QKeyEvent& event) {
    QPlainTextEdit& display = *ui_->Memo1;
    if (event.matches(QKeySequence::Copy) || event.key() == Qt::Key_Copy) {
        CopyDisplay();
        return true;
    }
    if (event.matches(QKeySequence::SelectAll)) {
        display.setFocus(Qt::ShortcutFocusReason);
        display.selectAll();
        return true;
    }
    if (event.matches(QKeySequence::Paste) || event.key() == Qt::Key_Paste) {
        PasteKeys(QClipboard::Clipboard);
        return true;
    }
    if ((event.modifiers() & ~Qt::KeypadModifier) != 0) {
        return false;
    }
    // While the display has the focus the arrows scroll it; elsewhere Up and Down recall.
    const bool scrolling = display.hasFocus();
    switch (event.key()) {
        case Qt::Key_Backspace:
            if (computing() || ClearReportOnBackspace()) {
                return true;
            }
            if (display_.Backspace()) {
                ui_->Memo1->removeLast();
            }
            return true;
        case Qt::Key_PageUp:
            Scroll(display, -1, true);
            return true;
        case Qt::Key_PageDown:
            Scroll(display, 1, true);
            return true;
        case Qt::Key_Up:
            if (scrolling) {
                Scroll(display, -1);
            } else if (!computing() && display_.RecallOlder()) {
                ShowDisplay();
            }
            return true;
        case Qt::Key_Down:
            if (scrolling) {
                Scroll(display, 1);
            } else if (!computing() && display_.RecallNewer()) {
                ShowDisplay();
            }
            return true;
        default:
            return false;
    }
}

// The decimal separator key, the locale's or ".", types the program's separator as a digit
// key types its digit; while a request runs it types nothing, as the keypad waits.
bool TForm1::DecimalSeparatorKey(const QKeyEvent& event) {
    const char separator[] = {DecimalSeparator(), '\0'};
    if (event.text() != QStringLiteral(".") && event.text() != QLatin1String(separator)) {
        return false;
    }
    if (!computing()) {
        AppendKey(separator);
    }
    return true;
}

// The selection, or the whole display when nothing is selected. An empty display leaves
// the clipboard alone.
void TForm1::CopyDisplay() {
    const QString text = ui_->Memo1->selectedOrWholeText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

// One append of all the keys: the same text as pressing them one after the other. A text
// that is not an expression types nothing and says why above the forms.
void TForm1::PasteKeys(QClipboard::Mode mode) {
    if (computing()) {
        return;
    }
    const PastedKeys pasted =
        KeysOfPaste(QGuiApplication::clipboard()->text(mode).toStdU32String(), DecimalSeparator());
    if (!pasted.refusal.empty()) {
        ShowExpressionForms(*ui_->Memo1, QString::fromStdString(LanguageInUse() == Language::English
                                                                    ? pasted.refusalInEnglish
                                                                    : pasted.refusal));
    } else if (!SignsInPlace(pasted.keys)) {
        RefuseSign();
    } else if (!pasted.keys.empty()) {
        AppendKey(pasted.keys.c_str());
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    QPlainTextEdit& display = *ui_->Memo1;
    const bool onThePage =
        watched == &display || (qobject_cast<QAbstractButton*>(watched) &&
                                ui_->TabSheet1->isAncestorOf(static_cast<QWidget*>(watched)));
    if (onThePage && event->type() == QEvent::KeyPress &&
        DisplayKey(static_cast<const QKeyEvent&>(*event))) {
        return true;
    }
    // The middle button pastes the X11 selection where there is one.
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched == display.viewport() && (press || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        if (!press) {
            const QClipboard* clipboard = QGuiApplication::clipboard();
            PasteKeys(clipboard->supportsSelection() ? QClipboard::Selection
                                                     : QClipboard::Clipboard);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tesuro
