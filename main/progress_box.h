#pragma once

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QTimer>
#include <cstdint>
#include <functional>

namespace tesuro {

// The box of a long compute request: how far its scan is and about how long it has left,
// from the candidates examined against the estimate of them all. Without an estimate it
// shows a busy bar. Its 中止 key, Escape or closing it cancel.
class ProgressBox : public QProgressDialog {
    Q_OBJECT

  public:
    using Examined = std::function<std::int64_t()>;

    ProgressBox(std::int64_t estimate, Examined examined, QWidget* parent);

    // Reads the count again; runs a few times a second while the box is open.
    void Update();

  private:
    std::int64_t estimate_;
    Examined examined_;
    std::int64_t examinedAtStart_;
    QElapsedTimer clock_;
    QTimer tick_;
};

// "残り約 N 秒" for the time left, minutes above two; empty while no rate is known yet.
QString TimeLeftText(std::int64_t estimate, std::int64_t examined, std::int64_t examinedSince,
                     std::int64_t elapsedMs);

}  // namespace tesuro
