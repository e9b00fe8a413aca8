#include "cli/outcome_writer.h"

#include <ostream>

#include "calculator/reports.h"
#include "cli/outcome_records.h"

namespace tesuro {
namespace {

// Today's report lines; reports are separated by one empty line, failures print nothing.
class TextWriter : public OutcomeWriter {
  public:
    explicit TextWriter(const ActiveSettings& settings) : settings_(settings) {}
    void Begin(std::ostream&) override {}
    void Computed(std::ostream& out, std::string_view, const Outcome& outcome) override {
        const Report report = ReportOf(outcome, settings_);
        if (reports_++ > 0) {
            out << '\n';
        }
        for (const std::string& line : report) {
            out << line << '\n';
        }
    }
    void Failed(std::ostream&, std::string_view, const Request&, std::string_view, int) override {}
    void Unselected(std::ostream&, std::string_view, int) override {}

  private:
    ActiveSettings settings_;
    int reports_ = 0;
};

class JsonWriter : public OutcomeWriter {
  public:
    explicit JsonWriter(const ActiveSettings& settings) : settings_(settings) {}
    void Begin(std::ostream&) override {}
    void Computed(std::ostream& out, std::string_view expression, const Outcome& outcome) override {
        out << JsonComputed(expression, outcome, settings_) << '\n';
    }
    void Failed(std::ostream& out, std::string_view expression, const Request& request,
                std::string_view message, int status) override {
        out << JsonFailed(expression, request, message, status, settings_) << '\n';
    }
    void Unselected(std::ostream& out, std::string_view expression, int status) override {
        out << JsonUnselected(expression, status) << '\n';
    }

  private:
    ActiveSettings settings_;
};

class CsvWriter : public OutcomeWriter {
  public:
    explicit CsvWriter(const ActiveSettings& settings) : settings_(settings) {}
    void Begin(std::ostream& out) override { out << CsvHeader() << '\n'; }
    void Computed(std::ostream& out, std::string_view expression, const Outcome& outcome) override {
        out << CsvComputed(expression, outcome, settings_) << '\n';
    }
    void Failed(std::ostream& out, std::string_view expression, const Request& request,
                std::string_view message, int status) override {
        out << CsvFailed(expression, request, message, status, settings_) << '\n';
    }
    void Unselected(std::ostream& out, std::string_view expression, int status) override {
        out << CsvUnselected(expression, status) << '\n';
    }

  private:
    ActiveSettings settings_;
};

class CurveWriter : public OutcomeWriter {
  public:
    CurveWriter(const ActiveSettings& settings, const CancelToken* interrupt)
        : settings_(settings), interrupt_(interrupt) {}
    void Begin(std::ostream& out) override { out << CsvCurveHeader() << '\n'; }
    void Computed(std::ostream& out, std::string_view expression, const Outcome& outcome) override {
        const std::optional<NetGainChart> chart = NetGainChartOf(outcome, settings_, interrupt_);
        if (chart && !chart->curves.empty()) {
            out << CsvCurveRows(expression, *chart) << '\n';
        }
    }
    void Failed(std::ostream& out, std::string_view expression, const Request&,
                std::string_view message, int) override {
        out << CsvCurveFailed(expression, message) << '\n';
    }
    void Unselected(std::ostream& out, std::string_view expression, int) override {
        out << CsvCurveFailed(expression, "no calculation") << '\n';
    }

  private:
    ActiveSettings settings_;
    const CancelToken* interrupt_;
};

}  // namespace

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
    switch (format) {
        case OutputFormat::Json:
            return std::make_unique<JsonWriter>(settings);
        case OutputFormat::Csv:
            return std::make_unique<CsvWriter>(settings);
        case OutputFormat::Text:
            break;
    }
    return std::make_unique<TextWriter>(settings);
}

std::unique_ptr<OutcomeWriter> MakeCurveWriter(const ActiveSettings& settings,
                                               const CancelToken* interrupt) {
    return std::make_unique<CurveWriter>(settings, interrupt);
}

}  // namespace tesuro
