#include "main/sample_journal.h"

#include <cstdint>
#include <string>

#include "engine/fee_plan_examples.h"
#include "engine/trading_calendar.h"
#include "journal/journal.h"

namespace tesuro {
namespace {

constexpr const char* kWithholding = "特定口座";
constexpr const char* kNisa = "NISA";

struct SampleEntry {
    const char* account;
    EntryKind kind;
    int month;
    int day;
    const char* code;
    const char* name;
    std::int64_t shares;  // a dividend: none
    std::int64_t yen;     // the price of a trade, a dividend's amount
};

constexpr SampleEntry kEntries[] = {
    {kWithholding, EntryKind::kBuy, 1, 15, "6321", "みなと精機", 200, 2450},
    {kNisa, EntryKind::kBuy, 2, 5, "2914", "やまと食品", 100, 4120},
    {kWithholding, EntryKind::kBuy, 3, 10, "6321", "みなと精機", 100, 2280},
    {kWithholding, EntryKind::kBuy, 5, 20, "8410", "あおば銀行", 500, 1020},
    {kWithholding, EntryKind::kDividend, 6, 24, "6321", "みなと精機", 0, 9000},
    {kWithholding, EntryKind::kSell, 6, 26, "6321", "みなと精機", 150, 2780},
    {kNisa, EntryKind::kBuy, 7, 10, "2914", "やまと食品", 100, 3950},
    {kWithholding, EntryKind::kSell, 9, 1, "8410", "あおば銀行", 300, 960},
    {kNisa, EntryKind::kDividend, 11, 28, "2914", "やまと食品", 0, 19000},
};

// The day itself, or the next day the exchange is open, whatever the year.
Date OpenDay(Date date) {
    return IsBusinessDay(date) ? date : BusinessDayAfter(date, 1);
}

}  // namespace

void MakeSampleJournal(const std::filesystem::path& file, int year) {
    Journal journal(file);
    // The per-trade tiered plan charges the trades; the NISA account pays no fee.
    journal.AddAccount(kWithholding, AccountKind::kWithholding, FeePlanExamples()[1].text);
    journal.AddAccount(kNisa, AccountKind::kNisa, FeePlanExamples()[0].text);
    for (const SampleEntry& e : kEntries) {
        EntryDraft draft;
        draft.account = e.account;
        draft.kind = e.kind;
        draft.date = OpenDay(Date{year, e.month, e.day});
        draft.code = e.code;
        draft.name = e.name;
        if (e.kind == EntryKind::kDividend) {
            draft.amount = e.yen;
        } else {
            draft.shares = e.shares;
            draft.price = Money::FromYen(e.yen);
        }
        journal.Add(draft);
    }
}

}  // namespace tesuro
