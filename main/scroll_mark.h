#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace tesuro {

// A small triangle at the display's bottom edge, shown while lines lie below the visible
// ones. It is drawn inside the display's frame and leaves the display's geometry alone;
// the mouse passes through it.
class ScrollMark : public QWidget {
    Q_OBJECT

  public:
    explicit ScrollMark(QPlainTextEdit& display);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Update();

    QPlainTextEdit& display_;
};

}  // namespace tesuro
