#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <QObject>

#include "calculator/active_settings.h"
#include "calculator/net_gain_curve.h"
#include "calculator/outcome.h"
#include "engine/cancel.h"

namespace tesuro {

// Draws one request's chart at a time on a thread of its own, off the answer's path, and hands
// it to the thread this object lives on. Starting the next chart, Cancel and destroying the
// runner cancel the chart running and wait for it; a cancelled chart is never handed over.
class ChartRunner : public QObject {
    Q_OBJECT

  public:
    // The chart, or nullopt for a request without one (or whose chart fails).
    using Finished = std::function<void(const std::optional<NetGainChart>&)>;

    explicit ChartRunner(QObject* parent = nullptr);
    ~ChartRunner() override;

    // Starts the chart of a request's figures, computed with these settings; `finished` runs
    // from this object's event loop once it is drawn.
    void Start(Outcome figures, ActiveSettings settings, Finished finished);
    void Cancel();
    bool running() const { return worker_.joinable(); }

  private:
    void Deliver(std::uint64_t run, const std::optional<NetGainChart>& chart);

    std::unique_ptr<CancelToken> cancel_;
    Finished finished_;
    std::thread worker_;
    std::uint64_t run_ = 0;  // the chart whose outcome is awaited
};

}  // namespace tesuro
