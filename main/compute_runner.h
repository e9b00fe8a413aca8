#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <QObject>

#include "calculator/active_settings.h"
#include "calculator/outcome.h"
#include "calculator/request.h"
#include "engine/cancel.h"

namespace tesuro {

// How a compute request ended.
struct ComputeOutcome {
    enum class Kind { Report, Failed, Cancelled };
    Kind kind = Kind::Failed;
    Request request;               // the request that ran
    std::optional<Report> report;  // Kind::Report
    // Kind::Report: the figures the report shows, from which the chart is drawn apart, later.
    std::optional<Outcome> figures;
    std::string message;  // Kind::Failed: the error's message
};

// Runs a request and catches whatever it raises: runs on any thread.
ComputeOutcome RunCatching(const Request& request, const ActiveSettings& settings,
                           const CancelToken& cancel);

// Runs one compute request at a time on a thread of its own and hands its outcome back to the
// thread this object lives on. Destroying the runner cancels the request and waits for it.
class ComputeRunner : public QObject {
    Q_OBJECT

  public:
    using Finished = std::function<void(const ComputeOutcome&)>;

    explicit ComputeRunner(QObject* parent = nullptr);
    ~ComputeRunner() override;

    // Starts a request on copies of it and of the settings. `finished` runs on this
    // object's thread from its event loop once the request has ended, cancelled or not.
    // A request must not be running.
    void Start(Request request, ActiveSettings settings, Finished finished);
    // Asks the running request to stop; it then ends as cancelled (or as it was ending).
    void Cancel();
    bool running() const { return worker_.joinable(); }
    // The candidates the running request has examined so far.
    std::int64_t examined() const { return cancel_ ? cancel_->examined() : 0; }

  private:
    void Deliver(const ComputeOutcome& outcome);
    void CancelAndJoin();

    std::unique_ptr<CancelToken> cancel_;
    Finished finished_;
    std::thread worker_;
};

}  // namespace tesuro
