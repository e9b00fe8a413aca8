#pragma once

#include <QPlainTextEdit>
#include <QString>

class QMimeData;

namespace tesuro {

// The calculator page's display. Qt lays out a paragraph whole after every change, so a long
// expression kept as one paragraph made each key cost more than the one before. The display
// folds its text instead: each shown line of a long paragraph is a paragraph of its own,
// marked as continuing the one above, so a key lays out the last line only. What the user
// sees, selects and copies is the text as it was, without the folds.
class DisplayMemo : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit DisplayMemo(QWidget* parent = nullptr);

    // The shown text, without the folds.
    QString text() const;
    // The selection, or the whole text when nothing is selected; without the folds.
    QString selectedOrWholeText() const;
    // The text replaced, the caret put at `caret`, counted in the text without the folds.
    void setText(const QString& text, qsizetype caret);
    // `keys` at the end, the caret after them; nothing before them is rewritten.
    void append(const QString& keys);
    // The last character gone.
    void removeLast();

  protected:
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString textBetween(int from, int to) const;
    QString selectionText() const;
    void foldFrom(QTextBlock block);
    void refold();
};

}  // namespace tesuro
