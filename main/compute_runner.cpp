/*
 * Runs one request's computation on a worker thread and posts the outcome back to this object's
 * thread, where Deliver joins the worker, drops the cancel token and calls the callback once.
 * RunCatching turns every ending (report, cancellation or failure) into a ComputeOutcome, so the
 * worker never throws. Cancel only signals the token; the destructor also waits for the worker.
 */
#include "main/compute_runner.h"

#include <utility>

#include "calculator/compute.h"
#include "calculator/error_message.h"
#include "engine/error.h"

namespace tesuro {

ComputeOutcome RunCatching(const Request& request, const ActiveSettings& settings,
                           const CancelToken& cancel) {
    ComputeOutcome outcome;
    outcome.request = request;
    try {
        Computed computed = Compute(request, settings, ChartWanted::No, &cancel);
        outcome.figures = std::move(computed.outcome);
        outcome.report = std::move(computed.report);
        outcome.kind = ComputeOutcome::Kind::Report;
    } catch (const Cancelled&) {
        outcome.kind = ComputeOutcome::Kind::Cancelled;
    } catch (const std::exception& error) {
        outcome.kind = ComputeOutcome::Kind::Failed;
        // The failure is worded in the settings' language.
        outcome.message = MessageIn(error, settings.language);
    }
    return outcome;
}

ComputeRunner::ComputeRunner(QObject* parent) : QObject(parent) {}

// The outcome the worker may have posted goes with this object.
ComputeRunner::~ComputeRunner() {
    CancelAndJoin();
}

void ComputeRunner::Start(Request request, ActiveSettings settings, Finished finished) {
    auto cancel = std::make_unique<CancelToken>();
    worker_ = std::thread([this, token = cancel.get(), request = std::move(request),
                           settings = std::move(settings)] {
        ComputeOutcome outcome = RunCatching(request, settings, *token);
        // The queued call runs Deliver on this object's thread, with the outcome moved into the
        // lambda.
        QMetaObject::invokeMethod(
            this, [this, outcome = std::move(outcome)] { Deliver(outcome); }, Qt::QueuedConnection);
    });
    cancel_ = std::move(cancel);
    finished_ = std::move(finished);
}

void ComputeRunner::Cancel() {
    if (cancel_) {
        cancel_->Cancel();
    }
}

void ComputeRunner::Deliver(const ComputeOutcome& outcome) {
    // The worker has posted its last word and is about to return.
    worker_.join();
    cancel_.reset();
    // Clearing finished_ before the call lets the callback start the next run with its own
    // callback.
    if (const Finished finished = std::exchange(finished_, {})) {
        finished(outcome);
    }
}

void ComputeRunner::CancelAndJoin() {
    if (worker_.joinable()) {
        cancel_->Cancel();
        worker_.join();
    }
}

}  // namespace tesuro
