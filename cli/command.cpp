#include "cli/command.h"

#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

#include "calculator/error_text.h"
#include "calculator/expression.h"
#include "engine/error.h"
#include "engine/extended.h"
#include "settings/option_page.h"
#include "settings/settings_file.h"

namespace tesuro {
namespace {

constexpr std::string_view kUsage =
    "usage: tesuro-calc [--settings FILE] [--] [EXPR ...]\n"
    "  Evaluates each EXPR (price/qty, 0/0/price/qty, buy/qty/rate, buy/qty/0/amount,\n"
    "  buy/0/sell/qty) as the compute key would; with no EXPR, one expression per line\n"
    "  of standard input.\n"
    "  The settings are those the window starts with, from the user's Tesuro.Ini\n"
    "  ($XDG_CONFIG_HOME/Tesuro, or ~/.config/Tesuro), or from FILE with --settings;\n"
    "  the built-in ones when the file does not exist.\n";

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
    std::optional<std::string> settingsFile;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg == "--settings") {
            if (i + 1 == args.size()) {
                err << "tesuro-calc: --settings needs a FILE\n" << kUsage;
                return kExitUsage;
            }
            settingsFile = args[++i];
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

    // As at start-up: the page's edits emptied, then the file loaded and applied.
    ActiveSettings settings;
    try {
        OptionPage page;
        ClearEdits(page);
        LoadSettings(settingsFile ? std::filesystem::path(*settingsFile) : DefaultSettingsPath(),
                     page, settings);
    } catch (const Error& e) {
        err << ErrorBoxText(e.what()) << '\n';
        return kExitFailed;
    }

    Session session(out, err, settings);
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
