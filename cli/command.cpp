#include "cli/command.h"

#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "calculator/error_message.h"
#include "calculator/error_text.h"
#include "calculator/request.h"
#include "cli/outcome_writer.h"
#include "engine/cancel.h"
#include "engine/error.h"
#include "engine/extended.h"
#include "engine/fee_plan_examples.h"
#include "settings/option_page.h"
#include "settings/settings_file.h"

namespace tesuro {
namespace {

constexpr std::string_view kUsage =
    "usage: tesuro-calc [--settings FILE] [--rules=2014|2003] [--format=text|json|csv [--curve]]\n"
    "                   [--lang=en|ja] [--] [EXPR ...]\n"
    "  Evaluates each EXPR (price/qty, 0/0/price/qty, buy/qty/rate, buy/qty/0/amount,\n"
    "  buy/0/sell/qty; a negative rate or amount is a stop-loss) as the compute key would;\n"
    "  with no EXPR, one expression per line of standard input.\n"
    "  The settings are those the window starts with, from the user's Tesuro.Ini\n"
    "  ($XDG_CONFIG_HOME/Tesuro, or ~/.config/Tesuro; the built-in ones, the rules until\n"
    "  2002, when it does not exist, which a line on standard error says), or from FILE\n"
    "  with --settings, which must exist.\n"
    "  --rules chooses the tax rules ([RULES] TAX): 2014 today's, 2003 those until 2002.\n"
    "  With no settings file, --rules=2014 computes with the settings the window's first\n"
    "  start saves for today's rules (consumption tax 10%, the ordinary tick grid, NISA\n"
    "  without commission, unit shares without commission, both regimes).\n"
    "  --format prints the reports as text (the default), JSON Lines or CSV.\n"
    "  --curve (with --format=csv) prints the net gain against the sale price of each\n"
    "  target or capital-gain request instead, as the window's chart draws it.\n"
    "  --lang prints the reports and messages in English or Japanese; without it, [VIEW]\n"
    "  LANG of the settings chooses, else the environment (English when LANGUAGE, LC_ALL,\n"
    "  LC_MESSAGES or LANG, the first one set, begins with \"en\").\n"
    "  Exit status: 0 when every EXPR was computed, 1 when any failed, else 3 when any\n"
    "  selected no calculation; 2 for a usage error.\n";

// The status of several expressions: a failure outweighs one that selected nothing, which
// outweighs a report.
int Worst(int status, int next) {
    auto weight = [](int s) { return s == kExitFailed ? 2 : s == kExitNoCalculation ? 1 : 0; };
    return weight(next) > weight(status) ? next : status;
}

class Session {
  public:
    Session(std::ostream& out, std::ostream& err, ActiveSettings settings, OutputFormat format,
            bool curve, const CommandContext& context)
        : out_(out),
          err_(err),
          settings_(settings),
          context_(context),
          writer_(curve ? MakeCurveWriter() : MakeOutcomeWriter(format, settings)) {
        writer_->Begin(out_);
    }

    // Raises Cancelled once the interrupt is set, during the request or before it: a report
    // is written whole or not at all, and nothing is written after Ctrl-C.
    int Answer(std::string_view expression) {
        // Also for input that keeps coming: a line that selects nothing writes at once.
        ThrowIfInterrupted();
        const std::optional<Request> request = ParseRequest(expression);
        try {
            if (!request) {
                Complain("tesuro-calc: no calculation for '" + std::string(expression) + "'");
                writer_->Unselected(out_, expression, kExitNoCalculation);
                return kExitNoCalculation;
            }
            const Computed computed =
                Compute(*request, settings_, writer_->chart(), context_.interrupt);
            ThrowIfInterrupted();
            writer_->Answered(out_, expression, computed);
            if (context_.flushEachReport) {
                out_.flush();
            }
            return kExitReport;
        } catch (const Error& e) {
            ThrowIfInterrupted();
            const std::string message = ErrorBoxText(MessageIn(e, settings_.language));
            Complain(message);
            writer_->Failed(out_, expression, *request, {message, ErrorCodeOf(e.kind())},
                            kExitFailed);
            return kExitFailed;
        }
    }

    void ThrowIfInterrupted() const {
        if (context_.interrupt != nullptr) {
            context_.interrupt->ThrowIfCancelled();
        }
    }

  private:
    // The reports before it go out first, so that with both streams on one pipe or file the
    // message stands where it happened.
    void Complain(const std::string& message) {
        out_.flush();
        err_ << message + '\n';
    }

    std::ostream& out_;
    std::ostream& err_;
    ActiveSettings settings_;
    const CommandContext& context_;
    std::unique_ptr<OutcomeWriter> writer_;
};

// Input that could not be read, with the reason (": " and the system's message) if known.
struct ReadError {
    std::string reason;
};

// The next line of input. When it has not arrived yet, what is written so far goes out
// first: a user at a terminal, or a program feeding one expression at a time, gets each
// answer before typing or sending the next, while piped input is answered a buffer at a time.
// A read error raises ReadError: in goes bad, and with badbit in its exceptions() the
// std::system_error InterruptibleInput raised comes through.
bool NextLine(std::istream& in, std::ostream& out, std::string& line) {
    if (in.rdbuf() == nullptr || in.rdbuf()->in_avail() <= 0) {
        out.flush();
    }
    try {
        if (!std::getline(in, line)) {
            return false;
        }
    } catch (const std::ios_base::failure&) {
        throw ReadError{""};  // a stream gone bad with no reason of its own
    } catch (const std::system_error& e) {
        throw ReadError{": " + e.code().message()};
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// `--name VALUE` or `--name=VALUE`.
bool IsValuedOption(std::string_view arg, std::string_view name) {
    return arg.starts_with(name) && (arg.size() == name.size() || arg[name.size()] == '=');
}

// The value of the valued option args[i]: after its "=", else the next argument (i moves on to
// it); nothing when that is missing.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i) {
    const std::string& arg = args[i];
    if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
        return arg.substr(equals + 1);
    }
    if (i + 1 == args.size()) {
        return std::nullopt;
    }
    return args[++i];
}

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, const CommandContext& context) {
    std::vector<std::string> expressions;
    std::optional<std::string> settingsFile;
    OutputFormat format = OutputFormat::Text;
    std::optional<Language> language;
    std::optional<std::string> rules;
    bool curve = false;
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
        } else if (options && IsValuedOption(arg, "--format")) {
            const std::optional<std::string> value = OptionValue(args, i);
            if (!value) {
                err << "tesuro-calc: --format needs a NAME\n" << kUsage;
                return kExitUsage;
            }
            const std::string& name = *value;
            const std::optional<OutputFormat> named = OutputFormatNamed(name);
            if (!named) {
                err << "tesuro-calc: unknown format '" << name << "'\n" << kUsage;
                return kExitUsage;
            }
            format = *named;
        } else if (options && IsValuedOption(arg, "--lang")) {
            const std::optional<std::string> value = OptionValue(args, i);
            if (!value) {
                err << "tesuro-calc: --lang needs en or ja\n" << kUsage;
                return kExitUsage;
            }
            const std::string& name = *value;
            language = LanguageNamed(name);
            if (!language) {
                err << "tesuro-calc: unknown language '" << name << "'\n" << kUsage;
                return kExitUsage;
            }
        } else if (options && IsValuedOption(arg, "--rules")) {
            rules = OptionValue(args, i);
            if (!rules || (*rules != "2014" && *rules != "2003")) {
                err << "tesuro-calc: --rules needs 2014 or 2003\n" << kUsage;
                return kExitUsage;
            }
        } else if (options && arg == "--curve") {
            curve = true;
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
    if (curve && format != OutputFormat::Csv) {
        err << "tesuro-calc: --curve needs --format=csv\n" << kUsage;
        return kExitUsage;
    }
    if (!ExtendedPrecisionActive()) {
        err << "tesuro-calc: the x87 unit is not set to extended precision\n";
        return kExitFailed;
    }

    // As at start-up: the page's edits emptied, then the file loaded and applied. --rules
    // then applies the page again with its rules; without a file, today's are the first
    // start's.
    ActiveSettings settings;
    const bool noFile = !settingsFile && !SettingsFileExists(DefaultSettingsPath());
    try {
        OptionPage page;
        ClearEdits(page);
        if (settingsFile) {
            LoadNamedSettings(std::filesystem::path(*settingsFile), page, settings);
        } else {
            LoadSettings(DefaultSettingsPath(), page, settings);
        }
        if (rules) {
            page = noFile && *rules == "2014" ? TodaysRulesPage(page, kNoCommissionPlan) : page;
            page.TaxRules = *rules;
            ApplySettings(page, settings);
        }
    } catch (const Error& e) {
        // The built-in settings apply, whose language is the desktop's.
        err << ErrorBoxText(MessageIn(e, language.value_or(context.desktop))) << '\n';
        return kExitFailed;
    }
    settings.language = language.value_or(LanguageOf(settings.languageChoice, context.desktop));
    if (noFile && !rules) {
        err << (settings.language == Language::English
                    ? "tesuro-calc: no settings file (" + DefaultSettingsPath().string() +
                          "): computing with the built-in rules until 2002; --rules=2014 "
                          "computes with today's\n"
                    : "tesuro-calc: 設定ファイル " + DefaultSettingsPath().string() +
                          " がないため、組み込みの2002年までの規則で計算します（今日の規則は "
                          "--rules=2014）\n");
    }

    Session session(out, err, settings, format, curve, context);
    int status = kExitReport;
    if (!expressions.empty()) {
        // A report that cannot be written ends the run: the rest would be lost as well.
        for (std::size_t i = 0; i < expressions.size() && out; ++i) {
            status = Worst(status, session.Answer(expressions[i]));
        }
    } else {
        in.exceptions(in.exceptions() | std::ios::badbit);
        try {
            for (std::string line; out && NextLine(in, out, line);) {
                status = Worst(status, session.Answer(line));
            }
        } catch (const ReadError& e) {
            // Not the end of the input: the reports before it stay, the message follows them.
            session.ThrowIfInterrupted();
            out.flush();
            err << "tesuro-calc: cannot read the standard input" + e.reason + '\n';
            return kExitFailed;
        }
    }
    // Ctrl-C while waiting for input ends the input.
    session.ThrowIfInterrupted();
    return status;
}

}  // namespace

int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err, const CommandContext& context) {
    int status;
    try {
        status = Run(args, in, out, err, context);
    } catch (const Cancelled&) {
        status = kExitInterrupted;
    }
    out.flush();
    if (!out) {
        err << "tesuro-calc: cannot write the standard output\n";
        return kExitFailed;
    }
    return status;
}

}  // namespace tesuro
