#include "main/progress_box.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tesuro {
namespace {

constexpr int kSteps = 1000;  // the bar's range: counts may exceed an int
constexpr int kTickMs = 250;
// A rate measured over less than this is too rough to show.
constexpr std::int64_t kMeasureMs = 500;

}  // namespace

QString TimeLeftText(std::int64_t estimate, std::int64_t examined, std::int64_t examinedSince,
                     std::int64_t elapsedMs) {
    if (elapsedMs < kMeasureMs || examinedSince <= 0 || estimate <= 0) {
        return {};
    }
    const double left = static_cast<double>(std::max<std::int64_t>(estimate - examined, 0));
    const double seconds =
        left * static_cast<double>(elapsedMs) / static_cast<double>(examinedSince) / 1000.0;
    if (seconds > 120) {
        return ProgressBox::tr("残り約 %1 分").arg(static_cast<long long>(std::ceil(seconds / 60)));
    }
    return ProgressBox::tr("残り約 %1 秒").arg(static_cast<long long>(std::ceil(seconds)));
}

ProgressBox::ProgressBox(std::int64_t estimate, Examined examined, QWidget* parent)
    : QProgressDialog(tr("計算中…"), tr("中止"), 0, estimate > 0 ? kSteps : 0, parent),
      estimate_(estimate),
      examined_(std::move(examined)),
      examinedAtStart_(examined_()) {
    setWindowTitle(QApplication::applicationDisplayName());
    setAttribute(Qt::WA_WindowPropagation);  // the window's fonts
    setWindowModality(Qt::NonModal);
    setMinimumDuration(0);
    // The estimate is an upper bound: a full bar must not close the box before the end.
    setAutoReset(false);
    setAutoClose(false);
    clock_.start();
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] { Update(); });
    tick_.start();
    Update();
}

void ProgressBox::Update() {
    if (estimate_ <= 0) {
        return;
    }
    const std::int64_t examined = std::min(examined_(), estimate_);
    setValue(
        static_cast<int>(static_cast<double>(examined) / static_cast<double>(estimate_) * kSteps));
    const QString left =
        TimeLeftText(estimate_, examined, examined - examinedAtStart_, clock_.elapsed());
    const QString computing = tr("計算中…");
    setLabelText(left.isEmpty() ? computing : computing + QLatin1Char('\n') + left);
}

}  // namespace tesuro
