// A fee table as a whole plan: its minimum, maximum and tax-included charges, the published
// plans, and NISA without commission.
#include <gtest/gtest.h>

#include <string>

#include "engine/decimal_rate.h"
#include "engine/fee_plan_examples.h"
#include "engine/fee_table.h"
#include "engine/figures.h"
#include "engine/number_text.h"
#include "tests/engine/default_schedules.h"

namespace tesuro {
namespace {

using namespace test_schedules;

// Every test starts from these rules: the 2014 tax rules and the given consumption tax, all else
// default. Callers change tax or nisaPaysCommission on the copy they get.
TradingRules Today(double consumptionTax = 10.0) {
    TradingRules rules;
    rules.tax = TaxRules::Of2014;
    rules.consumptionTaxRate = consumptionTax;
    return rules;
}

// A schedule whose MIN, MAX and RATE would change every figure, were they used.
FeeSchedule Plan(std::string_view text) {
    return {.MaxFee = Yen(1), .MinFee = Yen(2000), .Rate = 0.3, .Bands = FeeTableFromText(text)};
}

// Looks up a published plan by its exact name in FeePlanExamples().
std::string_view Example(std::string_view name) {
    for (const FeePlanExample& example : FeePlanExamples()) {
        if (example.name == name) {
            return example.text;
        }
    }
    // An unknown name records a failure but still returns a readable table, so the test runs on
    // and reports the missing name instead of stopping inside value().
    ADD_FAILURE() << "no example " << name;
    return "*:0";
}

// The canonical order puts incl first, then min, then the rows and any step, then max. Items may
// appear in any order and with blanks in the input.
TEST(FeePlan, ReadsItsItemsAnywhereAndWritesThemInOneOrder) {
    struct Case {
        const char* text;
        const char* canonical;
    };
    const Case cases[] = {
        {"incl;1000:55;*:99", "incl;1000:55;*:99"},
        {" 1000:55 ; incl ;*:99", "incl;1000:55;*:99"},
        {"max:500;1000:5%;min : 100", "min:100;1000:5%;max:500"},
        {"1000:0;+1000:1100;max:110000", "1000:0;+1000:1100;max:110000"},
        {"1000:0;+1000:1100;incl", "incl;1000:0;+1000:1100"},  // still a step row
        {"min:-5;*:0", "min:-5;*:0"},
        {"min:300;max:200;*:250", "min:300;*:250;max:200"},  // the maximum applies last
    };
    for (const Case& c : cases) {
        const std::optional<FeeTable> table = FeeTableFromText(c.text);
        ASSERT_TRUE(table) << c.text;
        EXPECT_EQ(FeeTableText(*table), c.canonical) << c.text;
        // Reading the canonical text back must give an equal table, so FeeTableText loses nothing
        // that FeeTableFromText keeps.
        EXPECT_EQ(FeeTableFromText(FeeTableText(*table)), table) << c.text;
    }
    // min, max and incl become fields of the table, not rows, so this text with one band holds one
    // row.
    const FeeTable table = FeeTableFromText("max:500;1000:5%;min:100;incl").value();
    EXPECT_EQ(table.minCharge, Yen(100));
    EXPECT_EQ(table.maxCharge, Yen(500));
    EXPECT_TRUE(table.taxIncluded);
    EXPECT_EQ(table.rows.size(), 1u);
}

TEST(FeePlan, MalformedRepeatedOrMisplacedItemsNameTheirItem) {
    struct Case {
        const char* text;
        std::size_t item;
    };
    // Items are counted from 1 in the text, with incl, min and max among them. In
    // "100:5;+100:5;200:9" the "+100:5" is read as a row because it is not last. Its upper of 100
    // does not exceed the first row's 100, so item 2 is named. "min:5;max:9" has no rows and fails
    // at item 2.
    const Case cases[] = {
        {"incl;incl;*:0", 2},      {"min:1;*:0;min:2", 3}, {"*:0;max:1;max:1", 3},
        {"min:;*:0", 1},           {"max:abc;*:0", 1},     {"incl:1;*:0", 1},
        {"INCL;*:0", 1},           {"minimum:5;*:0", 1},   {"incl", 1},
        {"min:5;max:9", 2},        {"*:0;incl;100:5", 1},  {"+100:5;incl", 1},
        {"100:5;+100:5;200:9", 2},  // "+100" is a row unless last
    };
    for (const Case& c : cases) {
        try {
            FeeTableFromText(c.text);
            ADD_FAILURE() << c.text << " read as a table";
        } catch (const FeeTableError& e) {
            EXPECT_EQ(e.row(), c.item) << c.text;
            // The wording is that of the whole text alone, so the item is reported only through
            // row().
            EXPECT_EQ(std::string(e.what()), std::string(NotAFeeTable(c.text).what()));
        }
    }
}

// The broker's tax-included charges at 10 %, as published.
TEST(FeePlan, TaxIncludedChargesSplitAsPublished) {
    struct Case {
        const char* table;
        std::int64_t amount, fee, tax;
    };
    // Each charge is tax-included at 10 %. For 535, 535 × 100 / 110 = 486.36, so the fee is 487
    // and the tax 48. The minimum of 2750 is tax-included too: 1.21 % of 100,000 is 1,210, which
    // is lifted to 2,750 = 2,500 + 250.
    const Case cases[] = {
        {"incl;*:55", 1, 50, 5},
        {"incl;*:115", 1, 105, 10},
        {"incl;*:535", 1, 487, 48},
        {"incl;*:1070", 1, 973, 97},
        {"incl;*:1.21%", 500000, 5500, 550},
        {"incl;min:2750;*:1.21%", 100000, 2500, 250},
        {"incl;*:0", 300000, 0, 0},
    };
    for (const Case& c : cases) {
        for (const TaxRules tax : {TaxRules::Of2014}) {
            TradingRules rules = Today();
            rules.tax = tax;
            const TradeCharge charge = ChargeOf(rules, Plan(c.table), Yen(c.amount));
            EXPECT_EQ(charge.fee, Yen(c.fee)) << c.table;
            EXPECT_EQ(charge.consumptionTax, Yen(c.tax)) << c.table;
        }
    }
}

// C = 105 at 5 %: 105 × 100 / 105 = 100 exactly, so the fee is 100 and the tax 5. C = -300 at 10
// %: -272.7 rounds up to -272. The checks allow the fee from the exact quotient up to just under
// one yen above it, since a raw unit is a ten-thousandth of a yen.
TEST(FeePlan, TaxIncludedSplitIsExactAtEveryRate) {
    // fee = ceil(C x 100 / (100 + t)): the least fee whose tax-excluded total reaches C.
    for (const char* rate : {"10", "8", "5", "0", "7.5", "12.345"}) {
        const DecimalRate t = DecimalRateFromText(rate);
        for (std::int64_t c = -300; c <= 3000; c += 7) {
            const IncludedCharge split = SplitTaxIncluded(Yen(c), t);
            EXPECT_EQ(split.fee + split.consumptionTax, Yen(c));
            const double exact = static_cast<double>(c) * 100 / (100 + std::stod(rate));
            EXPECT_GE(Raw(split.fee), exact * 10000 - 1e-3) << rate << " " << c;
            EXPECT_LT(Raw(split.fee), (exact + 1) * 10000 - 1e-3) << rate << " " << c;
        }
    }
    // The fee is rounded up to a whole yen even when the charge is a single raw unit.
    EXPECT_EQ(SplitTaxIncluded(Money::FromRaw(1), DecimalRateFromText("10")).fee, Yen(1));
    // A rate of -100 makes the divisor 100 + t zero, and the split raises Error instead.
    EXPECT_THROW(SplitTaxIncluded(Yen(100), DecimalRateFromText("-100")), Error);
}

// Both rule sets are checked: the table's own rows, min and max decide the fee, and the schedule's
// MIN, MAX and RATE do not.
TEST(FeePlan, TheScheduleNeitherClampsNorChargesBesideATable) {
    for (const TaxRules tax : {TaxRules::Of2003, TaxRules::Of2014}) {
        TradingRules rules = Today();
        rules.tax = tax;
        // MIN 2000 and MAX 1 of the schedule are not used: the table's 250 stands.
        EXPECT_EQ(Fee(rules, Plan("500000:250;*:487"), Yen(300000)), Yen(250));
        // The table's minimum of 300 lifts the band's 250.
        EXPECT_EQ(Fee(rules, Plan("min:300;500000:250;*:487"), Yen(300000)), Yen(300));
        EXPECT_EQ(Fee(rules, Plan("500000:250;*:487;max:400"), Yen(900000)), Yen(400));
        // A maximum of 0 is a real cap that brings 487 down to nothing, not the absence of a cap.
        EXPECT_EQ(Fee(rules, Plan("500000:250;*:487;max:0"), Yen(900000)), Yen(0));
    }
    // Under the 2003 rules a tax-included charge is split at 5 %: 105 = 100 + 5.
    const TradeCharge charge = ChargeOf(kRules2003, Plan("incl;*:105"), Yen(1000));
    EXPECT_EQ(charge.fee, Yen(100));
    EXPECT_EQ(charge.consumptionTax, Yen(5));
}

TEST(FeePlan, ThePublishedPlansChargeTheirPublishedFigures) {
    struct Case {
        const char* plan;
        std::int64_t amount, charge;  // tax-included
    };
    // A band's upper belongs to that band: 50,000 still pays 55, while 50,001 pays 99.
    const Case cases[] = {
        {"手数料なし（2026年）", 10000000, 0},
        {"約定ごと・段階制・税込（2026年）", 50000, 55},
        {"約定ごと・段階制・税込（2026年）", 50001, 99},
        {"約定ごと・段階制・税込（2026年）", 300000, 275},
        {"約定ごと・段階制・税込（2026年）", 1000000, 535},
        {"約定ごと・段階制・税込（2026年）", 1500000, 640},
        {"約定ごと・段階制・税込（2026年）", 30000000, 1013},
        {"約定ごと・段階制・税込（2026年）", 30000001, 1070},
        {"1日定額・刻みと上限・税込（2026年）", 500000, 0},
        {"1日定額・刻みと上限・税込（2026年）", 1000000, 1100},
        {"1日定額・刻みと上限・税込（2026年）", 2000000, 2200},
        {"1日定額・刻みと上限・税込（2026年）", 2000001, 3300},
        {"1日定額・刻みと上限・税込（2026年）", 90000000, 99000},
        {"1日定額・刻みと上限・税込（2026年）", 100000000, 110000},
        {"1日定額・刻みと上限・税込（2026年）", 300000000, 110000},
        {"対面・率＋定額・最低あり・税込（2026年）", 100000, 2750},
        {"対面・率＋定額・最低あり・税込（2026年）", 500000, 6050},
        {"対面・率＋定額・最低あり・税込（2026年）", 1000000, 12100},
        {"対面・率＋定額・最低あり・税込（2026年）", 2000000, 21230},
        {"対面・率＋定額・最低あり・税込（2026年）", 50000000, 241890},
        {"対面・率＋定額・最低あり・税込（2026年）", 900000000, 241890},
    };
    for (const Case& c : cases) {
        const TradeCharge charge = ChargeOf(Today(), Plan(Example(c.plan)), Yen(c.amount));
        EXPECT_EQ(charge.fee + charge.consumptionTax, Yen(c.charge)) << c.plan << " " << c.amount;
    }
    // Each text is the table's canonical form, and a table the settings accept.
    for (const FeePlanExample& example : FeePlanExamples()) {
        // Beyond reading as a table, each published text must pass the range checks that
        // ChargeableFeeTableFromText adds.
        const std::optional<FeeTable> table = ChargeableFeeTableFromText(example.text);
        ASSERT_TRUE(table) << example.name;
        EXPECT_EQ(FeeTableText(*table), example.text) << example.name;
    }
}

// The tax-included marker must appear in an example's name exactly when its table has incl.
TEST(FeePlan, AnExampleNamesItselfTaxIncludedExactlyWhenItIs) {
    for (const FeePlanExample& example : FeePlanExamples()) {
        const FeeTable table = FeeTableFromText(example.text).value();
        EXPECT_EQ(example.name.find("税込") != std::string_view::npos, table.taxIncluded)
            << example.name;
    }
}

// The rows without an upper are skipped. At each upper, the fee one yen above (10,000 raw) must
// not fall and must rise by at most a yen.
TEST(FeePlan, TheFaceToFacePlanIsContinuousAtEveryUpper) {
    const FeeTable table =
        FeeTableFromText(Example("対面・率＋定額・最低あり・税込（2026年）")).value();
    for (const FeeRow& row : table.rows) {
        if (row.upper) {
            const Money at = *row.upper;
            const Money above = TableFee2014(table, Money::FromRaw(at.raw + 10000));
            EXPECT_LE(TableFee2014(table, at).raw, above.raw) << MoneyToText(at);
            EXPECT_LE(above.raw - TableFee2014(table, at).raw, Yen(1).raw) << MoneyToText(at);
        }
    }
}

// 3000 -> 3250, 100 shares, at 10 % with the banded plan.
TEST(FeePlan, TheRoundTripOfTheBandedPlan) {
    // A buy of 300,000 and a sale of 325,000 both fall in the band charging 275 tax-included, that
    // is 250 + 25 each way.
    const FeeSchedule banded = Plan(Example("約定ごと・段階制・税込（2026年）"));
    TradingRules rules = Today();
    // The totals follow from that: 300,000 + 275 = 300,275 paid, 325,000 - 275 = 324,725 received,
    // a gain of 24,450.
    const RoundTripFigures f = RoundTrip(rules, banded, 100, Yen(3000), 100, Yen(3250));
    for (const RegimeFigures* r : {&f.declared, &f.withholding}) {
        EXPECT_EQ(r->purchase.fee, Yen(250));
        EXPECT_EQ(r->purchase.consumptionTax, Yen(25));
        EXPECT_EQ(r->sale.fee, Yen(250));
        EXPECT_EQ(r->sale.consumptionTax, Yen(25));
        EXPECT_EQ(r->purchase.total, Yen(300275));
        EXPECT_EQ(r->sale.total, Yen(324725));
        EXPECT_EQ(r->gain, Yen(24450));
    }
    // The declared account pays 3,744 + 1,222 = 4,966, leaving 24,450 - 4,966 = 19,484. The
    // withholding account keeps the whole gain.
    EXPECT_EQ(f.declared.nationalTax, Yen(3744));
    EXPECT_EQ(f.declared.localTax, Yen(1222));
    EXPECT_EQ(f.declared.tax, Yen(4966));
    EXPECT_EQ(f.declared.netGain, Yen(19484));
    EXPECT_EQ(f.withholding.netGain, Yen(24450));

    // Without NISA commission, only the withholding figures drop the fee and its tax, both ways.
    // The declared account's net gain is unchanged.
    rules.nisaPaysCommission = false;
    const RoundTripFigures free = RoundTrip(rules, banded, 100, Yen(3000), 100, Yen(3250));
    EXPECT_EQ(free.declared.netGain, Yen(19484));  // the taxable account still pays
    EXPECT_EQ(free.withholding.purchase.fee, Yen(0));
    EXPECT_EQ(free.withholding.sale.consumptionTax, Yen(0));
    EXPECT_EQ(free.withholding.purchase.total, Yen(300000));
    EXPECT_EQ(free.withholding.sale.total, Yen(325000));
    EXPECT_EQ(free.withholding.gain, Yen(25000));
    EXPECT_EQ(free.withholding.netGain, Yen(25000));
    // NetGain must agree with RoundTrip for each regime under the same rules.
    EXPECT_EQ(NetGain(rules, banded, Regime::Withholding, 100, Yen(3000), Yen(3250)), Yen(25000));
    EXPECT_EQ(NetGain(rules, banded, Regime::Declared, 100, Yen(3000), Yen(3250)), Yen(19484));

    // Under the 2003 rules the choice is kept and not used.
    TradingRules old = kRules2003;
    old.nisaPaysCommission = false;
    // Under the 2003 rules with the unit schedule, the withholding purchase still pays its fee of
    // 2,000 even though nisaPaysCommission is false.
    const RoundTripFigures y2003 = RoundTrip(old, kUnit, 100, Yen(3000), 100, Yen(3250));
    const RoundTripFigures y2003Paid = RoundTrip(kRules2003, kUnit, 100, Yen(3000), 100, Yen(3250));
    EXPECT_EQ(y2003.withholding.netGain, y2003Paid.withholding.netGain);
    EXPECT_EQ(y2003.withholding.purchase.fee, Yen(2000));
}

// Buying and selling at the same price leaves only the two charges, a loss.
TEST(FeePlan, TaxableAccountTaxIsNothingWithoutAGain) {
    const RoundTripFigures f =
        RoundTrip(Today(), Plan("incl;*:1070"), 100, Yen(3000), 100, Yen(3000));
    EXPECT_EQ(f.declared.gain, Yen(-2140));  // 1,070 = 973 + 97 each way
    // A loss gives no negative tax: both taxes stay at zero, so the net gain equals the loss.
    EXPECT_EQ(f.declared.nationalTax, Yen(0));
    EXPECT_EQ(f.declared.localTax, Yen(0));
    EXPECT_EQ(f.declared.netGain, Yen(-2140));
}

}  // namespace
}  // namespace tesuro
