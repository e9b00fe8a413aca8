/*
 * Breaks a text into at most a given number of lines that fit a pixel width, and keeps a
 * fixed-height label showing its full text fitted that way. FittedLines fills each line greedily;
 * the label refits whenever its text, size or font changes.
 */
#include "main/fitted_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStringList>

namespace tesuro {

QString FittedLines(const QString& text, const QFontMetrics& metrics, int width, int maxLines) {
    QStringList lines;
    QString line;
    qsizetype lineStart = 0;  // the index of the line's first word
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString longer = line.isEmpty() ? words[i] : line + QLatin1Char(' ') + words[i];
        // A line's first word is taken even when it is wider than the width; the elision below
        // cuts it.
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            continue;
        }
        // With maxLines 2 and three words, of which two fit on a line, the third word ends the
        // first line. With maxLines 1, the single line joins all three from lineStart and is
        // elided.
        if (lines.size() + 1 >= maxLines) {
            line = words.mid(lineStart).join(QLatin1Char(' '));  // the last line takes the rest
            break;
        }
        lines << line;
        line = words[i];
        lineStart = i;
    }
    if (!line.isEmpty()) {
        lines << line;
    }
    for (QString& shown : lines) {
        if (metrics.horizontalAdvance(shown) > width) {
            shown = metrics.elidedText(shown, Qt::ElideRight, width);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

FittedLabel::FittedLabel(int lines, QWidget* parent) : QLabel(parent), lines_(lines) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setFixedHeight(fontMetrics().lineSpacing() * lines_ + 2);
}

void FittedLabel::setFullText(const QString& text) {
    fullText_ = text;
    Fit();
}

void FittedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();
}

void FittedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        setFixedHeight(fontMetrics().lineSpacing() * lines_ + 2);
        Fit();
    }
}

void FittedLabel::Fit() {
    const int width = contentsRect().width();
    // Before layout the width is 0, and the text is shown unfitted.
    setText(width > 0 ? FittedLines(fullText_, fontMetrics(), width, lines_) : fullText_);
}

}  // namespace tesuro
