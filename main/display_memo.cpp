#include "main/display_memo.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>

namespace tesuro {
namespace {

// The block state of a paragraph that continues the one above it on the next shown line.
constexpr int kContinues = 1;

bool Continues(const QTextBlock& block) {
    return block.userState() == kContinues;
}

// The position in the document of a position in the text without the folds. A position where
// a fold lies is the start of the line below it, where the caret of a wrapped line goes too.
int DocumentPosition(const QTextDocument& document, qsizetype shown) {
    int folds = 0;
    for (QTextBlock block = document.firstBlock().next(); block.isValid(); block = block.next()) {
        if (Continues(block)) {
            if (block.position() - folds - 1 > shown) {
                break;
            }
            ++folds;
        }
    }
    return static_cast<int>(shown) + folds;
}

qsizetype ShownPosition(const QTextDocument& document, int position) {
    qsizetype folds = 0;
    const QTextBlock end = document.findBlock(position).next();
    for (QTextBlock block = document.firstBlock().next(); block != end && block.isValid();
         block = block.next()) {
        folds += Continues(block) ? 1 : 0;
    }
    return position - folds;
}

}  // namespace

DisplayMemo::DisplayMemo(QWidget* parent) : QPlainTextEdit(parent) {}

QString DisplayMemo::textBetween(int from, int to) const {
    QString text;
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // The paragraph break before this block is part of the range.
        if (block.position() > from && !Continues(block)) {
            text += QLatin1Char('\n');
        }
        const int start = std::max(from, block.position());
        const int end = std::min(to, block.position() + block.length() - 1);
        if (end > start) {
            text += block.text().mid(start - block.position(), end - start);
        }
    }
    return text;
}

QString DisplayMemo::text() const {
    return textBetween(0, document()->characterCount() - 1);
}

QString DisplayMemo::selectionText() const {
    const QTextCursor caret = textCursor();
    return textBetween(caret.selectionStart(), caret.selectionEnd());
}

QString DisplayMemo::selectedOrWholeText() const {
    return textCursor().hasSelection() ? selectionText() : text();
}

QMimeData* DisplayMemo::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(selectionText());
    return data;
}

// Each line Qt lays a paragraph out on, from `block` to the end, becomes a paragraph of its
// own. The folds go in back to front in one edit, so the positions found stay right and the
// new paragraphs are laid out once.
void DisplayMemo::foldFrom(QTextBlock block) {
    QList<int> folds;
    for (; block.isValid(); block = block.next()) {
        document()->documentLayout()->blockBoundingRect(block);  // lays the block out
        const QTextLayout& layout = *block.layout();
        for (int line = 1; line < layout.lineCount(); ++line) {
            folds << block.position() + layout.lineAt(line).textStart();
        }
    }
    if (folds.isEmpty()) {
        return;
    }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (auto fold = folds.crbegin(); fold != folds.crend(); ++fold) {
        cursor.setPosition(*fold);
        cursor.insertBlock();
        cursor.block().setUserState(kContinues);
    }
    cursor.endEditBlock();
}

void DisplayMemo::setText(const QString& text, qsizetype caret) {
    setPlainText(text);
    foldFrom(document()->firstBlock());
    QTextCursor cursor(document());
    cursor.setPosition(DocumentPosition(*document(), caret));
    setTextCursor(cursor);
}

void DisplayMemo::append(const QString& keys) {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertText(keys);
    foldFrom(document()->lastBlock());
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
}

void DisplayMemo::removeLast() {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.deletePreviousChar();
    // A fold goes with the last character of the line below it.
    if (end.block().length() == 1 && Continues(end.block())) {
        end.deletePreviousChar();
    }
    setTextCursor(end);
}

// A new width or font lays the lines out anew: the folds are made again.
void DisplayMemo::refold() {
    const QTextCursor caret = textCursor();
    setText(text(), ShownPosition(*document(), caret.position()));
}

void DisplayMemo::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    if (event->size().width() != event->oldSize().width()) {
        refold();
    }
}

void DisplayMemo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        refold();
    }
}

}  // namespace tesuro
