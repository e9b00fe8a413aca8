// The commands read only the entries that decide their figures. On generated journals (every
// kind of entry, splits and consolidations, five accounts of every kind, 2019-2027, entries
// added out of date order, then edits and removals in the middle of the history) each
// command's output equals the figures worked out from the whole journal, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/journal_command.h"
#include "cli/journal_records.h"
#include "cli/journal_view_records.h"
#include "engine/decimal_rate.h"
#include "journal/account_year.h"
#include "journal/journal.h"
#include "journal/positions.h"
#include "journal/sale_plan.h"
#include "tests/settings/temp_folder.h"

namespace tesuro {
namespace {

constexpr const char* kAccounts[][2] = {{"特定A", "withholding"},
                                        {"特定B", "withholding"},
                                        {"特定なし", "specified"},
                                        {"一般", "general"},
                                        {"NISA", "nisa"}};
constexpr const char* kCodes[] = {"1301", "7203", "8306", "9984"};

struct Run {
    int status = 0;
    std::string out;
    std::string err;
};

Run Command(const std::string& file, std::vector<std::string> args) {
    args.insert(args.begin(), {"--journal", file, "--format=json"});
    std::istringstream in;
    std::ostringstream out, err;
    const int status = RunJournalCommand(args, in, out, err);
    return {status, out.str(), err.str()};
}

std::string Written(const std::vector<JournalRecord>& records) {
    std::ostringstream out;
    WriteRecords(out, JournalFormat::kJson, records);
    return out.str();
}

// Each account's issues as a chain of trades on rising dates, so every sale is of shares held
// and every consolidation leaves whole shares; dividends between. The rows come shuffled, so
// the ids follow no date order.
std::vector<ImportRow> GeneratedRows(std::mt19937_64& random, int perIssue) {
    const auto pick = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    std::vector<ImportRow> rows;
    for (const auto& account : kAccounts) {
        for (const char* code : kCodes) {
            std::int64_t held = 0;
            std::int64_t day = DayNumber(Date{2019, 1, 4}) + pick(0, 60);
            for (int i = 0; i < perIssue && day < DayNumber(Date{2027, 12, 20}); ++i) {
                EntryDraft d;
                d.account = account[0];
                d.accountKind = AccountKindNamed(account[1]);
                d.code = code;
                d.date = CivilDateOfDay(day);
                d.name =
                    pick(0, 3) == 0 ? std::string("銘柄") + code + "-" + std::to_string(i) : "";
                const int roll = pick(0, 19);
                if (roll < 2 && held > 0) {
                    d.kind = EntryKind::kSplit;
                    const bool consolidate = held % 2 == 0 && roll == 0;
                    d.ratioOld = consolidate ? 2 : 1;
                    d.ratioNew = consolidate ? 1 : 2;
                    held = held * d.ratioNew / d.ratioOld;
                } else if (roll < 4) {
                    d.kind = EntryKind::kDividend;
                    d.amount = pick(0, 30000);
                } else if (roll < 11 && held > 0) {
                    d.kind = EntryKind::kSell;
                    d.shares = pick(0, 2) == 0 ? held : pick(1, int(held));
                    held -= d.shares;
                } else {
                    d.kind = EntryKind::kBuy;
                    d.shares = pick(0, 3) == 0 ? pick(1, 99) : 100 * pick(1, 10);
                    held += d.shares;
                }
                if (d.kind == EntryKind::kBuy || d.kind == EntryKind::kSell) {
                    d.price = Money::FromRaw(std::int64_t{pick(500, 60000)} * 1000);
                    if (pick(0, 1) == 0) {
                        d.fee = pick(0, 1500);
                        d.feeTax = *d.fee / 10;
                    }
                    if (pick(0, 9) == 0) {  // a broker's own settlement date, a week on
                        d.settle = CivilDateOfDay(day + 7);
                    }
                }
                rows.push_back(ImportRow{int(rows.size()) + 2, d});
                // Most issues trade every few weeks; some sit for months, so the years differ.
                day += pick(0, 7) == 0 ? pick(60, 400) : pick(1, 40);
            }
        }
    }
    std::shuffle(rows.begin(), rows.end(), random);
    return rows;
}

// The edits a user makes in the middle of the history: a trade's price and shares changed, an
// entry moved to another date, entries removed. One the journal refuses (a sale then beyond
// the shares held) changes nothing.
void EditInTheMiddle(Journal& journal, std::mt19937_64& random, int edits) {
    const std::vector<Account> accounts = journal.Accounts();
    for (int i = 0; i < edits; ++i) {
        const std::vector<Entry> entries = journal.Entries();
        const Entry& e = entries[std::uniform_int_distribution<std::size_t>(
            entries.size() / 4, entries.size() * 3 / 4)(random)];
        const std::string account = AccountNames(accounts).Of(e.account).name;
        try {
            switch (i % 3) {
                case 0:
                    journal.Remove(e.id);
                    break;
                case 1: {
                    EntryDraft d = DraftOf(e, account);
                    d.date = AddDays(e.date, -int(random() % 200));
                    d.settle.reset();
                    journal.Replace(e.id, d);
                    break;
                }
                case 2: {
                    EntryDraft d = DraftOf(e, account);
                    if (e.kind == EntryKind::kBuy || e.kind == EntryKind::kSell) {
                        d.shares =
                            std::max<std::int64_t>(1, e.shares + 50 - std::int64_t(random() % 100));
                        d.price = Money::FromRaw(e.price.raw + 10000);
                    }
                    journal.Replace(e.id, d);
                    break;
                }
            }
        } catch (const Error&) {
        }
    }
}

// The figures of each command worked out from every entry, as the commands did before they
// read only what decides them, beside what the command prints.
void ExpectEachCommandAsFromTheWholeJournal(Journal& journal, const std::string& file,
                                            std::mt19937_64& random) {
    const JournalContents all = journal.Contents();
    const AccountNames names(all.accounts);
    const auto same = [&](const std::vector<std::string>& args, const std::string& expected) {
        const Run run = Command(file, args);
        std::string joined;
        for (const std::string& a : args) {
            joined += a + " ";
        }
        ASSERT_EQ(run.status, 0) << joined << run.err;
        EXPECT_EQ(run.out, expected) << joined;
    };

    std::vector<JournalRecord> records;
    for (const Entry& e : all.entries) {
        records.push_back(EntryRecord(e, names));
    }
    same({"list"}, Written(records));
    for (const std::optional<Date> through :
         {std::optional<Date>(), std::optional<Date>(Date{2021, 6, 30}),
          std::optional<Date>(Date{2024, 1, 4}), std::optional<Date>(Date{2026, 12, 30})}) {
        records.clear();
        // No prices here: each account's total after its positions, then all accounts'.
        PositionsTotal accountTotal;
        PositionsTotal total;
        std::optional<std::int64_t> account;
        for (const Position& p : PositionsOf(all.entries, through)) {
            if (account && *account != p.account) {
                records.push_back(PositionsTotalRecord(names.Of(*account).name, accountTotal));
                total.Add(accountTotal);
                accountTotal = {};
            }
            account = p.account;
            records.push_back(PositionRecord(p, names));
            accountTotal.Add(p, std::nullopt);
        }
        if (account) {
            records.push_back(PositionsTotalRecord(names.Of(*account).name, accountTotal));
            total.Add(accountTotal);
        }
        records.push_back(PositionsTotalRecord("", total));
        same(through ? std::vector<std::string>{"positions", "--date", DateText(*through)}
                     : std::vector<std::string>{"positions"},
             Written(records));
    }
    const std::vector<CostedSale> sales = CostedSales(all.entries);
    records.clear();
    for (const CostedSale& s : sales) {
        records.push_back(SaleRecord(s, names));
    }
    same({"sales"}, Written(records));

    for (int year = 2018; year <= 2028; ++year) {
        const std::string y = std::to_string(year);
        records.clear();
        for (const CostedSale& s : sales) {
            if (s.entry.settle.year == year) {
                records.push_back(SaleRecord(s, names));
            }
        }
        same({"sales", "--year", y}, Written(records));

        records.clear();
        for (const AccountYear& a : AccountYears(all.entries, all.accounts, year)) {
            records.push_back(YearRecord(a));
        }
        same({"year", y}, Written(records));

        for (const std::vector<std::string>& included :
             std::vector<std::vector<std::string>>{{}, {"特定A"}, {"特定A", "特定B"}}) {
            std::vector<std::int64_t> ids;
            std::vector<std::string> args = {"return", y};
            for (const std::string& name : included) {
                ids.push_back(journal.AccountNamed(name)->id);
                args.insert(args.end(), {"--include", name});
            }
            same(args, Written({ReturnRecord(
                           ReturnEstimate(all.entries, all.accounts, year, ids).back())}));
        }

        const Account& account = all.accounts[std::uniform_int_distribution<std::size_t>(
            0, all.accounts.size() - 1)(random)];
        const char* code = kCodes[random() % std::size(kCodes)];
        records.clear();
        for (const Entry& e : all.entries) {
            if (e.settle.year == year && e.account == account.id) {
                records.push_back(EntryRecord(e, names));
            }
        }
        same({"list", "--year", y, "--account", account.name}, Written(records));
        records.clear();
        for (const Entry& e : all.entries) {
            if (e.settle.year == year && e.code == code) {
                records.push_back(EntryRecord(e, names));
            }
        }
        same({"list", "--year", y, "--code", code}, Written(records));

        // A planned sale of what the position holds then, or of one share more (refused the
        // same way): in a random account in June, and in each withholding account at the
        // year's end, where the settlement falls in the next year, and on the day of its
        // year's last sale, which settles after that day and counts all the same.
        std::vector<std::tuple<Account, std::string, Date>> plans = {
            {account, code, Date{year, 6, 14}}};
        for (const Account& a : all.accounts) {
            if (a.kind == AccountKind::kWithholding) {
                plans.emplace_back(a, code, Date{year, 12, 28});
                for (auto e = all.entries.rbegin(); e != all.entries.rend(); ++e) {
                    if (e->account == a.id && e->kind == EntryKind::kSell && e->date.year == year) {
                        for (const Position& p : PositionsOf(all.entries, e->date)) {
                            if (p.account == a.id) {  // an issue held then
                                plans.emplace_back(a, p.code, e->date);
                                break;
                            }
                        }
                        break;
                    }
                }
            }
        }
        for (const auto& [planned, code, date] : plans) {
            std::int64_t held = 0;
            for (const Position& p : PositionsOf(all.entries, date)) {
                if (p.account == planned.id && p.code == code) {
                    held = p.shares;
                }
            }
            const std::int64_t shares = held > 0 && random() % 4 != 0 ? held : held + 1;
            const SalePlanQuery query{planned, code, shares, DecimalRateFromText("5"), date};
            const Run run = Command(file, {"plan", planned.name, code, std::to_string(shares),
                                           "--rate", "5", "--date", DateText(date)});
            try {
                const std::string expected = Written({PlanRecord(PlanSale(all.entries, query))});
                EXPECT_EQ(run.status, 0) << run.err;
                EXPECT_EQ(run.out, expected)
                    << planned.name << " " << code << " " << DateText(date);
            } catch (const Error& e) {
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.err, std::string("tesuro-journal: ") + e.what() + "\n");
            }
        }
    }
}

TEST(JournalNeeds, CommandsReadingWhatDecidesThemEqualTheWholeJournal) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        test_files::TempFolder folder;
        const std::string file = (folder.path() / "journal.db").string();
        Journal journal(file);
        journal.Import(GeneratedRows(random, 10 + int(seed) * 12));
        ExpectEachCommandAsFromTheWholeJournal(journal, file, random);
        EditInTheMiddle(journal, random, 40);
        ExpectEachCommandAsFromTheWholeJournal(journal, file, random);
    }
}

}  // namespace
}  // namespace tesuro
