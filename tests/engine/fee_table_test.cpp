// Broker fee tables: the text, the charges under both rule sets and the bands.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "engine/decimal_rate.h"
#include "engine/error.h"
#include "engine/fee_table.h"
#include "engine/fees.h"
#include "engine/number_text.h"
#include "tests/engine/default_schedules.h"
#include "tests/engine/rules_2003.h"

namespace tesuro {
namespace {

using namespace test_schedules;

FeeTable Table(std::string_view text) {
    return FeeTableFromText(text).value();
}

// An online broker's plan by trade amount, before tax.
const char* const kBandTable =
    "50000:50;100000:90;200000:105;500000:250;1000000:487;1500000:582;30000000:921;*:973";
// A face-to-face broker's rate plus a fixed sum, continuous at every band edge; the schedule
// takes MIN 2750 with it (applied outside the table).
const char* const kRatePlusFixedTable =
    "1000000:1.21%;2000000:0.913%+2970;10000000:0.737%+6490;50000000:0.40425%+39765;*:241890";
// A daily flat plan: free up to a million, then 1,100 yen per further million; the schedule
// caps it with its MAX (applied outside the table).
const char* const kDailyStepTable = "1000000:0;2000000:2200;+1000000:1100";

Money TaxIncluded(Money fee, const char* percent) {
    return fee + TruncatedPercent(fee, DecimalRateOf(RateFromText(percent)));
}

TEST(FeeTable, BandFeesWithTheConsumptionTaxTruncated) {
    struct Case {
        std::int64_t amount, at10, at8;
    };
    const Case cases[] = {
        {30000, 55, 54},         {50000, 55, 54},       {50001, 99, 97},
        {100000, 99, 97},        {150000, 115, 113},    {400000, 275, 270},
        {800000, 535, 525},      {1000000, 535, 525},   {1200000, 640, 628},
        {10000000, 1013, 994},   {30000000, 1013, 994}, {30000001, 1070, 1050},
        {900000000, 1070, 1050}, {-5, 55, 54},
    };
    const FeeTable table = Table(kBandTable);
    for (const Case& c : cases) {
        for (const Money fee :
             {TableFee2003(table, Yen(c.amount)), TableFee2014(table, Yen(c.amount))}) {
            EXPECT_EQ(TaxIncluded(fee, "10"), Yen(c.at10)) << c.amount;
            EXPECT_EQ(TaxIncluded(fee, "8"), Yen(c.at8)) << c.amount;
        }
    }
}

TEST(FeeTable, RatePlusFixedIsContinuousAtItsEdges) {
    const std::pair<std::int64_t, std::int64_t> edges[] = {
        {1000000, 12100}, {2000000, 21230}, {10000000, 80190}, {50000000, 241890}};
    const FeeTable table = Table(kRatePlusFixedTable);
    for (auto [amount, fee] : edges) {
        for (const std::int64_t a : {amount, amount + 1}) {
            EXPECT_EQ(TableFee2003(table, Yen(a)), Yen(fee)) << a;
            EXPECT_EQ(TableFee2014(table, Yen(a)), Yen(fee)) << a;
        }
    }
    // Below the schedule's minimum of 2750, which the schedule applies.
    EXPECT_EQ(TableFee2014(table, Yen(100000)), Yen(1210));
    // 1.21 % of 123456 is 1493.8176: rounded under the 2003 rules, truncated under 2014.
    EXPECT_EQ(TableFee2003(table, Yen(123456)), Yen(1494));
    EXPECT_EQ(TableFee2014(table, Yen(123456)), Yen(1493));
    // 1.21 % of 50 yen is 0.605: the binary 1.21 lies below it, the decimal one does not.
    EXPECT_EQ(TableFee2003(table, Yen(50)), Yen(1));
    EXPECT_EQ(TableFee2014(table, Yen(50)), Yen(0));
}

TEST(FeeTable, StepRowsAddPerFurtherStep) {
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {500000, 0},     {1000000, 0},    {1000001, 2200}, {2000000, 2200},
        {2000001, 3300}, {3000000, 3300}, {3000001, 4400}, {100000000, 110000},
    };
    const FeeTable daily = Table(kDailyStepTable);
    for (auto [amount, fee] : cases) {
        EXPECT_EQ(TableFee2003(daily, Yen(amount)), Yen(fee)) << amount;
        EXPECT_EQ(TableFee2014(daily, Yen(amount)), Yen(fee)) << amount;
    }
    // The step adds to the last row's charge taken at its upper: 0.1 % of a million.
    const FeeTable rated = Table("1000000:0.1%;+500000:100");
    EXPECT_EQ(TableFee2014(rated, Yen(1000000)), Yen(1000));
    EXPECT_EQ(TableFee2014(rated, Money::FromRaw(Yen(1000000).raw + 1)), Yen(1100));
    EXPECT_EQ(TableFee2014(rated, Yen(2000001)), Yen(1300));
    // A raw unit above the upper is part of a step.
    EXPECT_EQ(TableFee2014(Table("0:0;+0.0001:1"), Yen(3)), Yen(30000));
}

TEST(FeeTable, ChargesBeyondTheMoneyRangeRaise) {
    const Money top = Money::FromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(TableFee2003(Table("*:1000%"), top), Error);
    EXPECT_THROW(TableFee2014(Table("*:1000%"), top), Error);
    EXPECT_THROW(TableFee2014(Table("0:0;+0.0001:1000000"), top), Error);
    EXPECT_THROW(TableFee2014(Table("*:1%+922337203685477"), Yen(1000)), Error);
    EXPECT_EQ(TableFee2014(Table("0:0;+922337203685477:1"), top), Yen(2));  // just past one step
}

TEST(FeeTable, RatesAgreeWithTheScheduleRateFeeUnder2003Rules) {
    std::mt19937_64 rng(20240605);
    for (const double rate : {0.3, 0.5, 0.1, 0.7, 1.21, 0.913, 12.5}) {
        const FeeTable table = Table("*:" + RateToText(rate) + "%");
        const FeeSchedule schedule{kNoBound, kNoBound, rate};
        for (int n = 0; n < 2000; ++n) {
            const Money amount =
                Money::FromRaw(static_cast<std::int64_t>(rng() >> 12) - (std::int64_t{1} << 51));
            ASSERT_EQ(TableFee2003(table, amount), Fee(schedule, amount)) << amount.raw;
            ASSERT_EQ(TableFee2014(table, amount), TruncatedPercent(amount, DecimalRateOf(rate)));
        }
    }
}

TEST(FeeTable, TextsThatAreNoTable) {
    for (const char* bad : {";",
                            "100",
                            "100:",
                            ":5",
                            "100:5;",
                            ";100:5",
                            "100:5;;*:6",
                            "200:5;100:6",
                            "100:5;100:6",
                            "*:5;100:6",
                            "100:5;*:6;*:7",
                            "+100:5",
                            "100:5;+0:5",
                            "100:5;+-5:5",
                            "100:5;*:6;+100:5",
                            "100:5;+100:5;*:6",
                            "100:5%%",
                            "100:5%-3",
                            "100:5%+",
                            "100:5%+3%",
                            "100:1E400%",
                            "100:abc",
                            "1,000:5",
                            "100:5\t",
                            "\t100:5",
                            "\xef\xbc\x91\xef\xbc\x90\xef\xbc\x90:5",
                            "100:5:6",
                            "1E30:5",
                            "100:+",
                            "*",
                            " x ",
                            "100:5;+:5",
                            "100:5;+100",
                            "100;*:5",
                            "100:5 6",
                            "1 00:5"}) {
        try {
            FeeTableFromText(bad);
            ADD_FAILURE() << bad;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), "'" + std::string(bad) + "' は手数料表ではありません");
        }
    }
}

TEST(FeeTable, TextsReadToTheirCanonicalForm) {
    const std::pair<const char*, const char*> cases[] = {
        {" 50000 : 50 ; * : 90 ", "50000:50;*:90"},
        {"+5000:50;*:90", "5000:50;*:90"},  // a sign on a row that is not last
        {"100:1.21 %", "100:1.21%"},
        {"100 : 0.5 % + 10", "100:0.5%+10"},
        {"100:0.5%+-10", "100:0.5%+-10"},
        {"100:0.5%+0", "100:0.5%+0"},
        {"1000:0 ; + 500 : 100", "1000:0;+500:100"},
        {"1000:0;++500:100", "1000:0;+500:100"},
        {"-100:5;0:6", "-100:5;0:6"},
        {"1E6:1e0%", "1000000:1%"},
        {"0.00015:1.23456789012345678%", "0.0002:1.23456789012346%"},
        {"*:0", "*:0"},
        {"100:5", "100:5"},
    };
    for (const auto& [text, canonical] : cases) {
        EXPECT_EQ(FeeTableText(Table(text)), canonical) << text;
    }
    EXPECT_FALSE(FeeTableFromText(""));
    EXPECT_FALSE(FeeTableFromText("    "));
    EXPECT_EQ(Table("100:5;200:1%+3;*:0.5%").rows.size(), 3u);
    EXPECT_EQ(Table("100:5;+100:3").step, (FeeStep{Yen(100), Yen(3)}));
}

// A random table, written with random blanks.
std::string RandomTableText(std::mt19937_64& rng) {
    auto blanks = [&] { return std::string(rng() % 3 == 0 ? rng() % 3 : 0, ' '); };
    auto money = [&](std::int64_t raw) {
        return blanks() + MoneyToText(Money::FromRaw(raw)) + blanks();
    };
    auto rate = [&] {
        // Up to fifteen significant digits, any position of the point.
        std::string digits = std::to_string(rng() % 1000000000000000ULL);
        const int exponent = static_cast<int>(rng() % 40) - 20;
        return blanks() + (rng() % 5 == 0 ? "-" : "") + digits + "E" + std::to_string(exponent) +
               blanks();
    };
    std::string text;
    std::int64_t upper = static_cast<std::int64_t>(rng() >> 2) - (std::int64_t{1} << 61);
    const int rows = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < rows; ++i) {
        const bool last = i + 1 == rows;
        text += i == 0 ? "" : ";";
        if (last && rng() % 3 == 0) {
            text += blanks() + "*" + blanks();
        } else {
            text += money(upper);
            upper += 1 + static_cast<std::int64_t>(rng() %
                                                   (rng() % 2 ? 100000 : (std::int64_t{1} << 55)));
        }
        text += ":";
        const std::int64_t fixed = static_cast<std::int64_t>(rng() % 100000000000) - 1000;
        switch (rng() % 3) {
            case 0:
                text += money(fixed);
                break;
            case 1:
                text += rate() + "%" + blanks();
                break;
            default:
                text += rate() + "%" + blanks() + "+" + money(fixed);
        }
    }
    if (text.find('*') == std::string::npos && rng() % 2 == 0) {
        text += ";" + blanks() + "+" + money(1 + static_cast<std::int64_t>(rng() % 100000000000)) +
                ":" + money(static_cast<std::int64_t>(rng() % 100000000));
    }
    return text;
}

TEST(FeeTable, CanonicalTextReadsBackToTheSameTable) {
    std::mt19937_64 rng(20240606);
    for (const char separator : {'.', ','}) {
        SetDecimalSeparator(separator);
        for (int n = 0; n < 5000; ++n) {
            std::string text = RandomTableText(rng);
            for (char& c : text) {
                c = c == '.' ? separator : c;
            }
            const FeeTable table = Table(text);
            const std::string canonical = FeeTableText(table);
            ASSERT_EQ(Table(canonical), table) << text << "\n" << canonical;
            ASSERT_EQ(FeeTableText(Table(canonical)), canonical);
        }
    }
    SetDecimalSeparator('.');
}

TEST(FeeTable, BandsSplitTheAmountsWhereTheFormulaChanges) {
    const FeeTable table = Table(kRatePlusFixedTable);
    EXPECT_EQ(FeeBandEdges(table),
              (std::vector<Money>{Yen(1000000), Yen(2000000), Yen(10000000), Yen(50000000)}));
    const FeeBand first = FeeBandAt(table, Yen(-7));
    EXPECT_FALSE(first.low);
    EXPECT_EQ(first.high, Yen(1000000));
    EXPECT_EQ(first.form, ChargeForm::Rate);
    const FeeBand second = FeeBandAt(table, Money::FromRaw(Yen(1000000).raw + 1));
    EXPECT_EQ(second.low, Yen(1000000));
    EXPECT_EQ(second.high, Yen(2000000));
    EXPECT_EQ(second.form, ChargeForm::RateAndFixed);
    EXPECT_EQ(second.row, 1u);
    const FeeBand top = FeeBandAt(table, Yen(60000000));
    EXPECT_EQ(top.low, Yen(50000000));
    EXPECT_FALSE(top.high);
    EXPECT_EQ(top.form, ChargeForm::Fixed);

    // Without a step the last row's formula runs on past its upper: no edge there.
    const FeeTable open = Table("100:5;200:1%");
    EXPECT_EQ(FeeBandEdges(open), std::vector<Money>{Yen(100)});
    EXPECT_FALSE(FeeBandAt(open, Yen(150)).high);
    EXPECT_EQ(FeeBandAt(open, Yen(150)).row, FeeBandAt(open, Yen(5000)).row);

    const FeeTable daily = Table(kDailyStepTable);
    EXPECT_EQ(FeeBandEdges(daily), (std::vector<Money>{Yen(1000000), Yen(2000000)}));
    const FeeBand step = FeeBandAt(daily, Yen(3500000));
    EXPECT_EQ(step.low, Yen(3000000));
    EXPECT_EQ(step.high, Yen(4000000));
    EXPECT_EQ(step.steps, 2);
    EXPECT_EQ(step.row, 1u);
    EXPECT_EQ(FeeBandAt(daily, Yen(3000000)).steps, 1);
    const Money topMoney = Money::FromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(FeeBandAt(daily, topMoney).high);
    const FeeTable fine = Table("-922337203685477.5808:0;+0.0001:0");
    EXPECT_EQ(FeeBandAt(fine, topMoney).steps, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TableFee2014(fine, topMoney), Money{});
}

TEST(FeeTable, EveryBandChargesOneFormula) {
    // Within a band the charge never falls for rates >= 0, and the step bands are constant.
    std::mt19937_64 rng(20240607);
    for (const char* text : {kBandTable, kRatePlusFixedTable, kDailyStepTable}) {
        const FeeTable table = Table(text);
        for (int n = 0; n < 3000; ++n) {
            const Money a = Money::FromRaw(static_cast<std::int64_t>(rng() % 1000000000000000));
            const FeeBand band = FeeBandAt(table, a);
            const Money b = band.high ? *band.high : Money::FromRaw(a.raw + 1000000);
            ASSERT_EQ(FeeBandAt(table, b).row, band.row);
            ASSERT_LE(TableFee2014(table, a), TableFee2014(table, b));
            ASSERT_LE(TableFee2003(table, a), TableFee2003(table, b));
            if (band.steps > 0 || band.form == ChargeForm::Fixed) {
                ASSERT_EQ(TableFee2014(table, a), TableFee2014(table, b)) << text;
            }
        }
    }
}

// A table a schedule may use charges every amount a yen figure: the row out of limits is named.
TEST(FeeTable, ASchedulesTableKeepsItsRatesAndChargesInRange) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"*:100%", 0},
        {"1000000:0%;*:0.5%+-1000", 0},
        {"50000:55;+100000:99", 0},
        {"50000:55;+100000:922337203", 2},
        {"*:100.0001%", 1},
        {"1000:-0.1%;*:5", 1},
        {"1000:5;*:1E300%", 2},
        {"1000:5;+1:1E14", 2},
        // A step's charge at the top of the Money range, the last yen's fraction included.
        {"1:1;+0.001:0.001", 2},
        {"0:0;+1:1", 2},
        {"0:0;+1:0.9999", 0},
        {"*:1%+922337203685477", 1},
        {"100:5;50:4", 2},  // a grammar fault keeps its row too
        // Every message counts the items of the text, "incl", "min" and "max" among them.
        {"incl;min:1;*:101%", 3},
        {"incl;min:1;100:5;50:4", 4},
        {"max:10;1000:5;+1:1E14", 3},
        {"incl;max:10;1000:5;*:1E300%", 4},
        {"1000:-0.1%;min:-1;*:5", 1},  // the first of two, in the order of the text
        // The plan's bounds: -1 is no "none" in a table, and the least charge falls on every
        // trade, so it must leave a trade of its own size a figure.
        {"max:-1;*:100", 1},
        {"*:100;max:-1", 2},
        {"min:-1;*:100", 1},
        {"incl;min:922337203685477;*:1", 2},
        {"min:307445734561825;*:1", 0},
        {"min:307445734561826;*:1", 1},
        {"min:0;max:0;*:1", 0},
        // A charge finer than the ten-thousandth of a yen is no charge, not a rounded one.
        {"min:0.00001;*:0", 1},
        {"*:0;max:1E-5", 2},
        {"100:0.00005;*:1", 1},
        {"100:1%+0.00001;*:1", 1},
        {"100:1;+100:0.00001", 2},
        {"min:0.00010;*:1E-4;max:0.00001E1", 0},
    };
    for (const auto& [text, row] : cases) {
        SCOPED_TRACE(text);
        if (row == 0) {
            EXPECT_TRUE(ChargeableFeeTableFromText(text));
            continue;
        }
        try {
            ChargeableFeeTableFromText(text);
            ADD_FAILURE() << "accepted";
        } catch (const FeeTableError& e) {
            EXPECT_EQ(e.row(), row);
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' は手数料表ではありません");
        }
    }
}

// A table built row by row (as the table editor builds one) is checked as the text reader
// checks a text: each problem by its kind and row, in the order of the rows.
TEST(FeeTable, ProblemsOfABuiltTableByKindAndRow) {
    using Kind = FeeTableProblemKind;
    struct Case {
        const char* text;
        void (*change)(FeeTable&);
        std::vector<FeeTableProblem> problems;
    };
    const Case cases[] = {
        {"100:5;200:6;*:7", [](FeeTable&) {}, {}},
        {"100:5;200:6;*:7",
         [](FeeTable& t) { t.rows[1].upper.reset(); },
         {{Kind::UnboundedBeforeLast, 1}}},
        {"100:5;200:6;*:7",
         [](FeeTable& t) { t.rows[1].upper = Yen(100); },
         {{Kind::UpperNotAbovePrevious, 1}}},
        {"100:5;+100:1",
         [](FeeTable& t) { t.rows[0].upper.reset(); },
         {{Kind::StepAfterUnboundedRow, 0}}},
        {"100:5;+100:1",
         [](FeeTable& t) { t.step->size = Yen(0); },
         {{Kind::StepSizeNotPositive, 1}}},
        {"100:5;+100:1", [](FeeTable& t) { t.rows.clear(); }, {{Kind::StepWithoutRows, 0}}},
        {"*:5", [](FeeTable& t) { t.rows.clear(); }, {{Kind::NoRows, 0}}},
        // Every row's problems in turn, its grammar before its range.
        {"100:5%;200:6;*:7",
         [](FeeTable& t) {
             t.rows[0].rate = 150;
             t.rows[2].upper = Yen(50);
         },
         {{Kind::RateOutOfRange, 0}, {Kind::UpperNotAbovePrevious, 2}}},
        {"100:5;*:1%+922337203685477", [](FeeTable&) {}, {{Kind::ChargeOutOfRange, 1}}},
        {"1000:5;+1:1E14", [](FeeTable&) {}, {{Kind::ChargeOutOfRange, 1}}},
        // The bounds after the rows and the step.
        {"min:5;*:1%;max:9",
         [](FeeTable& t) {
             t.minCharge = Yen(-1);
             t.maxCharge = Yen(-1);
             t.rows[0].rate = -1;
         },
         {{Kind::RateOutOfRange, 0},
          {Kind::MinChargeOutOfRange, 0},
          {Kind::MaxChargeOutOfRange, 0}}},
        {"min:5;*:1%",
         [](FeeTable& t) { t.minCharge = Yen(922337203685477); },
         {{Kind::MinChargeOutOfRange, 0}}},
        // The step's range waits for the rows' grammar.
        {"1000:5;2000:5;+1:1E14",
         [](FeeTable& t) { t.rows[1].upper = Yen(1000); },
         {{Kind::UpperNotAbovePrevious, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FeeTable table = FeeTableFromText(c.text).value_or(FeeTable{});
        c.change(table);
        EXPECT_EQ(FeeTableProblems(table), c.problems);
    }
}

// A built table's problem stands at the item its canonical text holds it at: reading that text
// back names the same item (the text reader counts the items by their places in the text).
TEST(FeeTable, ABuiltTablesProblemIsNamedByItsItemInTheCanonicalText) {
    std::mt19937_64 rng(20261218);
    int named = 0;
    for (int n = 0; n < 5000; ++n) {
        FeeTable table = Table(RandomTableText(rng));
        table.taxIncluded = rng() % 2 == 0;
        if (rng() % 2 == 0) {
            table.minCharge = Money::FromRaw(static_cast<std::int64_t>(rng() % 2000000) - 10000);
        }
        if (rng() % 2 == 0) {
            table.maxCharge = Money::FromRaw(static_cast<std::int64_t>(rng() % 2000000) - 10000);
        }
        if (rng() % 4 == 0) {
            table.rows[rng() % table.rows.size()].rate = 200;  // out of range, still read
        }
        const std::vector<FeeTableProblem> problems = FeeTableProblems(table);
        const std::string text = FeeTableText(table);
        try {
            ChargeableFeeTableFromText(text);
            ASSERT_TRUE(problems.empty()) << text;
        } catch (const FeeTableError& e) {
            ASSERT_FALSE(problems.empty()) << text;
            std::size_t first = FeeTableItem(table, problems.front());
            for (const FeeTableProblem& p : problems) {
                first = std::min(first, FeeTableItem(table, p));
            }
            ASSERT_EQ(e.row(), first) << text;
            ++named;
        }
    }
    EXPECT_GT(named, 500);
    // By hand: incl, min, the two rows, the step, max.
    const FeeTable plan = Table("incl;min:5;100:1;200:2;+100:1;max:9");
    using Kind = FeeTableProblemKind;
    EXPECT_EQ(FeeTableItem(plan, {Kind::MinChargeOutOfRange, 0}), 2u);
    EXPECT_EQ(FeeTableItem(plan, {Kind::RateOutOfRange, 1}), 4u);
    EXPECT_EQ(FeeTableItem(plan, {Kind::ChargeOutOfRange, 2}), 5u);
    EXPECT_EQ(FeeTableItem(plan, {Kind::MaxChargeOutOfRange, 0}), 6u);
}

TEST(FeeTable, MessagesQuoteTheStartAndEndOfALongTextAndShowNul) {
    EXPECT_EQ(QuotedText(std::string("5\0x", 3)), "5\\0x");
    const std::string kanji = "円";  // three bytes: a cut never splits it
    std::string longText;
    for (int i = 0; i < 300; ++i) {
        longText += i % 2 ? kanji : "1";
    }
    const std::string quoted = QuotedText(longText);
    std::string start, end;
    for (int i = 0; i < 100; ++i) {
        start += i % 2 ? kanji : "1";
        end += (200 + i) % 2 ? kanji : "1";
    }
    EXPECT_EQ(quoted, start + "…" + end);
    EXPECT_EQ(QuotedText(std::string(200, '9')), std::string(200, '9'));
    EXPECT_EQ(
        NotAFeeTable(std::string(10'000'000, ';')).what(),
        "'" + std::string(100, ';') + "…" + std::string(100, ';') + "' は手数料表ではありません");
}

}  // namespace
}  // namespace tesuro
