#include "cli/command.h"

#include <istream>
#include <ostream>
#include <string_view>

#include "calculator/error_text.h"
#include "calculator/expression.h"
#include "engine/error.h"
#include "engine/extended.h"

namespace tesuro {
namespace {

constexpr std::string_view kUsage =
    "usage: tesuro-calc [--] [EXPR ...]\n"
    "  Evaluates each EXPR (price/qty, 0/0/price/qty, buy/qty/rate, buy/qty/0/amount,\n"
    "  buy/0/sell/qty) as the compute key would; with no EXPR, one expression per line\n"
    "  of standard input.\n";

class Session {
public:
    Session(std::ostream& out, std::ostream& err, ActiveSettings settings)
        : out_(out), err_(err), settings_(settings) {}

    int Answer(std::string_view expression) {
        try {
            const std::optional<Report> report = Evaluate(expression, settings_);
            if (!report) {
                err_ << "tesuro-calc: no calculation for '" << expression << "'\n";
                return kExitNoCalculation;
            }
            if (reports_++ > 0) {
                out_ << '\n';
            }
            for (const std::string& line : *report) {
                out_ << line << '\n';
            }
            out_.flush();
            return kExitReport;
        } catch (const Error& e) {
            err_ << ErrorBoxText(e.what()) << '\n';
            return kExitFailed;
        }
    }

private:
    std::ostream& out_;
    std::ostream& err_;
    ActiveSettings settings_;
    int reports_ = 0;
};

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err) {
    std::vector<std::string> expressions;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--help") {
            out << kUsage;
            return kExitReport;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            err << "tesuro-calc: unknown option '" << arg << "'\n" << kUsage;
            return kExitUsage;
        } else {
            expressions.push_back(arg);
        }
    }
    if (!ExtendedPrecisionActive()) {
        err << "tesuro-calc: the x87 unit is not set to extended precision\n";
        return kExitFailed;
    }

    Session session(out, err, DefaultActiveSettings());
    int status = kExitReport;
    if (!expressions.empty()) {
        for (const std::string& expression : expressions) {
            status = session.Answer(expression);
        }
        return status;
    }
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        status = session.Answer(line);
    }
    return status;
}

}  // namespace tesuro
