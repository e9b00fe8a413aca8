// The day an issue's ledger first breaks, found by halving the dates, against a plain walk
// through every date on generated issues.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "journal/ledger_fault.h"
#include "journal/positions.h"

namespace tesuro {
namespace {

// The first date through which the ledger fails, trying every date in order.
std::optional<Date> FirstFaultByWalking(const std::vector<Entry>& issue) {
    std::vector<Date> dates;
    for (const Entry& e : issue) {
        dates.push_back(e.date);
    }
    std::sort(dates.begin(), dates.end());
    for (const Date d : dates) {
        try {
            PositionsOf(issue, d);
        } catch (const Error&) {
            return d;
        }
    }
    return std::nullopt;
}

TEST(LedgerFault, HalvingFindsTheDayAPlainWalkFinds) {
    std::mt19937 random(20261218);
    int faults = 0;
    for (int c = 0; c < 3000; ++c) {
        std::vector<Entry> issue;
        const int count = 1 + int(random() % 12);
        for (int i = 0; i < count; ++i) {
            Entry e;
            e.code = "7203";
            e.date = Date{2024, 6, 1 + int(random() % 20)};
            e.settle = e.date;
            const int kind = int(random() % 6);
            e.kind = kind < 3 ? EntryKind::kBuy : kind < 5 ? EntryKind::kSell : EntryKind::kSplit;
            e.shares = 1 + std::int64_t(random() % 5) * 50;
            e.price = Money::FromYen(100 + std::int64_t(random() % 50));
            e.ratioOld = 1 + std::int64_t(random() % 3);
            e.ratioNew = 1 + std::int64_t(random() % 3);
            issue.push_back(e);
        }
        const std::optional<LedgerFault> fast = FirstLedgerFault(issue);
        const std::optional<Date> plain = FirstFaultByWalking(issue);
        ASSERT_EQ(fast.has_value(), plain.has_value()) << c;
        if (fast) {
            ++faults;
            ASSERT_EQ(fast->date, *plain) << c;
        }
    }
    EXPECT_GT(faults, 300);  // the generated issues break often enough to test the search
    EXPECT_LT(faults, 2700);
}

}  // namespace
}  // namespace tesuro
