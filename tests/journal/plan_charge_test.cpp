// A trade the journal books through an account's plan is charged as the calculator charges it
// under today's rules, and a daily plan's day adds up to the day's charge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fee_plan_examples.h"
#include "engine/figures.h"
#include "engine/rules_in_force.h"
#include "journal/import_file.h"
#include "journal/positions.h"
#include "journal/sale_plan.h"
#include "journal/tesuro_csv.h"
#include "tests/journal/journal_support.h"

namespace tesuro::journal_test {
namespace {

using test_files::TempFolder;

// The calculator's figures of the trade under the 2014 rules at the consumption tax of the date.
TradeFigures CalculatorFigures(const std::string& plan, const std::string& date, bool purchase,
                               std::int64_t shares, Money price) {
    // The tax rate of the date is turned into a double as mantissa times ten per step of a
    // positive exponent. With an exponent of zero the mantissa is used as it stands.
    const DecimalRate ctax = ConsumptionTaxRateOn(DateFromText(date));  // 5, 8 or 10 %
    double rate = static_cast<double>(ctax.mantissa);
    for (int e = 0; e < ctax.exponent; ++e) {
        rate *= 10;
    }
    const TradingRules rules{.tax = TaxRules::Of2014, .consumptionTaxRate = rate};
    // No minimum, maximum or flat rate, so the fee comes from the plan's bands alone. The same
    // plan text the account was given is parsed here, so the journal and the calculator read one
    // table.
    const FeeSchedule schedule{
        .MaxFee = kNoBound, .MinFee = kNoBound, .Rate = 0.0, .Bands = FeeTableFromText(plan)};
    return purchase ? PurchaseFigures(rules, schedule, static_cast<Quantity>(shares), price)
                    : SaleFigures(rules, schedule, static_cast<Quantity>(shares), price);
}

// Daily plans are skipped because they charge a day's total, not each trade. They are tested in
// the DailyPlan fixture below.
std::vector<std::string> PlansToCompare() {
    std::vector<std::string> plans;
    for (const FeePlanExample& example : FeePlanExamples()) {
        if (!FeeTableFromText(example.text)->daily) {
            plans.emplace_back(example.text);
        }
    }
    plans.emplace_back("*:0.1%");                                     // a plain rate
    plans.emplace_back("100000:100;200000:200;+100000:95");           // steps, tax on top
    plans.emplace_back("min:100;1000000:0.5%;*:0.3%+1000;max:3000");  // a minimum and a maximum
    return plans;
}

// Every band edge of the plan, one yen either side, and a few amounts between.
std::vector<std::int64_t> AmountsAround(const std::string& plan) {
    // Fixed amounts cover one yen, just under a thousand, a few middle sizes and one far beyond
    // any band.
    std::vector<std::int64_t> amounts{1, 999, 30000, 300000, 123456789};
    for (const Money edge : FeeBandEdges(*FeeTableFromText(plan))) {
        for (const std::int64_t d : {-1, 0, 1}) {
            // The raw edge divided by kRawPerYen gives whole yen. With d, each edge yields three
            // amounts; an edge at 100,000 yen gives 99,999, 100,000 and 100,001. Repeated amounts
            // only repeat a check.
            amounts.push_back(edge.raw / Money::kRawPerYen + d);
        }
    }
    return amounts;
}

// Each plan gets a fresh journal with one withholding account on that plan. The dates straddle the
// consumption tax changes of 2014-04-01 and 2019-10-01, so both old and new rates are compared.
TEST(PlanCharge, TheJournalChargesAsTheCalculatorDoes) {
    const char* const dates[] = {"2014-03-31", "2014-04-01", "2019-09-30", "2019-10-01",
                                 "2026-12-17"};
    for (const std::string& plan : PlansToCompare()) {
        TempFolder folder;
        Journal journal(folder.path() / "journal.db");
        journal.AddAccount("特定", AccountKind::kWithholding, plan);
        for (const char* date : dates) {
            for (const std::int64_t amount : AmountsAround(plan)) {
                // One share at the amount, and shares of 100 at a hundredth where it divides.
                for (const std::int64_t shares : {std::int64_t{1}, std::int64_t{100}}) {
                    // A 100-share trade is made only when the amount divides into a whole-yen
                    // price. For example, 30,000 becomes 100 shares at 300, while 999 is tried
                    // only as one share. An amount below 1, from an edge at 1 yen or under, is
                    // skipped.
                    if (amount % shares != 0 || amount < 1) {
                        continue;
                    }
                    const Money price = Money::FromYen(amount / shares);
                    // The buy comes before the sale, so each sale is covered by the shares just
                    // bought and the journal accepts it.
                    for (const bool buy : {true, false}) {
                        EntryDraft d = Trade("特定", buy ? EntryKind::kBuy : EntryKind::kSell, date,
                                             shares, amount / shares);
                        if (buy) {
                            const Entry e = journal.Add(d);
                            const TradeFigures f =
                                CalculatorFigures(plan, date, true, shares, price);
                            ASSERT_EQ(Money::FromYen(e.fee), f.fee)
                                << plan << " " << date << " " << amount;
                            ASSERT_EQ(Money::FromYen(e.feeTax), f.consumptionTax)
                                << plan << " " << date << " " << amount;
                            // EntryAmount must equal the calculator's total, so the price and
                            // charges add up the same way on both sides.
                            ASSERT_EQ(Money::FromYen(EntryAmount(e)), f.total);
                        } else {
                            const Entry e = journal.Add(d);
                            const TradeFigures f =
                                CalculatorFigures(plan, date, false, shares, price);
                            ASSERT_EQ(Money::FromYen(e.fee), f.fee)
                                << plan << " " << date << " " << amount;
                            ASSERT_EQ(Money::FromYen(e.feeTax), f.consumptionTax);
                            ASSERT_EQ(Money::FromYen(EntryAmount(e)), f.total);
                        }
                    }
                }
            }
        }
    }
}

// The planned sale's figures at the price it finds are the calculator's sale at that price.
TEST(PlanCharge, ThePlannedSaleChargesAsTheCalculatorDoes) {
    for (const std::string& plan : PlansToCompare()) {
        TempFolder folder;
        Journal journal(folder.path() / "journal.db");
        // A general account holding the plan, so the planned sale's charges come from the same
        // plan text the calculator reads.
        journal.AddAccount("一般", AccountKind::kGeneral, plan);
        journal.Add(Trade("一般", EntryKind::kBuy, "2026-06-01", 300, 1000));
        // Two rate targets, one of them negative, and one whole-number target. Each must produce a
        // sale the calculator agrees with.
        for (const auto& target : std::vector<std::variant<DecimalRate, std::int64_t>>{
                 DecimalRateFromText("5"), DecimalRateFromText("-5"), std::int64_t{10000}}) {
            SalePlanQuery query;
            query.account = *journal.AccountNamed("一般");
            query.code = "7203";
            query.shares = 300;
            query.target = target;
            query.date = DateFromText("2026-12-17");
            // A one-yen grid lets the search land on any whole-yen price.
            query.grid = TickGrid::OneYen;
            const PlannedSale sale = PlanSale(journal.Entries(), query);
            // Both the price at the target and the break-even price must be found. Each is then
            // recharged by the calculator at that same price.
            for (const auto& found : {sale.atTarget, sale.breakEven}) {
                ASSERT_TRUE(found) << plan;
                const TradeFigures f =
                    CalculatorFigures(plan, "2026-12-17", false, 300, found->price);
                EXPECT_EQ(Money::FromYen(found->fee), f.fee) << plan;
                EXPECT_EQ(Money::FromYen(found->feeTax), f.consumptionTax) << plan;
                EXPECT_EQ(Money::FromYen(found->proceeds), f.total) << plan;
            }
        }
    }
}

// Two accounts share one daily plan, so the tests can show that a day is counted per account.
class DailyPlan : public ::testing::Test {
  protected:
    void SetUp() override {
        journal_.AddAccount("特定", AccountKind::kWithholding, FeePlanTextOf("daily-2026"));
        journal_.AddAccount("NISA", AccountKind::kNisa, FeePlanTextOf("daily-2026"));
    }
    // Collects one account's entries for one date, in the order Entries returns them.
    std::vector<Entry> DayOf(const std::string& account, const std::string& date) {
        std::vector<Entry> day;
        const std::int64_t id = journal_.AccountNamed(account)->id;
        for (const Entry& e : journal_.Entries()) {
            if (e.account == id && e.date == DateFromText(date)) {
                day.push_back(e);
            }
        }
        return day;
    }
    // The day's charge: the plan on the day's total amount.
    void ExpectDayCharged(const std::string& account, const std::string& date) {
        // Sums every entry of the day, plan-charged or not. It is therefore called only while all
        // of the day's trades are charged by the plan.
        const std::vector<Entry> day = DayOf(account, date);
        std::int64_t total = 0;
        std::int64_t fee = 0;
        std::int64_t tax = 0;
        for (const Entry& e : day) {
            total += TradeValueYen(e.price, e.shares);
            fee += e.fee;
            tax += e.feeTax;
        }
        const TradeCharge charge = PlanChargeOn(*FeeTableFromText(FeePlanTextOf("daily-2026")),
                                                DateFromText(date), Money::FromYen(total));
        EXPECT_EQ(Money::FromYen(fee), charge.fee) << account << " " << date << " " << total;
        EXPECT_EQ(Money::FromYen(tax), charge.consumptionTax) << account << " " << date;
    }

    TempFolder folder_;
    // folder_ is declared first, so it is built before journal_ opens a database inside it.
    Journal journal_{folder_.path() / "journal.db"};
};

TEST_F(DailyPlan, TwoBuysOfADayOweTheDaysCharge) {
    const Entry first = journal_.Add(Trade("特定", EntryKind::kBuy, "2026-12-17", 100, 3000));
    // 300,000 yen alone costs nothing. The second buy raises the day to 600,000 yen, which owes
    // 550 including tax.
    EXPECT_EQ(first.fee + first.feeTax, 0);  // 300,000 yen alone: nothing
    const Entry second =
        journal_.Add(Trade("特定", EntryKind::kBuy, "2026-12-17", 100, 3000, "6758"));
    EXPECT_EQ(second.fee + second.feeTax, 550);
    const std::vector<Entry> day = DayOf("特定", "2026-12-17");
    ASSERT_EQ(day.size(), 2u);
    // Once the day is shared out, the first stored entry of the day carries 500 plus 50 tax.
    EXPECT_EQ(day[0].fee, 500);
    EXPECT_EQ(day[0].feeTax, 50);
    // The cost basis follows the share-out.
    EXPECT_EQ(PositionsOf(journal_.Entries())[0].cost, 300550);
}

TEST_F(DailyPlan, ADayAcrossTheBandsEditedAndRemovedStillAddsUp) {
    // Five trades of one day, buys and sales together, across the plan's bands; another
    // account's trades of the day and a trade given its own fee stay apart.
    const std::int64_t prices[] = {1200, 2345, 4999, 870, 15555};
    std::vector<std::int64_t> ids;
    // Trade i buys 100 × (i + 1) shares under code 1000 + i. The day is checked after each add, so
    // the share-out holds at every size of the day.
    for (std::size_t i = 0; i < std::size(prices); ++i) {
        ids.push_back(journal_
                          .Add(Trade("特定", EntryKind::kBuy, "2026-12-01", 100 * (i + 1),
                                     prices[i], std::to_string(1000 + i)))
                          .id);
        ExpectDayCharged("特定", "2026-12-01");
    }
    journal_.Add(Trade("NISA", EntryKind::kBuy, "2026-12-01", 100, 2000));
    // A trade given its own fee of 7 stays outside the day's plan charge.
    EntryDraft given = Trade("特定", EntryKind::kBuy, "2026-12-01", 10, 100, "9999");
    given.fee = 7;
    journal_.Add(given);
    // Sells 50 of the 100 shares of code 1000 bought above.
    journal_.Add(Trade("特定", EntryKind::kSell, "2026-12-01", 50, 1300, "1000"));
    const std::vector<Entry> before = DayOf("特定", "2026-12-01");
    // Only plan-charged fees count. The NISA trade is in another account and the given-fee trade
    // is uncharged. The day's total is 120,000 + 469,000 + 1,499,700 + 348,000 + 7,777,500 +
    // 65,000 = 10,279,200 yen.
    std::int64_t fee = 0;
    for (const Entry& e : before) {
        fee += e.charged ? e.fee : 0;
    }
    // 10,279,200 yen: 2,200 + 9 steps of 1,100 = 12,100, of which 1,100 tax.
    EXPECT_EQ(fee, 11000);

    // An edit in the middle moves the day's total; the shares follow.
    EntryDraft edit = Trade("特定", EntryKind::kBuy, "2026-12-01", 300, 100, "1002");
    // The code 1002 trade shrinks from 1,499,700 yen to 30,000 yen.
    journal_.Replace(ids[2], edit);
    // Moving a trade to another day re-shares both days.
    EntryDraft moved = Trade("特定", EntryKind::kBuy, "2026-12-02", 200, 2345, "1001");
    // Code 1001 leaves 2026-12-01 for 2026-12-02, so both days must be re-shared.
    journal_.Replace(ids[1], moved);
    journal_.Remove(ids[3]);
    for (const char* date : {"2026-12-01", "2026-12-02"}) {
        std::vector<Entry> day = DayOf("特定", date);
        // The given-fee trade is dropped, since it is not part of the plan's total.
        std::erase_if(day, [](const Entry& e) { return !e.charged; });
        std::int64_t total = 0;
        std::int64_t dayFee = 0;
        for (const Entry& e : day) {
            total += TradeValueYen(e.price, e.shares);
            dayFee += e.fee + e.feeTax;
        }
        const TradeCharge charge = PlanChargeOn(*FeeTableFromText(FeePlanTextOf("daily-2026")),
                                                DateFromText(date), Money::FromYen(total));
        // Only the day's sums are compared, because the split between fee and tax across trades
        // can differ.
        EXPECT_EQ(Money::FromYen(dayFee), charge.fee + charge.consumptionTax) << date;
    }
    for (const Entry& e : DayOf("特定", "2026-12-01")) {
        if (e.code == "9999") {
            // Re-sharing the day leaves the given fee untouched and the trade uncharged.
            EXPECT_EQ(e.fee, 7);
            EXPECT_FALSE(e.charged);
        }
    }
}

// Importing a day's trades shares the day out, and importing the file again adds nothing.
TEST_F(DailyPlan, AnImportSharesItsDaysOut) {
    std::vector<ImportRow> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back({i + 2, Trade("特定", EntryKind::kBuy, "2026-12-03", 100, 4000 + i,
                                     std::to_string(2000 + i))});
    }
    const ImportOutcome outcome = journal_.Import(rows);
    EXPECT_EQ(outcome.added, 3);
    std::int64_t previewed = 0;
    for (const ImportRowOutcome& row : outcome.rows) {
        // The outcome's rows already carry the shared-out charges, adding up to 2,200.
        previewed += row.entry.fee + row.entry.feeTax;
    }
    EXPECT_EQ(previewed, 2200);  // 1,200,300 yen
    ExpectDayCharged("特定", "2026-12-03");
    // Importing the same rows again is recognised as duplicates and adds nothing.
    EXPECT_EQ(journal_.Import(rows).added, 0);
    // Tesuro's own export reads back as the same charged trades.
    EXPECT_EQ(
        ImportFile(journal_, TesuroCsvOf(journal_.Entries(), journal_.Accounts()), std::nullopt)
            .outcome.added,
        0);
}

}  // namespace
}  // namespace tesuro::journal_test
