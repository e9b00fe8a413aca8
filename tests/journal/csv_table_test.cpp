/*
 * Tests the CSV reader and writer, the CP932 conversions and the inert-cell helpers. Records split
 * on commas and on any line break outside quotes, and each record carries the line it starts on.
 * CP932 bytes decode to UTF-8 and encode back. Every short text must round-trip through the
 * inert-cell helpers without ever starting with a formula character.
 */
#include "journal/csv_table.h"

#include <gtest/gtest.h>

#include "engine/error.h"
#include "engine/spreadsheet_cell.h"

namespace tesuro {
namespace {

TEST(CsvTable, QuotesLineBreaksAndTheLineEachRecordStartsOn) {
    const std::vector<CsvRecord> records =
        ReadCsv("a,b\r\n\r\n\"x,1\",\"say \"\"hi\"\"\"\n\"two\nlines\",z\rlast,\n");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].line, 1);
    EXPECT_EQ(records[1].line, 3);
    EXPECT_EQ(records[1].cells, (std::vector<std::string>{"x,1", "say \"hi\""}));
    EXPECT_EQ(records[2].line, 4);
    EXPECT_EQ(records[2].cells, (std::vector<std::string>{"two\nlines", "z"}));
    EXPECT_EQ(records[3].line, 6);
    EXPECT_EQ(records[3].cells, (std::vector<std::string>{"last", ""}));
    EXPECT_TRUE(ReadCsv("").empty());
    // Spaces and tabs around an unquoted cell are dropped, while those inside quotes are kept.
    EXPECT_EQ(ReadCsv(" a , \" b \" ,\t\n")[0].cells, (std::vector<std::string>{"a", " b ", ""}));
}

TEST(CsvTable, AnUnclosedQuoteNamesItsLine) {
    try {
        ReadCsv("a\nb\n\"c,\nd\n");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "3 行目: 引用符 \" が閉じていません");
    }
}

TEST(CsvTable, Cp932IsDecodedAndUtf8KeptAsItIs) {
    EXPECT_EQ(Utf8OfCp932("\x96\xf1\x92\xe8\x93\xfa"), "約定日");
    EXPECT_EQ(Utf8OfCp932("\x87\x40"), "①");  // one of Microsoft's additions
    EXPECT_EQ(Utf8OfCp932("約定日"), "約定日");
    EXPECT_TRUE(IsValidUtf8("\xe2\x82\xac"));
    EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));  // a surrogate
    EXPECT_FALSE(IsValidUtf8("\xc0\x80"));      // overlong
}

TEST(CsvTable, Cp932IsWrittenAsTheBrokersWriteIt) {
    EXPECT_EQ(Cp932OfUtf8("約定日,①"), "\x96\xf1\x92\xe8\x93\xfa,\x87\x40");
    EXPECT_THROW(Cp932OfUtf8("絵文字 😀"), Error);
}

}  // namespace
}  // namespace tesuro

namespace tesuro {
namespace {

// Every text of up to five characters from those that matter is written as a cell no
// spreadsheet runs and reads back as it was: the reading is compared with the text itself.
TEST(CsvTable, FormulaCellsAreWrittenInertAndReadBackAsTheyWere) {
    const std::string alphabet[] = {"=", "+", "-", "@", "\t", "\r", "'", "a", ",", "\"", " ", "\n"};
    std::vector<std::string> texts = {""};
    // Each round extends only the texts added in the round before, from from to to. Lengths 0 to 5
    // give 1 + 12 + 144 + 1,728 + 20,736 + 248,832 = 271,453 texts.
    for (std::size_t from = 0, length = 1; length <= 5; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t t = from; t < to; ++t) {
            for (const std::string& c : alphabet) {
                texts.push_back(texts[t] + c);
            }
        }
        from = to;
    }
    for (const std::string& text : texts) {
        const std::string cell = CsvCellOf(InertCellText(text));
        // A quoted cell is judged by its first character after the opening quote, the one a
        // spreadsheet shows.
        const std::string_view shown =
            cell.starts_with('"') ? std::string_view(cell).substr(1) : std::string_view(cell);
        ASSERT_TRUE(shown.empty() ||
                    std::string_view("=+-@\t\r").find(shown.front()) == std::string_view::npos)
            << cell;
        // Framing the cell between x and y checks that its commas, quotes and line breaks still
        // leave exactly one middle cell.
        const std::vector<CsvRecord> records = ReadCsv("x," + cell + ",y\n");
        ASSERT_EQ(records.size(), 1u) << cell;
        ASSERT_EQ(records[0].cells.size(), 3u) << cell;
        ASSERT_EQ(TextOfInertCell(records[0].cells[1]), text) << cell;
    }
    EXPECT_EQ(InertCellText("=HYPERLINK(\"http://x\",\"c\")"), "'=HYPERLINK(\"http://x\",\"c\")");
    EXPECT_EQ(InertCellText("'abc"), "'abc");  // a quote before a plain text is the text's own
    // This text gets a second quote so that the round trip above still gives back '=x.
    EXPECT_EQ(InertCellText("'=x"), "''=x");
    EXPECT_EQ(InertCellText("7203"), "7203");
}

}  // namespace
}  // namespace tesuro
