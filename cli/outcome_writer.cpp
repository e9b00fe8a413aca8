/*
 * Picks how the calculator command prints each outcome and carries it out. TextWriter prints the
 * report lines and skips failures. RecordWriter prints one JSON or CSV line per outcome through a
 * table of record functions. CurveWriter prints the net gain curves as CSV and asks for the chart
 * to be computed. Begin goes before the first outcome, then there is one call per expression.
 */
#include "cli/outcome_writer.h"

#include <ostream>

#include "calculator/reports.h"
#include "cli/outcome_records.h"

namespace tesuro {
namespace {

// Today's report lines; reports are separated by one empty line, failures print nothing.
class TextWriter : public OutcomeWriter {
  public:
    void Begin(std::ostream&) override {}
    void Answered(std::ostream& out, std::string_view, const Computed& computed) override {
        // reports_ counts printed reports, and a blank line goes before every report but the
        // first. Failures and unselected expressions neither print nor count, so they never leave
        // a doubled blank line.
        if (reports_++ > 0) {
            out << '\n';
        }
        for (const std::string& line : computed.report) {
            out << line << '\n';
        }
    }
    void Failed(std::ostream&, std::string_view, const Request&, const FailureText&, int) override {
    }
    void Unselected(std::ostream&, std::string_view, int) override {}

  private:
    int reports_ = 0;
};

// The record functions of a machine-readable format.
struct RecordFormat {
    std::string (*header)(const ActiveSettings&);  // nullptr: the format has no header line
    std::string (*computed)(std::string_view, const Outcome&, const ActiveSettings&);
    std::string (*failed)(std::string_view, const Request&, const FailureText&, int,
                          const ActiveSettings&);
    std::string (*unselected)(std::string_view, int, const ActiveSettings&);
};

// Adapts JsonUnselected to the table's signature by ignoring the settings.
std::string JsonUnselectedOf(std::string_view expression, int status, const ActiveSettings&) {
    return JsonUnselected(expression, status);
}

// JSON Lines has no header line, so its header pointer is null and Begin prints nothing.
constexpr RecordFormat kJson{nullptr, JsonComputed, JsonFailed, JsonUnselectedOf};
constexpr RecordFormat kCsv{CsvHeader, CsvComputed, CsvFailed, CsvUnselected};

// One record a line, every outcome, in the order the expressions come.
class RecordWriter : public OutcomeWriter {
  public:
    // format_ is only a reference, which suits the static kJson and kCsv tables; the settings are
    // copied.
    RecordWriter(const RecordFormat& format, const ActiveSettings& settings)
        : format_(format), settings_(settings) {}
    void Begin(std::ostream& out) override {
        if (format_.header != nullptr) {
            out << format_.header(settings_) << '\n';
        }
    }
    void Answered(std::ostream& out, std::string_view expression,
                  const Computed& computed) override {
        out << format_.computed(expression, computed.outcome, settings_) << '\n';
    }
    void Failed(std::ostream& out, std::string_view expression, const Request& request,
                const FailureText& failure, int status) override {
        out << format_.failed(expression, request, failure, status, settings_) << '\n';
    }
    void Unselected(std::ostream& out, std::string_view expression, int status) override {
        out << format_.unselected(expression, status, settings_) << '\n';
    }

  private:
    const RecordFormat& format_;
    ActiveSettings settings_;
};

class CurveWriter : public OutcomeWriter {
  public:
    void Begin(std::ostream& out) override { out << CsvCurveHeader() << '\n'; }
    ChartWanted chart() const override { return ChartWanted::Yes; }
    void Answered(std::ostream& out, std::string_view expression,
                  const Computed& computed) override {
        const std::optional<NetGainChart>& chart = computed.chart;
        // Without a chart, or with a chart of no curves, nothing is written, not even a line end.
        if (chart && !chart->curves.empty()) {
            out << CsvCurveRows(expression, *chart) << '\n';
        }
    }
    void Failed(std::ostream& out, std::string_view expression, const Request&,
                const FailureText& failure, int) override {
        out << CsvCurveFailed(expression, failure.message) << '\n';
    }
    void Unselected(std::ostream& out, std::string_view expression, int) override {
        // An expression that selects nothing appears as an error row with a fixed English message.
        out << CsvCurveFailed(expression, "no calculation") << '\n';
    }
};

}  // namespace

// Exact, case-sensitive names, so "JSON" gives nullopt.
std::optional<OutputFormat> OutputFormatNamed(std::string_view name) {
    if (name == "text") {
        return OutputFormat::Text;
    }
    if (name == "json") {
        return OutputFormat::Json;
    }
    if (name == "csv") {
        return OutputFormat::Csv;
    }
    return std::nullopt;
}

std::unique_ptr<OutcomeWriter> MakeOutcomeWriter(OutputFormat format,
                                                 const ActiveSettings& settings) {
    // Text, and any value the switch does not list, falls through to the text writer.
    switch (format) {
        case OutputFormat::Json:
            return std::make_unique<RecordWriter>(kJson, settings);
        case OutputFormat::Csv:
            return std::make_unique<RecordWriter>(kCsv, settings);
        case OutputFormat::Text:
            break;
    }
    return std::make_unique<TextWriter>();
}

std::unique_ptr<OutcomeWriter> MakeCurveWriter() {
    return std::make_unique<CurveWriter>();
}

}  // namespace tesuro
