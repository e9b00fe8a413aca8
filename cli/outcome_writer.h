#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/active_settings.h"
#include "calculator/compute.h"
#include "calculator/outcome.h"
#include "cli/outcome_records.h"
#include "engine/cancel.h"

namespace tesuro {

// How tesuro-calc prints its outcomes: the report lines, JSON Lines or CSV.
enum class OutputFormat { Text, Json, Csv };

// "text", "json" or "csv"; nullopt for any other name.
std::optional<OutputFormat> OutputFormatNamed(std::string_view name);

// Prints each outcome of a run on standard output in one format. Messages for standard
// error are the command's own business, the same in every format.
class OutcomeWriter {
  public:
    virtual ~OutcomeWriter() = default;
    // Before the first outcome (CSV: the header).
    virtual void Begin(std::ostream& out) = 0;
    // Whether the outcomes it prints need the chart computed.
    virtual ChartWanted chart() const { return ChartWanted::No; }
    virtual void Answered(std::ostream& out, std::string_view expression,
                          const Computed& computed) = 0;
    // A request whose conversion or arithmetic failed, implying the status.
    virtual void Failed(std::ostream& out, std::string_view expression, const Request& request,
                        const FailureText& failure, int status) = 0;
    // An expression that selects no calculation, implying the status.
    virtual void Unselected(std::ostream& out, std::string_view expression, int status) = 0;
};

std::unique_ptr<OutcomeWriter> MakeOutcomeWriter(OutputFormat format,
                                                 const ActiveSettings& settings);
// CSV of each outcome's net gain curves, an outcome's rows written whole or not at all.
std::unique_ptr<OutcomeWriter> MakeCurveWriter();

}  // namespace tesuro
