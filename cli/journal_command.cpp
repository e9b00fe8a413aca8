/*
 * Runs tesuro-journal. The global options --journal, --format, --lang and --help are read first,
 * up to the first word that does not start with "--". The Journal is opened only after that, and
 * the command word picks a Session method. Each method parses its own words with WordsOf, acts on
 * the Journal and writes records in the chosen format. Failures travel as exceptions up to
 * RunJournalCommand. A UsageError prints its message and the usage and returns 2. An Error is
 * written in the language chosen so far, and any other std::exception prints what(); both return
 * 1. NISA allowance warnings gathered by the session go to standard error only after standard
 * output has been flushed.
 */
#include "cli/journal_command.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>

#include "calculator/error_message.h"
#include "calculator/language.h"
#include "cli/journal_records.h"
#include "cli/journal_view_records.h"
#include "engine/decimal_rate.h"
#include "engine/error.h"
#include "engine/fee_plan_examples.h"
#include "engine/number_text.h"
#include "engine/tick_grid.h"
#include "journal/account_year.h"
#include "journal/import_file.h"
#include "journal/journal.h"
#include "journal/journal_path.h"
#include "journal/positions.h"
#include "journal/price_csv.h"
#include "journal/sale_plan.h"
#include "journal/tesuro_csv.h"
#include "journal/year_end_plan.h"

namespace tesuro {
namespace {

// Written to standard output on --help and to standard error after every usage error.
constexpr std::string_view kUsage =
    "usage: tesuro-journal [--journal FILE] [--format=text|json|csv] [--lang=en|ja] COMMAND ...\n"
    "  account add NAME --kind withholding|specified|general|nisa [--plan TABLE]\n"
    "  account plan NAME TABLE [--charge-again]\n"
    "  account list\n"
    "  account rename ACCOUNT NEW-NAME\n"
    "  account merge ACCOUNT INTO-ACCOUNT\n"
    "  account remove ACCOUNT          (an account without entries)\n"
    "  buy|sell ACCOUNT CODE SHARES PRICE --date D [--settle D] [--fee F [--fee-tax T]]\n"
    "           [--name TEXT] [--memo TEXT]\n"
    "  split ACCOUNT CODE OLD:NEW --date D [--memo TEXT]\n"
    "  dividend ACCOUNT CODE AMOUNT --date D [--national N --local L] [--name TEXT]\n"
    "  remove ID\n"
    "  list [--year Y] [--account A] [--code C]\n"
    "  import FILE [--account A | --map 'FILE ACCOUNT=ACCOUNT' ...]  (FILE - reads standard "
    "input)\n"
    "  import --list\n"
    "  import --remove ID\n"
    "  export\n"
    "  positions [--date D]\n"
    "  price set CODE YEN [--date D] | price import FILE | price list\n"
    "  yearend [YEAR] [--date D]\n"
    "  sales [--year Y]\n"
    "  year Y\n"
    "  return Y [--include ACCOUNT ...]\n"
    "  plan ACCOUNT CODE SHARES (--rate R | --amount A) [--date D] [--tick 1|STD|TOPIX500]\n"
    "  The journal is $XDG_DATA_HOME/Tesuro/journal.db (~/.local/share/Tesuro/journal.db)\n"
    "  unless --journal names one. --lang writes the messages in English or Japanese\n"
    "  (Japanese without it).\n";

// kUsageError comes only from a UsageError. Every other failure gives kFailed.
enum Status : int { kDone = 0, kFailed = 1, kUsageError = 2 };

// A mistake on the command line, as distinct from a failure of the journal. RunJournalCommand
// catches it before its generic std::exception handler, which would otherwise take it and skip
// printing the usage.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A command's words after its name: the positional ones and the options with their values.
struct Words {
    std::vector<std::string> positional;
    // Several values under one name keep the order in which they were given, so All returns them
    // in command-line order.
    std::multimap<std::string, std::string> options;

    // The first value given for the name. A flag that was given holds an empty string, so callers
    // test has_value(), not the text.
    std::optional<std::string> Option(const std::string& name) const {
        const auto found = options.find(name);
        if (found == options.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    std::string Required(const std::string& name) const {
        std::optional<std::string> value = Option(name);
        if (!value) {
            throw UsageError("--" + name + " is required");
        }
        return *value;
    }
    std::vector<std::string> All(const std::string& name) const {
        std::vector<std::string> values;
        const auto [from, to] = options.equal_range(name);
        for (auto i = from; i != to; ++i) {
            values.push_back(i->second);
        }
        return values;
    }
};

// Every option of a command takes a value: "--name VALUE" or "--name=VALUE". Only --include
// and --map may be given more than once.
Words WordsOf(const std::vector<std::string>& args, std::size_t from,
              const std::set<std::string>& allowed, std::size_t minPositional,
              std::size_t maxPositional, const std::set<std::string>& flags = {}) {
    Words words;
    bool options = true;
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 2 && arg.starts_with("--")) {
            const std::size_t equals = arg.find('=');
            // For "--fee=500", equals is 5 and substr(2, 3) gives "fee"; the value is then "500".
            // Without '=' the whole rest of the word is the name.
            const std::string name =
                arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            // A flag is recognised only without '='. "--list=x" goes on to the allowed check and
            // fails there unless "list" is also an allowed option.
            if (flags.contains(name) && equals == std::string::npos) {
                words.options.emplace(name, "");  // a flag: given or not
                continue;
            }
            if (!allowed.contains(name)) {
                throw UsageError("unknown option '--" + name + "'");
            }
            if (name != "include" && name != "map" && words.options.contains(name)) {
                throw UsageError("--" + name + " given twice");
            }
            std::string value;
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                throw UsageError("--" + name + " needs a value");
            }
            words.options.emplace(name, value);
        } else {
            words.positional.push_back(arg);
        }
    }
    if (words.positional.size() < minPositional || words.positional.size() > maxPositional) {
        throw UsageError("wrong number of arguments");
    }
    return words;
}

// What a number on the command line is, in both languages.
struct Named {
    std::string_view japanese;
    std::string_view english;
};

// Raises an Error that carries the message in both languages, so RunJournalCommand can write
// whichever one --lang chose.
std::int64_t WholeNumber(Named what, std::string_view text) {
    const std::optional<std::int64_t> value = WholeNumberOf(text);
    if (!value) {
        const std::string quoted = "'" + std::string(text) + "'";
        throw Error(ErrorKind::NotAnInteger,
                    std::string(what.japanese) + " の " + quoted + " は整数ではありません",
                    std::string(what.english) + " " + quoted + " is not a whole number");
    }
    return *value;
}

// Accepts only 1 to 9999. For example, "0" and "10000" both fail, and "2024.5" fails earlier as
// not a whole number.
int YearOf(std::string_view text) {
    const std::int64_t year = WholeNumber({"年", "The year"}, text);
    if (year < 1 || year > 9999) {
        throw Error(ErrorKind::Other,
                    "年 '" + std::string(text) + "' は 1 から 9999 の年ではありません",
                    "The year '" + std::string(text) + "' is not a year from 1 to 9999");
    }
    return static_cast<int>(year);
}

// Today's date in the local time zone, used when a command has no --date.
Date Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// "-" reads all of the given input stream. A file is read in binary mode; a file that does not
// open, a directory, or a read that leaves the stream bad all raise CannotRead. The error_code
// overload of is_directory keeps the check from throwing.
std::string ReadAll(const std::string& file, std::istream& in) {
    if (file == "-") {
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::error_code error;
    std::ifstream stream(file, std::ios::binary);
    if (!stream || std::filesystem::is_directory(file, error)) {
        throw Error(ErrorKind::CannotRead, file + " を読み込めません", "Cannot read " + file);
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        throw Error(ErrorKind::CannotRead, file + " を読み込めません", "Cannot read " + file);
    }
    return text.str();
}

// The first account whose name matches exactly. If none matches, an Error is raised rather than a
// null being returned.
const Account& AccountIn(const std::vector<Account>& accounts, const std::string& name) {
    for (const Account& a : accounts) {
        if (a.name == name) {
            return a;
        }
    }
    throw Error(ErrorKind::Other, "口座 '" + name + "' はありません", "No account '" + name + "'");
}

// Callers pass a record built from a default value. The list keys therefore do not depend on there
// being a first record, and an empty list still has its columns.
std::vector<std::string_view> KeysOf(const JournalRecord& record) {
    std::vector<std::string_view> keys;
    for (const RecordField& f : record.fields()) {
        if (f.kind != RecordField::Kind::kJson) {
            keys.push_back(f.key);
        }
    }
    return keys;
}

// One command against one open journal. Records go to out_ as they are made. Warnings are kept for
// RunJournalCommand's Run to write after the output.
class Session {
  public:
    Session(Journal& journal, JournalFormat format, Language language, std::istream& in,
            std::ostream& out)
        : journal_(journal), format_(format), language_(language), in_(in), out_(out) {}

    // Each branch fixes its command's allowed options and its minimum and maximum positional
    // counts. A word or option not allowed there raises a UsageError before the journal changes.
    void Run(const std::vector<std::string>& args, std::size_t at) {
        const std::string& command = args[at];
        const std::size_t rest = at + 1;
        if (command == "account") {
            Account(args, rest);
        } else if (command == "buy" || command == "sell") {
            Trade(command == "buy" ? EntryKind::kBuy : EntryKind::kSell,
                  WordsOf(args, rest, {"date", "settle", "fee", "fee-tax", "name", "memo"}, 4, 4));
        } else if (command == "split") {
            Split(WordsOf(args, rest, {"date", "memo"}, 3, 3));
        } else if (command == "dividend") {
            Dividend(WordsOf(args, rest, {"date", "national", "local", "name", "memo"}, 3, 3));
        } else if (command == "remove") {
            const Words w = WordsOf(args, rest, {}, 1, 1);
            journal_.Remove(WholeNumber({"ID", "The ID"}, w.positional[0]));
        } else if (command == "list") {
            List(WordsOf(args, rest, {"year", "account", "code"}, 0, 0));
        } else if (command == "import") {
            // import takes 0 or 1 positional words here because --list and --remove take none. The
            // plain import checks for exactly one file below.
            const Words w = WordsOf(args, rest, {"account", "map", "remove"}, 0, 1, {"list"});
            if (w.Option("list")) {
                if (!w.positional.empty() || w.Option("remove") || w.Option("map")) {
                    throw UsageError("import --list takes nothing else");
                }
                std::vector<JournalRecord> records;
                for (const ImportedFile& i : journal_.Imports()) {
                    records.push_back(ImportedRecord(i));
                }
                WriteRecords(out_, format_, records, KeysOf(ImportedRecord({})));
            } else if (const auto id = w.Option("remove")) {
                if (!w.positional.empty() || w.Option("map")) {
                    throw UsageError("import --remove takes an ID alone");
                }
                journal_.RemoveImport(WholeNumber({"ID", "The ID"}, *id));
            } else if (w.positional.size() != 1) {
                throw UsageError("wrong number of arguments");
            } else {
                Import(w);
            }
        } else if (command == "export") {
            // Called only to reject any extra words; export takes none.
            WordsOf(args, rest, {}, 0, 0);
            const JournalContents c = journal_.Contents();
            out_ << TesuroCsvOf(c.entries, c.accounts);
        } else if (command == "price") {
            Price(args, rest);
        } else if (command == "yearend") {
            YearEndCommand(WordsOf(args, rest, {"date"}, 0, 1));
        } else if (command == "positions") {
            Positions(WordsOf(args, rest, {"date"}, 0, 0));
        } else if (command == "sales") {
            Sales(WordsOf(args, rest, {"year"}, 0, 0));
        } else if (command == "year") {
            Year(WordsOf(args, rest, {}, 1, 1));
        } else if (command == "return") {
            // The maximum is simply the argument count, so any number of positional words passes.
            // Return then treats the extra ones as accounts.
            Return(WordsOf(args, rest, {"include"}, 1, args.size()));
        } else if (command == "plan") {
            Plan(WordsOf(args, rest, {"rate", "amount", "date", "tick"}, 3, 3));
        } else {
            throw UsageError("unknown command '" + command + "'");
        }
    }

  private:
    // The sub-command word comes right after "account". A missing word and an unknown one give the
    // same usage message.
    void Account(const std::vector<std::string>& args, std::size_t at) {
        if (at == args.size()) {
            throw UsageError("account needs add, plan, list, rename, merge or remove");
        }
        if (args[at] == "add") {
            const Words w = WordsOf(args, at + 1, {"kind", "plan"}, 1, 1);
            const std::string kindName = w.Required("kind");
            const std::optional<AccountKind> kind = AccountKindNamed(kindName);
            if (!kind) {
                throw UsageError("unknown account kind '" + kindName + "'");
            }
            // With no --plan, FeePlanTextOf receives an empty string.
            const tesuro::Account added = journal_.AddAccount(
                w.positional[0], *kind, FeePlanTextOf(w.Option("plan").value_or("")));
            WriteRecords(out_, format_, {AccountRecord(added)});
        } else if (args[at] == "list") {
            WordsOf(args, at + 1, {}, 0, 0);
            std::vector<JournalRecord> records;
            for (const tesuro::Account& a : journal_.Accounts()) {
                records.push_back(AccountRecord(a));
            }
            WriteRecords(out_, format_, records, KeysOf(AccountRecord({})));
        } else if (args[at] == "plan") {
            // --charge-again is a flag and takes no value.
            const Words w = WordsOf(args, at + 1, {}, 2, 2, {"charge-again"});
            const tesuro::Account changed =
                journal_.SetAccountPlan(w.positional[0], FeePlanTextOf(w.positional[1]),
                                        w.Option("charge-again").has_value());
            WriteRecords(out_, format_, {AccountRecord(changed)});
        } else if (args[at] == "rename") {
            const Words w = WordsOf(args, at + 1, {}, 2, 2);
            WriteRecords(out_, format_,
                         {AccountRecord(journal_.RenameAccount(w.positional[0], w.positional[1]))});
        } else if (args[at] == "merge") {
            const Words w = WordsOf(args, at + 1, {}, 2, 2);
            WriteRecords(out_, format_,
                         {AccountRecord(journal_.MergeAccounts(w.positional[0], w.positional[1]))});
        } else if (args[at] == "remove") {
            const Words w = WordsOf(args, at + 1, {}, 1, 1);
            journal_.RemoveAccount(w.positional[0]);
        } else {
            throw UsageError("account needs add, plan, list, rename, merge or remove");
        }
    }

    // Fills what every entry kind shares: positional 0 is the account and 1 is the code. --date is
    // required, while the name and memo are empty when absent.
    EntryDraft DraftOf(EntryKind kind, const Words& w) {
        EntryDraft d;
        d.kind = kind;
        d.account = w.positional[0];
        d.code = w.positional[1];
        d.date = DateFromText(w.Required("date"));
        d.name = w.Option("name").value_or("");
        d.memo = w.Option("memo").value_or("");
        return d;
    }

    // The accounts are read after the add, so the record and the warnings see the account list as
    // it stands now.
    void Added(const EntryDraft& draft) {
        const Entry entry = journal_.Add(draft);
        const std::vector<tesuro::Account> accounts = journal_.Accounts();
        WriteRecords(out_, format_, {EntryRecord(entry, AccountNames(accounts))});
        WarnNisaExcess({entry}, accounts);
    }

    // "口座 'A' の NISA 成長投資枠を超えた買付: ..." in the language of the messages.
    std::string NisaWarning(const std::string& account, const std::string& excess) const {
        return language_ == Language::English
                   ? "tesuro-journal: a buy over the NISA growth allowance in account '" + account +
                         "': " + excess
                   : "tesuro-journal: 口座 '" + account +
                         "' の NISA 成長投資枠を超えた買付: " + excess;
    }

    // Warns of each NISA buy just added beyond the growth allowance it met.
    void WarnNisaExcess(const std::vector<Entry>& added,
                        const std::vector<tesuro::Account>& accounts) {
        // A set, so a year is read once however many buys settle in it.
        std::set<int> years;  // the settlement years of the NISA buys added
        for (const Entry& e : added) {
            if (e.kind == EntryKind::kBuy &&
                AccountNames(accounts).Of(e.account).kind == AccountKind::kNisa) {
                years.insert(e.settle.year);
            }
        }
        for (const int year : years) {
            for (const AccountYear& y : ReadAccountYears(journal_, accounts, year)) {
                for (const std::string& excess : y.warnings) {
                    // An excess names its buy by trade date and code.
                    for (const Entry& e : added) {
                        // An excess is matched to a buy just added by its account and by the text
                        // "trade date, space, code, space" at its start. Excesses from buys not
                        // added in this run are not repeated. The break gives one warning for each
                        // excess, even when several added buys match it.
                        if (e.account == y.account.id &&
                            excess.starts_with(DateText(e.date) + " " + e.code + " ")) {
                            warnings_.push_back(NisaWarning(y.account.name, excess));
                            break;
                        }
                    }
                }
            }
        }
    }

    // The counts and the rows skipped; a refusal writes a record for each bad row first.
    void Import(const Words& w) {
        // Each --map is split at its last '=', so the file part may contain '='. For example,
        // "a=b.csv=Main" maps "a=b.csv" to "Main". A --map with no '=', or with '=' first or last,
        // is refused. A later --map for the same file replaces the earlier one.
        try {
            std::map<std::string, std::string> accounts;
            for (const std::string& map : w.All("map")) {
                const std::size_t equals = map.rfind('=');
                if (equals == std::string::npos || equals == 0 || equals + 1 == map.size()) {
                    throw UsageError("--map is 'FILE ACCOUNT=ACCOUNT'");
                }
                accounts[map.substr(0, equals)] = map.substr(equals + 1);
            }
            if (w.Option("account") && !accounts.empty()) {
                throw UsageError("--account and --map cannot be given together");
            }
            const ImportReport report =
                ImportFile(journal_, ReadAll(w.positional[0], in_), w.Option("account"), accounts);
            WriteRecords(out_, format_, {ImportRecord(report, language_)});
            std::vector<Entry> added;
            for (const ImportRowOutcome& row : report.outcome.rows) {
                if (row.state == ImportState::kAdd) {
                    added.push_back(row.entry);
                }
            }
            WarnNisaExcess(added, journal_.Accounts());
        } catch (const ImportRefusal& refusal) {
            std::vector<JournalRecord> records;
            for (const FailedRow& failure : refusal.failures()) {
                records.push_back(ImportFailureRecord(failure, language_));
            }
            WriteRecords(out_, format_, records);
            throw;
        }
    }

    // Positional 2 is the share count and 3 is the price. --settle, --fee and --fee-tax are each
    // read only when given; otherwise the draft keeps its defaults.
    void Trade(EntryKind kind, const Words& w) {
        EntryDraft d = DraftOf(kind, w);
        d.shares = WholeNumber({"株数", "The shares"}, w.positional[2]);
        d.price = JournalPriceFromText(w.positional[3]);
        if (const auto settle = w.Option("settle")) {
            d.settle = DateFromText(*settle);
        }
        if (const auto fee = w.Option("fee")) {
            d.fee = WholeNumber({"手数料", "The fee"}, *fee);
        }
        if (const auto tax = w.Option("fee-tax")) {
            d.feeTax = WholeNumber({"消費税", "The consumption tax"}, *tax);
        }
        Added(d);
    }

    // The ratio is split at its first ':'. For example, "1:3" gives ratioOld 1 and ratioNew 3.
    // "1:2:3" fails, because "2:3" is not a whole number.
    void Split(const Words& w) {
        EntryDraft d = DraftOf(EntryKind::kSplit, w);
        const std::string& ratio = w.positional[2];
        const std::size_t colon = ratio.find(':');
        if (colon == std::string::npos) {
            throw UsageError("the ratio is OLD:NEW");
        }
        d.ratioOld = WholeNumber({"比率", "The ratio"}, ratio.substr(0, colon));
        d.ratioNew = WholeNumber({"比率", "The ratio"}, ratio.substr(colon + 1));
        Added(d);
    }

    // The dividend amount is positional 2. The income tax and inhabitant tax are set only when
    // --national or --local is given.
    void Dividend(const Words& w) {
        EntryDraft d = DraftOf(EntryKind::kDividend, w);
        d.amount = WholeNumber({"配当", "The dividend"}, w.positional[2]);
        if (const auto national = w.Option("national")) {
            d.national = WholeNumber({"所得税", "The income tax"}, *national);
        }
        if (const auto local = w.Option("local")) {
            d.local = WholeNumber({"住民税", "The inhabitant tax"}, *local);
        }
        Added(d);
    }

    // Each command reads what decides its figures (journal/entry_needs.h), in one snapshot of
    // the file, and writes its records as they come.
    void List(const Words& w) {
        // The snapshot is kept in a named local so that it lasts until the method returns, across
        // every read below.
        const auto snapshot = journal_.Snapshot();
        const std::vector<tesuro::Account> accounts = journal_.Accounts();
        const AccountNames names(accounts);
        EntrySelection filter;
        if (const auto name = w.Option("account")) {
            // The filter uses the account's id, so an unknown name fails here before any record is
            // written.
            filter.account = AccountIn(accounts, *name).id;
        }
        if (const auto year = w.Option("year")) {
            filter.settleYear = YearOf(*year);
        }
        filter.code = w.Option("code");
        RecordWriter writer(out_, format_);
        // Each entry is written as the journal yields it, so no full list is built in memory.
        journal_.ForEachEntry(filter, [&](const Entry& e) { writer.Write(EntryRecord(e, names)); });
        writer.Finish();
    }

    // Prices are those on --date, or on today when it is absent. A position with no price is still
    // written, with whatever PriceOf gives.
    void Positions(const Words& w) {
        const auto snapshot = journal_.Snapshot();
        const std::vector<tesuro::Account> accounts = journal_.Accounts();
        const AccountNames names(accounts);
        std::optional<Date> through;
        if (const auto date = w.Option("date")) {
            through = DateFromText(*date);
        }
        const std::map<std::string, IssuePrice> prices =
            journal_.PricesOn(through.value_or(Today()));
        RecordWriter writer(out_, format_);
        // Issues come by account: each account's total after its last position.
        std::optional<std::int64_t> account;
        PositionsTotal accountTotal;
        PositionsTotal total;
        // Writes the running account's total and adds it to the grand total, then resets it. The
        // first call has no account yet and writes nothing.
        const auto closeAccount = [&] {
            if (account) {
                writer.Write(PositionsTotalRecord(names.Of(*account).name, accountTotal));
                total.Add(accountTotal);
            }
            accountTotal = {};
        };
        journal_.ForEachIssue(through, [&](const std::vector<Entry>& issue) {
            for (const Position& p : PositionsOf(issue, through)) {
                if (account != p.account) {
                    closeAccount();
                    account = p.account;
                }
                writer.Write(PositionRecord(p, names, PriceOf(p, prices)));
                accountTotal.Add(p, PriceOf(p, prices));
            }
        });
        // Closes the last account; the loop only closes an account when the next one starts.
        closeAccount();
        // The grand total has an empty name and is written even when there are no positions.
        writer.Write(PositionsTotalRecord("", total));
        writer.Finish();
    }

    void Price(const std::vector<std::string>& args, std::size_t at) {
        // A missing sub-command becomes an empty word and ends in the usage error below.
        const std::string sub = at < args.size() ? args[at] : std::string();
        if (sub == "set") {
            const Words w = WordsOf(args, at + 1, {"date"}, 2, 2);
            IssuePrice price;
            price.code = w.positional[0];
            price.price = ExactMoneyFromText(w.positional[1]);
            // The price's date defaults to today.
            price.date = w.Option("date") ? DateFromText(*w.Option("date")) : Today();
            journal_.SetPrice(price);
            WriteRecords(out_, format_, {PriceRecord(price)});
        } else if (sub == "import") {
            const Words w = WordsOf(args, at + 1, {}, 1, 1);
            const std::vector<PriceRow> rows = ReadPriceCsv(ReadAll(w.positional[0], in_));
            journal_.SetPrices(rows);
            // The import writes a single record with the number of rows read, not the prices
            // themselves.
            WriteRecords(out_, format_,
                         {JournalRecord().Integer("prices", std::int64_t(rows.size()))});
        } else if (sub == "list") {
            WordsOf(args, at + 1, {}, 0, 0);
            std::vector<JournalRecord> records;
            for (const IssuePrice& p : journal_.Prices()) {
                records.push_back(PriceRecord(p));
            }
            WriteRecords(out_, format_, records, KeysOf(PriceRecord({})));
        } else {
            throw UsageError("price needs set, import or list");
        }
    }

    void YearEndCommand(const Words& w) {
        // The year defaults to the year of --date, or of today when --date is absent.
        const Date date = w.Option("date") ? DateFromText(*w.Option("date")) : Today();
        const int year = w.positional.empty() ? date.year : YearOf(w.positional[0]);
        const auto snapshot = journal_.Snapshot();
        const std::vector<tesuro::Account> accounts = journal_.Accounts();
        // Uses the prices on the given date and every entry in the journal.
        const YearEnd plan =
            YearEndOf(journal_.Entries(), accounts, journal_.PricesOn(date), year, date);
        std::vector<JournalRecord> records;
        for (const YearEndPosition& p : plan.positions) {
            records.push_back(YearEndPositionRecord(p));
        }
        if (format_ == JournalFormat::kCsv) {
            // A CSV has one header: the positions' rows; the summary is in text and JSON.
            WriteRecords(out_, format_, records, KeysOf(YearEndPositionRecord({})));
            return;
        }
        records.push_back(YearEndSummaryRecord(plan));
        WriteRecords(out_, format_, records);
    }

    void Sales(const Words& w) {
        const auto snapshot = journal_.Snapshot();
        const std::vector<tesuro::Account> accounts = journal_.Accounts();
        const AccountNames names(accounts);
        RecordWriter writer(out_, format_);
        // ForEachIssueSold narrows the issues by the span, and the check on the settlement year
        // below drops sales from other years that CostedSales still returns for those issues.
        if (const auto yearText = w.Option("year")) {
            const int year = YearOf(*yearText);
            const SettledSpan span{Date{year, 1, 1}, Date{year, 12, 31}, {}};
            journal_.ForEachIssueSold(span, [&](const std::vector<Entry>& issue) {
                for (const CostedSale& s : CostedSales(issue)) {
                    if (s.entry.settle.year == year) {
                        writer.Write(SaleRecord(s, names));
                    }
                }
            });
        } else {
            // Without --year, every sale of every issue is written.
            journal_.ForEachIssue(std::nullopt, [&](const std::vector<Entry>& issue) {
                for (const CostedSale& s : CostedSales(issue)) {
                    writer.Write(SaleRecord(s, names));
                }
            });
        }
        writer.Finish();
    }

    void Year(const Words& w) {
        const int year = YearOf(w.positional[0]);
        const auto snapshot = journal_.Snapshot();
        const std::vector<tesuro::Account> accounts = journal_.Accounts();
        std::vector<JournalRecord> records;
        std::vector<std::string> warnings;
        for (const AccountYear& y : ReadAccountYears(journal_, accounts, year)) {
            records.push_back(YearRecord(y));
            for (const std::string& warning : y.warnings) {
                warnings.push_back(NisaWarning(y.account.name, warning));
            }
        }
        WriteRecords(out_, format_, records);
        // Replaces any earlier warnings. This command warns about every excess in the year, not
        // only about new buys.
        warnings_ = warnings;
    }

    // "return 2024 --include A B" gives names {A, B}. The year is the first positional word, and
    // the words after it count only when --include is given. Only withholding accounts can be
    // named. Only the last of the years the estimate returns is written.
    void Return(const Words& w) {
        const int year = YearOf(w.positional[0]);
        const auto snapshot = journal_.Snapshot();
        const std::vector<tesuro::Account> accounts = journal_.Accounts();
        // The accounts after --include, each with its own --include or all after one.
        std::vector<std::string> names = w.All("include");
        if (names.empty() && w.positional.size() > 1) {
            throw UsageError("return takes one year");
        }
        // The positional words after the year are added after the --include values.
        names.insert(names.end(), w.positional.begin() + 1, w.positional.end());
        std::vector<std::int64_t> included;
        for (const std::string& name : names) {
            const tesuro::Account a = AccountIn(accounts, name);
            if (a.kind != AccountKind::kWithholding) {
                throw Error(ErrorKind::Other,
                            "口座 '" + name +
                                "' は源泉徴収ありの特定口座ではありません（特定・一般口座は常に"
                                "含まれます）",
                            "Account '" + name +
                                "' is not a withholding account (specified and general accounts "
                                "are always included)");
            }
            included.push_back(a.id);
        }
        const std::vector<ReturnYear> years =
            ReadReturnEstimate(journal_, accounts, year, included);
        WriteRecords(out_, format_, {ReturnRecord(years.back())});
    }

    // Exactly one of --rate and --amount must be given. The date defaults to today and the tick
    // grid to STD, and any other grid name is a usage error.
    void Plan(const Words& w) {
        const auto snapshot = journal_.Snapshot();
        SalePlanQuery query;
        query.account = AccountIn(journal_.Accounts(), w.positional[0]);
        query.code = w.positional[1];
        query.shares = WholeNumber({"株数", "The shares"}, w.positional[2]);
        const auto rate = w.Option("rate");
        const auto amount = w.Option("amount");
        if (rate.has_value() == amount.has_value()) {
            throw UsageError("plan needs --rate or --amount");
        }
        if (rate) {
            query.target = DecimalRateOf(RateFromText(*rate));
        } else {
            query.target = WholeNumber({"金額", "The amount"}, *amount);
        }
        query.date = w.Option("date") ? DateFromText(*w.Option("date")) : Today();
        const std::string tick = w.Option("tick").value_or("STD");
        if (tick == "1") {
            query.grid = TickGrid::OneYen;
        } else if (tick == "STD") {
            query.grid = TickGrid::Standard;
        } else if (tick == "TOPIX500") {
            query.grid = TickGrid::Topix500;
        } else {
            throw UsageError("unknown tick grid '" + tick + "'");
        }
        WriteRecords(out_, format_, {PlanRecord(ReadPlanSale(journal_, query))});
    }

  public:
    // What the run found worth saying besides its records, for standard error.
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    // Filled by Added, Import and Year. Empty when the command has nothing to warn about.
    std::vector<std::string> warnings_;
    Journal& journal_;
    JournalFormat format_;
    Language language_;
    std::istream& in_;
    std::ostream& out_;
};

// `language` is set as soon as --lang is read, for the messages of what follows.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, Language& language) {
    std::optional<std::string> file;
    JournalFormat format = JournalFormat::kText;
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("--"); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            out << kUsage;
            return kDone;
        } else if (arg == "--journal") {
            if (i + 1 == args.size()) {
                throw UsageError("--journal needs a FILE");
            }
            file = args[++i];
        } else if (arg.starts_with("--journal=")) {
            // "--journal=" is 10 characters long; "--format=" and "--lang=" below are 9 and 7.
            file = arg.substr(10);
        } else if (arg == "--format" || arg.starts_with("--format=")) {
            const bool joined = arg != "--format";
            if (!joined && i + 1 == args.size()) {
                throw UsageError("--format needs a NAME");
            }
            const std::string name = joined ? arg.substr(9) : args[++i];
            if (name == "text") {
                format = JournalFormat::kText;
            } else if (name == "json") {
                format = JournalFormat::kJson;
            } else if (name == "csv") {
                format = JournalFormat::kCsv;
            } else {
                throw UsageError("unknown format '" + name + "'");
            }
        } else if (arg == "--lang" || arg.starts_with("--lang=")) {
            const bool joined = arg != "--lang";
            if (!joined && i + 1 == args.size()) {
                throw UsageError("--lang needs en or ja");
            }
            const std::string name = joined ? arg.substr(7) : args[++i];
            const std::optional<Language> named = LanguageNamed(name);
            if (!named) {
                throw UsageError("unknown language '" + name + "'");
            }
            // Set through the reference at once, so a later usage or journal error is already
            // written in this language.
            language = *named;
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    if (i == args.size()) {
        throw UsageError("no command");
    }
    Journal journal(file ? std::filesystem::path(*file) : DefaultJournalPath());
    Session session(journal, format, language, in, out);
    session.Run(args, i);
    out.flush();
    for (const std::string& warning : session.warnings()) {
        err << warning << '\n';
    }
    return kDone;
}

}  // namespace

// The language starts as Japanese and changes only when --lang is read. A usage error returns 2 at
// once. For the other failures, standard output is flushed first so its records come before the
// message.
int RunJournalCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    int status;
    Language language = Language::Japanese;
    try {
        status = Run(args, in, out, err, language);
    } catch (const UsageError& e) {
        err << "tesuro-journal: " << e.what() << '\n' << kUsage;
        return kUsageError;
    } catch (const Error& e) {
        out.flush();
        err << "tesuro-journal: " << MessageIn(e, language) << '\n';
        status = kFailed;
    } catch (const std::exception& e) {
        out.flush();
        err << "tesuro-journal: " << e.what() << '\n';
        status = kFailed;
    }
    out.flush();
    // A failed write to standard output makes the status kFailed, even when the command itself
    // succeeded.
    if (!out) {
        err << "tesuro-journal: cannot write the standard output\n";
        return kFailed;
    }
    return status;
}

}  // namespace tesuro
