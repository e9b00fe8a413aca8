#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "cli/outcome_records.h"
#include "cli/record_text.h"
#include "engine/number_text.h"

namespace tesuro {
namespace {

TEST(RecordText, ValidUtf8ReplacesEachIllFormedSubsequence) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string in, out;
    } cases[] = {
        {"500", "500"},
        {"購入単価", "購入単価"},
        {"\xF0\x9F\x92\xB4", "\xF0\x9F\x92\xB4"},  // four bytes
        {"\xFF", r},
        {"a\x80z", "a" + r + "z"},            // a stray continuation byte
        {"\xE3\x81", r},                      // truncated at the end
        {"\xE3\x81z", r + "z"},               // truncated before a character
        {"\xC0\xAF", r + r},                  // overlong: C0 starts nothing
        {"\xE0\x80\xAF", r + r + r},          // overlong three-byte form
        {"\xED\xA0\x80", r + r + r},          // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xF0\x9F\x92", r},                  // one character's valid start
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValidUtf8(c.in), c.out) << c.in;
    }
}

TEST(RecordText, JsonAndCsvEscapes) {
    EXPECT_EQ(JsonString(""), "\"\"");
    EXPECT_EQ(JsonString("a\"b\\c/d"), "\"a\\\"b\\\\c/d\"");
    EXPECT_EQ(JsonString(std::string("\b\f\n\r\t\x01\x1F\x7F\0", 9)),
              "\"\\b\\f\\n\\r\\t\\u0001\\u001f\\u007f\\u0000\"");
    EXPECT_EQ(JsonString("円\xFF"), "\"円\xEF\xBF\xBD\"");

    EXPECT_EQ(CsvCell("502100"), "502100");
    EXPECT_EQ(CsvCell(""), "");
    EXPECT_EQ(CsvCell("a,b"), "\"a,b\"");
    EXPECT_EQ(CsvCell("'a\"b' は"), "\"'a\"\"b' は\"");
    EXPECT_EQ(CsvCell("a\nb"), "\"a\nb\"");
    EXPECT_EQ(CsvCell(" 500"), "\" 500\"");
    EXPECT_EQ(CsvCell("\xFF"), "\xEF\xBF\xBD");
}

// A cell never carries a raw control character but a line break: each becomes U+FFFD.
TEST(RecordText, CsvCellsReplaceControlCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string text, cell;
    } cases[] = {
        {std::string("1000:5.\0x", 9), "1000:5." + r + "x"},
        {std::string("\0", 1), r},
        {"a\tb\x1B[31mc\x7F", "a" + r + "b" + r + "[31mc" + r},
        {"\x01\x1F", r + r},
        {"x\xC2\x80\xC2\x9F\xC2\xA0", "x" + r + r + "\xC2\xA0"},  // C1 controls, then NBSP
        {"a\r\nb", "\"a\r\nb\""},
        {std::string("\0,\0", 3), "\"" + r + "," + r + "\""},
        {"円\xC2", "円" + r},  // a cut sequence, once
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CsvCell(c.text), c.cell) << c.text.size();
    }
}

// The record amounts are MoneyToText's digits, whatever the decimal separator.
TEST(RecordText, DecimalYenIsMoneyToTextWithAPoint) {
    std::mt19937_64 random(14);
    std::vector<std::int64_t> raws{0,
                                   1,
                                   -1,
                                   9999,
                                   10000,
                                   -10000,
                                   12345678,
                                   -5000,
                                   100000,
                                   123450,
                                   -1234500,
                                   std::numeric_limits<std::int64_t>::max(),
                                   std::numeric_limits<std::int64_t>::min()};
    for (int i = 0; i < 2000; ++i) {
        const int shift = static_cast<int>(random() % 63);
        raws.push_back(static_cast<std::int64_t>(random()) >> shift);
    }
    for (const std::int64_t raw : raws) {
        EXPECT_EQ(DecimalYen(raw), MoneyToText(Money::FromRaw(raw))) << raw;
    }
    SetDecimalSeparator(',');
    EXPECT_EQ(MoneyToText(Money::FromRaw(-12345)), "-1,2345");
    EXPECT_EQ(DecimalYen(-12345), "-1.2345");
    EXPECT_EQ(DecimalRate(0.35), "0.35");
    SetDecimalSeparator('.');

    // Targets beyond the Money range.
    const Int128 big = Int128(std::numeric_limits<std::int64_t>::max()) * 100 + 5;
    EXPECT_EQ(DecimalYen(big), "92233720368547758.0705");
    EXPECT_EQ(DecimalYen(-big), "-92233720368547758.0705");
}

// Every CSV row has the header's columns, whatever the kind.
TEST(RecordText, CsvRowsHaveTheHeadersColumns) {
    auto cells = [](const std::string& line) {
        std::size_t n = 1;
        bool quoted = false;
        for (const char c : line) {
            quoted = c == '"' ? !quoted : quoted;
            n += !quoted && c == ',';
        }
        return n;
    };
    for (const TaxRules rules : {TaxRules::Of2003, TaxRules::Of2014}) {
        ActiveSettings settings = DefaultActiveSettings();
        settings.UseMini = settings.UseWithholding = true;
        settings.Rules.tax = rules;
        const std::size_t columns = cells(CsvHeader(settings));
        for (const char* expression :
             {"500/1000", "0/0/600/1000", "500/1000/10", "500/1000/0/5000", "500/0/600/1000"}) {
            const Request request = *ParseRequest(expression);
            EXPECT_EQ(cells(CsvComputed(expression, OutcomeOf(request, settings), settings)),
                      columns)
                << expression;
            EXPECT_EQ(
                cells(CsvFailed(expression, request, {"'a,b' は", "not_a_number"}, 1, settings)),
                columns);
        }
        EXPECT_EQ(cells(CsvUnselected("1/2/3/4/5", 3, settings)), columns);
    }
}

// A rate target no price can reach has its least net gain past the money range: the records
// say null (JSON) or leave the cell empty (CSV) instead of a figure one raw unit out of range.
TEST(RecordText, ATargetGainBeyondTheMoneyRangeHasNoText) {
    const Int128 top = std::numeric_limits<std::int64_t>::max();
    const Int128 bottom = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(TargetGainText(top), "922337203685477.5807");
    EXPECT_EQ(TargetGainText(bottom), "-922337203685477.5808");
    EXPECT_EQ(TargetGainText(top + 1), std::nullopt);
    EXPECT_EQ(TargetGainText(bottom - 1), std::nullopt);
    EXPECT_EQ(TargetGainText(TargetGain::Scaled(-3, 40)), std::nullopt);
    EXPECT_EQ(TargetGainText(TargetGain::Scaled(3, 40)), std::nullopt);
    EXPECT_EQ(TargetGainText(150000), "15");
}

}  // namespace
}  // namespace tesuro
