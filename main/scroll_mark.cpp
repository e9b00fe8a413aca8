/*
 * Draws a small downward triangle as a child of a QPlainTextEdit, near the bottom-right corner of
 * its contents and shown only while the vertical scroll bar is short of its maximum. Update places
 * and shows or hides the mark. It runs from the constructor, from the scroll bar's range and value
 * signals, and from the display's Resize events caught by eventFilter. changeEvent keeps the
 * accessible name translated, and paintEvent fills the triangle with the display's text colour.
 */
#include "main/scroll_mark.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPolygon>
#include <QScrollBar>

namespace tesuro {
namespace {

constexpr int kWidth = 9;
constexpr int kHeight = 5;
constexpr int kMargin = 2;

}  // namespace

ScrollMark::ScrollMark(QPlainTextEdit& display) : QWidget(&display), display_(display) {
    setObjectName(QStringLiteral("ScrollMark"));
    setAccessibleName(tr("下に続きあり"));
    // Clicks and wheel turns fall through to the display underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(kWidth, kHeight);
    const QScrollBar* bar = display.verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this] { Update(); });
    connect(bar, &QScrollBar::valueChanged, this, [this] { Update(); });
    // The display's contents rect moves when it is resized, and the scroll bar sends no signal for
    // that.
    display.installEventFilter(this);
    Update();
}

void ScrollMark::Update() {
    const QRect inside = display_.contentsRect();
    // QRect::right() and bottom() are inclusive, hence the +1: with inside.right() at 250, x is
    // 250 - 2 - 9 + 1 = 240, so the mark covers 240 to 248 and leaves pixels 249 and 250 free.
    move(inside.right() - kMargin - kWidth + 1, inside.bottom() - kMargin - kHeight + 1);
    const QScrollBar* bar = display_.verticalScrollBar();
    // At the last position, or with maximum 0 when all the text fits, the mark hides.
    setVisible(bar->value() < bar->maximum());
    // Keeps the mark above the display's other children, the viewport among them.
    raise();
}

bool ScrollMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &display_ && event->type() == QEvent::Resize) {
        Update();
    }
    return QWidget::eventFilter(watched, event);
}

void ScrollMark::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(tr("下に続きあり"));
    }
    QWidget::changeEvent(event);
}

// A triangle pointing down, in the display's text colour.
void ScrollMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(display_.palette().color(QPalette::Text));
    painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(kWidth, 0), QPoint(kWidth / 2, kHeight)}));
}

}  // namespace tesuro
