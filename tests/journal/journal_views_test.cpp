// The figures derived from a journal's entries, on the published examples: the NTA's average
// cost, the withholding account's running tax, the NISA allowance and the carry-forward.
#include <gtest/gtest.h>

#include "engine/error.h"
#include "journal/account_year.h"
#include "journal/import_file.h"
#include "journal/positions.h"
#include "journal/sale_plan.h"
#include "journal/year_months.h"
#include "tests/journal/journal_support.h"

namespace tesuro::journal_test {
namespace {

using test_files::TempFolder;

class Views : public ::testing::Test {
  protected:
    void Buy(const std::string& account, const std::string& date, std::int64_t shares,
             std::int64_t price, const std::string& code = "7203") {
        journal_.Add(Trade(account, EntryKind::kBuy, date, shares, price, code));
    }
    void Sell(const std::string& account, const std::string& date, std::int64_t shares,
              std::int64_t price, const std::string& code = "7203") {
        journal_.Add(Trade(account, EntryKind::kSell, date, shares, price, code));
    }

    TempFolder folder_;
    Journal journal_{folder_.path() / "journal.db"};
};

// NTA タックスアンサー No.1466, no fees, in a withholding account.
TEST_F(Views, TaxOfficeAverageCostAndTheRunningTax) {
    journal_.AddAccount("特定", AccountKind::kWithholding, "");
    Buy("特定", "2024-04-01", 5000, 800);
    Buy("特定", "2024-05-01", 2000, 850);
    Sell("特定", "2024-06-03", 3000, 900);
    Buy("特定", "2024-07-01", 5000, 870);
    Sell("特定", "2024-08-01", 6000, 950);

    const std::vector<CostedSale> sales = CostedSales(journal_.Entries());
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0].unitCost, 815);
    EXPECT_EQ(sales[0].cost, 2445000);
    EXPECT_EQ(sales[0].gain, 255000);
    EXPECT_EQ(sales[1].unitCost, 846);
    EXPECT_EQ(sales[1].cost, 5076000);
    EXPECT_EQ(sales[1].gain, 624000);

    const std::vector<Position> positions = PositionsOf(journal_.Entries());
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].shares, 3000);
    EXPECT_EQ(positions[0].cost, 2538000);
    EXPECT_EQ(positions[0].unitCost, 846);
    // Before the second sale: 9,000 shares.
    EXPECT_EQ(PositionsOf(journal_.Entries(), DateFromText("2024-07-31"))[0].shares, 9000);

    const std::vector<AccountYear> years =
        AccountYears(journal_.Entries(), journal_.Accounts(), 2024);
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(years[0].net, 879000);
    ASSERT_EQ(years[0].movements.size(), 2u);
    EXPECT_EQ(DateText(years[0].movements[0].settle), "2024-06-05");
    EXPECT_EQ(years[0].movements[0].national, 39053);  // floor(255,000 x 15.315 %)
    EXPECT_EQ(years[0].movements[0].local, 12750);
    EXPECT_EQ(years[0].movements[1].national, 134618 - 39053);
    EXPECT_EQ(years[0].movements[1].local, 43950 - 12750);
    EXPECT_EQ(years[0].tax.national, 134618);
    EXPECT_EQ(AccountYears(journal_.Entries(), journal_.Accounts(), 2025)[0].net, 0);
}

TEST_F(Views, FeesBelongToTheCostAndThePlanChargesTradesWithoutOne) {
    journal_.AddAccount("一般", AccountKind::kGeneral, "");
    EntryDraft buy = Trade("一般", EntryKind::kBuy, "2024-04-01", 500, 2576);
    buy.fee = 220;
    buy.feeTax = 0;
    journal_.Add(buy);
    Sell("一般", "2024-05-01", 500, 2600);
    const std::vector<CostedSale> sales = CostedSales(journal_.Entries());
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].unitCost, 2577);  // 1,288,220 / 500 rounded up
    EXPECT_EQ(sales[0].cost, 1288500);
}

TEST_F(Views, NisaAllowanceFreesTheBookValueSoldTheNextYear) {
    journal_.AddAccount("NISA", AccountKind::kNisa, "");
    Buy("NISA", "2024-04-01", 200, 12000);  // 2,400,000
    Sell("NISA", "2024-10-01", 100, 13000);
    Buy("NISA", "2024-11-01", 1, 5000);  // beyond the year's allowance: recorded, warned
    AccountYear y2024 = AccountYears(journal_.Entries(), journal_.Accounts(), 2024)[0];
    ASSERT_TRUE(y2024.nisa);
    EXPECT_EQ(y2024.nisa->used, 2405000);
    EXPECT_EQ(y2024.nisa->left, 0);
    EXPECT_EQ(y2024.tax.national, 0);
    EXPECT_EQ(y2024.net, 100000);
    ASSERT_EQ(y2024.warnings.size(), 1u);
    EXPECT_EQ(y2024.warnings[0], "2024-11-01 7203 5000 円");
    const AccountYear y2025 = AccountYears(journal_.Entries(), journal_.Accounts(), 2025)[0];
    EXPECT_EQ(y2025.nisa->used, 0);
    EXPECT_EQ(y2025.nisa->lifetimeUsed, 2405000 - 1200000);
}

TEST_F(Views, ReturnCarriesLossesThreeYearsOldestFirst) {
    // R2 -5,000,000, R3 +4,000,000, R4 none, R5 -2,000,000, R6 +3,000,000: 1,000,000 taxable.
    journal_.AddAccount("一般", AccountKind::kGeneral, "");
    journal_.AddAccount("特定", AccountKind::kWithholding, "");
    Buy("一般", "2020-06-01", 1000, 10000, "1001");
    Sell("一般", "2020-07-01", 1000, 5000, "1001");
    Buy("一般", "2021-06-01", 1000, 1000, "1002");
    Sell("一般", "2021-07-01", 1000, 5000, "1002");
    Buy("一般", "2023-06-01", 1000, 3000, "1003");
    Sell("一般", "2023-07-03", 1000, 1000, "1003");
    Buy("一般", "2024-06-03", 1000, 1000, "1004");
    Sell("一般", "2024-07-01", 1000, 4000, "1004");
    // A withholding account's loss counts only when it is included.
    Buy("特定", "2024-06-03", 100, 5000, "1005");
    Sell("特定", "2024-07-01", 100, 1000, "1005");

    const ReturnYear r6 = ReturnEstimate(journal_.Entries(), journal_.Accounts(), 2024, {}).back();
    EXPECT_EQ(r6.year, 2024);
    EXPECT_EQ(r6.net, 3000000);
    EXPECT_EQ(r6.taxableGains, 1000000);
    EXPECT_EQ(r6.tax.national, 153150);
    EXPECT_EQ(r6.tax.local, 50000);
    const std::int64_t withholding = journal_.AccountNamed("特定")->id;
    EXPECT_EQ(ReturnEstimate(journal_.Entries(), journal_.Accounts(), 2024, {withholding})
                  .back()
                  .taxableGains,
              600000);
}

TEST_F(Views, PlannedSaleTakesTheYearSoFar) {
    journal_.AddAccount("特定", AccountKind::kWithholding, "");
    Buy("特定", "2024-04-01", 100, 1000, "1001");
    Sell("特定", "2024-05-01", 100, 500, "1001");  // a loss of 50,000 this year
    Buy("特定", "2024-04-01", 100, 1000);
    SalePlanQuery query;
    query.account = *journal_.AccountNamed("特定");
    query.code = "7203";
    query.shares = 100;
    query.target = std::int64_t{10000};
    query.date = DateFromText("2024-06-03");
    query.grid = TickGrid::OneYen;
    const PlannedSale plan = PlanSale(journal_.Entries(), query);
    ASSERT_TRUE(plan.atTarget);
    // The gain of 10,000 only takes back part of the year's loss: no tax, 1,100 yen.
    EXPECT_EQ(plan.atTarget->price, Money::FromYen(1100));
    EXPECT_EQ(plan.atTarget->tax.Total(), 0);
    ASSERT_TRUE(plan.breakEven);
    EXPECT_EQ(plan.breakEven->price, Money::FromYen(1000));
}

// The year's sales that count are those settled by the planned sale's own settlement date: a
// loss sold on the plan's trade date settles after it and counts, one sold the next trade day
// does not. The plan read from the journal finds the same as the one from every entry.
TEST_F(Views, PlannedSaleCountsTheSalesSettledByItsOwnSettlement) {
    journal_.AddAccount("特定", AccountKind::kWithholding, "");
    Buy("特定", "2024-04-01", 100, 1000, "1001");
    Sell("特定", "2024-06-03", 100, 500, "1001");  // a loss of 50,000, settled on 5 June
    Buy("特定", "2024-04-01", 100, 1000);
    const struct {
        const char* date;
        std::int64_t price;  // for a gain of 10,000 after the tax the sale causes
    } rows[] = {{"2024-05-31", 1126}, {"2024-06-03", 1100}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.date);
        SalePlanQuery query;
        query.account = *journal_.AccountNamed("特定");
        query.code = "7203";
        query.shares = 100;
        query.target = std::int64_t{10000};
        query.date = DateFromText(row.date);
        query.grid = TickGrid::OneYen;
        const PlannedSale read = ReadPlanSale(journal_, query);
        ASSERT_TRUE(read.atTarget);
        EXPECT_EQ(read.atTarget->price, Money::FromYen(row.price));
        EXPECT_EQ(read.atTarget->price, PlanSale(journal_.Entries(), query).atTarget->price);
    }
}

}  // namespace
}  // namespace tesuro::journal_test

namespace tesuro::journal_test {
namespace {

std::string Refusal(auto action) {
    try {
        action();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

// A change after which an issue's average cost cannot be worked out is refused whole, so that
// every figure derived from the journal can always be made.
// The year by month of settlement: a gain and the loss that undoes it in the withholding account
// (its tax withheld, then refunded), a general account's gain, and a sale of late December that
// settles in January.
TEST_F(Views, TheYearByMonthOfSettlement) {
    journal_.AddAccount("特定", AccountKind::kWithholding, "");
    journal_.AddAccount("一般", AccountKind::kGeneral, "");
    Buy("特定", "2026-01-05", 1000, 1000);
    Sell("特定", "2026-03-02", 500, 1200);  // settles 4 March: +100,000
    Sell("特定", "2026-03-30", 400, 750);   // settles 1 April: -100,000
    Buy("一般", "2026-04-01", 100, 1000);
    Sell("一般", "2026-05-01", 100, 1500);  // +50,000
    Sell("特定", "2026-12-29", 100, 1100);  // settles 4 January: +10,000
    const std::vector<Entry> entries = journal_.Entries();
    const std::vector<Account> accounts = journal_.Accounts();
    const auto months = YearByMonth(entries, AccountYears(entries, accounts, 2026), 2026);
    std::vector<std::int64_t> nets;
    std::vector<std::int64_t> taxes;
    for (const MonthFigures& m : months) {
        nets.push_back(m.net);
        taxes.push_back(m.taxSoFar);
    }
    EXPECT_EQ(nets, std::vector<std::int64_t>({0, 0, 100000, -100000, 50000, 0, 0, 0, 0, 0, 0, 0}));
    // 15.315 % and 5 % of 100,000, given back in April; the general account withholds nothing.
    EXPECT_EQ(taxes, std::vector<std::int64_t>({0, 0, 20315, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    const auto next = YearByMonth(entries, AccountYears(entries, accounts, 2027), 2027);
    EXPECT_EQ(next[0].net, 10000);
    EXPECT_EQ(next[0].taxSoFar, 2031);
    EXPECT_EQ(next[11].taxSoFar, 2031);
}

TEST(LedgerChecks, SalesBeyondHoldingsAndFractionalSplitsAreRefused) {
    TempFolder folder;
    Journal journal(folder.path() / "journal.db");
    journal.AddAccount("特定", AccountKind::kWithholding, "");
    journal.Add(Trade("特定", EntryKind::kBuy, "2024-04-01", 100, 1000));
    EXPECT_NE(Refusal([&] {
                  journal.Add(Trade("特定", EntryKind::kSell, "2024-05-01", 101, 1));
              }).find("口座 '特定' の 7203: "),
              std::string::npos);
    EntryDraft split = Trade("特定", EntryKind::kSplit, "2024-06-03", 0, 0);
    split.ratioOld = 3;
    split.ratioNew = 1;  // 100 shares into 33 1/3
    EXPECT_NE(Refusal([&] { journal.Add(split); }), "");
    const Entry sale = journal.Add(Trade("特定", EntryKind::kSell, "2024-05-01", 100, 1100));
    // Without the buy the sale would sell shares never held.
    EXPECT_NE(Refusal([&] { journal.Remove(sale.id - 1); }), "");
    EXPECT_EQ(journal.Entries().size(), 2u);
    journal.Remove(sale.id);
    EXPECT_EQ(journal.Entries().size(), 1u);

    // In an import the whole file is refused, with the issue named.
    const std::string csv =
        "kind,account,date,code,shares,price\n"
        "buy,特定,2024-07-01,9984,100,8000\n"
        "sell,特定,2024-07-02,9984,200,8100\n";
    const std::string message = Refusal([&] { ImportFile(journal, csv, std::nullopt); });
    EXPECT_NE(message.find("口座 '特定' の 9984"), std::string::npos) << message;
    EXPECT_EQ(journal.Entries().size(), 1u);
}

// An entry changed in place keeps its id and is checked like a new one in the issue it leaves
// and the issue it joins; a refused change leaves the journal byte for byte as it was.
TEST(LedgerChecks, AnEntryChangedInPlace) {
    TempFolder folder;
    Journal journal(folder.path() / "journal.db");
    journal.AddAccount("特定", AccountKind::kWithholding, "");
    journal.AddAccount("一般", AccountKind::kGeneral, "");
    const Entry buy = journal.Add(Trade("特定", EntryKind::kBuy, "2024-04-01", 200, 1000));
    const Entry sale = journal.Add(Trade("特定", EntryKind::kSell, "2024-05-01", 100, 1100));

    // The price and the date change; the settlement date follows the new trade date.
    EntryDraft cheaper = Trade("特定", EntryKind::kBuy, "2024-04-05", 200, 900);
    const Entry changed = journal.Replace(buy.id, cheaper);
    EXPECT_EQ(changed.id, buy.id);
    EXPECT_EQ(DateText(changed.settle), "2024-04-09");
    EXPECT_EQ(journal.Entries(), (std::vector<Entry>{changed, sale}));
    EXPECT_EQ(PositionsOf(journal.Entries()).at(0).cost, 90000);

    const std::vector<Entry> before = journal.Entries();
    struct Case {
        const char* what;
        std::int64_t id;
        EntryDraft draft;
        std::string message;
    };
    const std::vector<Case> refused = {
        {"fewer shares than the sale takes", buy.id,
         Trade("特定", EntryKind::kBuy, "2024-04-05", 50, 900), "口座 '特定' の 7203: "},
        {"the buy moved to another issue", buy.id,
         Trade("特定", EntryKind::kBuy, "2024-04-05", 200, 900, "6758"), "口座 '特定' の 7203: "},
        {"the buy moved to another account", buy.id,
         Trade("一般", EntryKind::kBuy, "2024-04-05", 200, 900), "口座 '特定' の 7203: "},
        {"the sale moved before the buy", sale.id,
         Trade("特定", EntryKind::kSell, "2024-03-01", 100, 1100), "口座 '特定' の 7203: "},
        {"the sale moved to an issue never bought", sale.id,
         Trade("特定", EntryKind::kSell, "2024-05-01", 100, 1100, "6758"), "口座 '特定' の 6758: "},
        {"no such entry", sale.id + 10, Trade("特定", EntryKind::kBuy, "2024-04-05", 1, 1),
         "記録 " + std::to_string(sale.id + 10) + " はありません"},
        {"no such account", buy.id, Trade("NISA", EntryKind::kBuy, "2024-04-05", 1, 1),
         "口座 'NISA' はありません"},
        {"no shares", buy.id, Trade("特定", EntryKind::kBuy, "2024-04-05", 0, 1),
         "株数は 1 以上にしてください"},
    };
    for (const Case& c : refused) {
        const std::string message = Refusal([&] { journal.Replace(c.id, c.draft); });
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << c.what << ": " << message;
        EXPECT_EQ(journal.Entries(), before) << c.what;
    }

    // The sale grows to every share held; the buy's own draft changes nothing.
    journal.Replace(sale.id, Trade("特定", EntryKind::kSell, "2024-05-01", 200, 1100));
    journal.Replace(buy.id, DraftOf(changed, "特定"));
    EXPECT_EQ(journal.Entries().at(0), changed);
    EXPECT_EQ(PositionsOf(journal.Entries()).size(), 0u);
}

}  // namespace
}  // namespace tesuro::journal_test
