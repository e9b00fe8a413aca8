/*
 * Runs Evaluate on one worker thread and returns its outcome to the runner's own thread. Start
 * launches the worker with a fresh CancelToken. The worker posts Deliver through a queued call,
 * and Deliver joins the thread, drops the token and calls the stored callback. Cancel only raises
 * the token. CancelAndJoin, used by the destructor, raises it and waits for the worker.
 */
#include "main/search_runner.h"

#include <utility>

#include "calculator/expression.h"
#include "engine/error.h"

namespace tesuro {

// Every way Evaluate can end becomes a kind: a report, a null report (NoCalculation),
// cancellation, or any other std::exception with its message.
ComputeOutcome EvaluateCatching(std::string_view displayText, const ActiveSettings& settings,
                                const CancelToken& cancel) {
    ComputeOutcome outcome;
    try {
        outcome.report = Evaluate(displayText, settings, &cancel);
        outcome.kind =
            outcome.report ? ComputeOutcome::Kind::Report : ComputeOutcome::Kind::NoCalculation;
    } catch (const Cancelled&) {
        outcome.kind = ComputeOutcome::Kind::Cancelled;
    } catch (const std::exception& error) {
        outcome.kind = ComputeOutcome::Kind::Failed;
        outcome.message = error.what();
    }
    return outcome;
}

SearchRunner::SearchRunner(QObject* parent) : QObject(parent) {}

// The outcome the worker may have posted goes with this object.
SearchRunner::~SearchRunner() {
    CancelAndJoin();
}

void SearchRunner::Start(std::string displayText, ActiveSettings settings, Finished finished) {
    auto cancel = std::make_unique<CancelToken>();
    // The worker holds a raw pointer to the token. It stays valid because the unique_ptr moved
    // into cancel_ keeps the same object until Deliver resets it.
    worker_ = std::thread([this, token = cancel.get(), text = std::move(displayText),
                           settings = std::move(settings)] {
        ComputeOutcome outcome = EvaluateCatching(text, settings, *token);
        // The queued call runs Deliver on the thread the runner lives in, not on the worker.
        QMetaObject::invokeMethod(
            this, [this, outcome = std::move(outcome)] { Deliver(outcome); }, Qt::QueuedConnection);
    });
    cancel_ = std::move(cancel);
    finished_ = std::move(finished);
}

void SearchRunner::Cancel() {
    if (cancel_) {
        cancel_->Cancel();
    }
}

void SearchRunner::Deliver(const ComputeOutcome& outcome) {
    // The worker has posted its last word and is about to return.
    worker_.join();
    cancel_.reset();
    // finished_ is emptied before the call, so each callback runs at most once.
    if (const Finished finished = std::exchange(finished_, {})) {
        finished(outcome);
    }
}

void SearchRunner::CancelAndJoin() {
    // Not joinable once Deliver has joined the worker, so cancel_ is read only while a worker is
    // alive.
    if (worker_.joinable()) {
        cancel_->Cancel();
        worker_.join();
    }
}

}  // namespace tesuro
