#pragma once

#include <QLabel>
#include <QString>

class QFontMetrics;

namespace tesuro {

// The text in at most `maxLines` lines of `width` pixels: broken at blanks, a word wider than
// a line and the rest beyond the last line elided.
QString FittedLines(const QString& text, const QFontMetrics& metrics, int width, int maxLines);

// A label of a fixed number of lines that fits its text to its width, so a long text is
// wrapped or elided inside the window instead of being cut by its edge.
class FittedLabel : public QLabel {
  public:
    FittedLabel(int lines, QWidget* parent);

    // The whole text; the label shows it fitted.
    void setFullText(const QString& text);
    const QString& fullText() const { return fullText_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Fit();

    int lines_;
    QString fullText_;
};

}  // namespace tesuro
