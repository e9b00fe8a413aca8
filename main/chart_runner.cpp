#include "main/chart_runner.h"

#include <exception>
#include <utility>

namespace tesuro {

ChartRunner::ChartRunner(QObject* parent) : QObject(parent) {}

ChartRunner::~ChartRunner() {
    Cancel();
}

void ChartRunner::Start(Outcome figures, ActiveSettings settings, Finished finished) {
    Cancel();
    auto cancel = std::make_unique<CancelToken>();
    const std::uint64_t run = ++run_;
    worker_ = std::thread([this, run, token = cancel.get(), figures = std::move(figures),
                           settings = std::move(settings)] {
        std::optional<NetGainChart> chart;
        try {
            chart = NetGainChartOf(figures, settings, token);
        } catch (const Cancelled&) {
            return;
        } catch (const std::exception&) {
            // the report has shown the figures; a chart that cannot be drawn shows nothing
        }
        QMetaObject::invokeMethod(
            this, [this, run, chart = std::move(chart)] { Deliver(run, chart); },
            Qt::QueuedConnection);
    });
    cancel_ = std::move(cancel);
    finished_ = std::move(finished);
}

void ChartRunner::Cancel() {
    if (worker_.joinable()) {
        cancel_->Cancel();
        worker_.join();
    }
    cancel_.reset();
    finished_ = {};
    ++run_;  // what the cancelled chart may have posted is dropped
}

void ChartRunner::Deliver(std::uint64_t run, const std::optional<NetGainChart>& chart) {
    if (run != run_) {
        return;
    }
    // The worker has posted its last word and is about to return.
    worker_.join();
    cancel_.reset();
    if (const Finished finished = std::exchange(finished_, {})) {
        finished(chart);
    }
}

}  // namespace tesuro
