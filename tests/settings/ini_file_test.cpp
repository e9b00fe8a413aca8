#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "settings/ini_file.h"

namespace tesuro {
namespace {

using namespace std::string_literals;

// Single-line texts that a looser reader would change: blanks, quotes, the characters INI
// syntax uses, non-ASCII, control characters, and the longest value that comes back.
const std::vector<std::string> kAwkwardValues = {
    "",
    " ",
    "  2000",
    "2000  ",
    " 0.30 ",
    "\t0.3\t",
    "\"quoted\"",
    "'single'",
    "\"",
    "a=b",
    "=",
    "==x=",
    ";not a comment",
    "# nor this",
    "[UNIT]",
    "[",
    "]",
    "MIN=5",
    "日本語 テキスト",
    "\xEF\xBB\xBF"
    "bom",
    "\x82\xA0 shift-jis bytes",
    "back\\slash\\n",
    "nul\0inside"s,
    "\x01\x7F",
    std::string(IniFile::kMaxValueBytes, 'x'),
};

std::optional<std::string> RoundTrip(const std::string& existing, const std::string& value) {
    IniFile ini = IniFile::Parse(existing);
    if (!ini.Set("UNIT", "MIN", value)) {
        return std::nullopt;
    }
    return IniFile::Parse(ini.Text()).Get("UNIT", "MIN");
}

TEST(IniFile, AwkwardValuesComeBackExactly) {
    const std::vector<std::string> files = {
        "",
        "[UNIT]\nMIN=old\nMAX=1\n",
        "[unit]\r\nmin = old\r\n",
        "[UNIT]\nMAX=1",  // no line end at the end
        "[MINI]\nMIN=other\n",
    };
    for (const std::string& file : files) {
        for (const std::string& value : kAwkwardValues) {
            EXPECT_EQ(RoundTrip(file, value), value) << "file '" << file << "'";
        }
    }
}

TEST(IniFile, GeneratedValuesComeBackExactly) {
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string value;
        for (int n = length(random); n > 0; --n) {
            char c = static_cast<char>(byte(random));
            if (c == '\r' || c == '\n') {
                c = ' ';
            }
            value += c;
        }
        ASSERT_EQ(RoundTrip("[UNIT]\nMIN=old\n", value), value) << "round " << round;
    }
}

TEST(IniFile, ValuesWithALineBreakAreRefused) {
    const std::string text = "[UNIT]\nMIN=2000\n";
    for (const std::string value : {"a\nb", "a\r", "\r\n", "x\ry", "\n[RegStatus]"}) {
        IniFile ini = IniFile::Parse(text);
        EXPECT_FALSE(ini.Set("UNIT", "MIN", value));
        EXPECT_FALSE(ini.Set("UNIT", "NEW", value));
        EXPECT_EQ(ini.Text(), text);
    }
}

TEST(IniFile, ValuesAreCutToTheBufferSize) {
    const std::string longValue = std::string(IniFile::kMaxValueBytes, 'a') + "bcd";
    const IniFile ini = IniFile::Parse("[UNIT]\nMIN=" + longValue + "\n");
    EXPECT_EQ(ini.Get("UNIT", "MIN"), longValue.substr(0, IniFile::kMaxValueBytes));
    // The whole value stays in the file.
    EXPECT_NE(ini.Text().find(longValue), std::string::npos);
}

TEST(IniFile, ReadingRules) {
    // The same file in LF, CR LF and with a byte-order mark reads the same.
    const std::string lines[] = {
        "MIN=global",  // before any section: belongs to none
        "; comment",       "[RegStatus]",    "Registered=1", "  [ unit ]  trailing text",
        "  min  =  2000 ",
        "Min=second",  // repeated key: the first wins
        "EMPTY=",          "no equals sign", "[MINI]",       "MAX=mini max",
        "[Unit]",  // repeated section: read as one with the first
        "MIN=third",       "RATE=0.3",       "[TAX]",
        "SP=a\rb",  // a CR inside a line is part of it
    };
    std::string lf, crlf;
    for (const std::string& line : lines) {
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    struct Row {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const std::vector<Row> rows = {
        {"RegStatus", "Registered", "1"},
        {"REGSTATUS", "REGISTERED", "1"},
        {"UNIT", "MIN", "  2000 "},
        {"UNIT", "EMPTY", ""},
        {"UNIT", "RATE", "0.3"},
        {"UNIT", "MAX", std::nullopt},  // only under MINI
        {"MINI", "MAX", "mini max"},
        {"MINI", "MIN", std::nullopt},
        {"NONE", "MIN", std::nullopt},
        {"", "MIN", std::nullopt},
        {"UNIT", "no equals sign", std::nullopt},
        {"TAX", "SP", "a\rb"},
    };
    for (const std::string& text : {lf, crlf, "\xEF\xBB\xBF" + lf, "\xEF\xBB\xBF" + crlf}) {
        const IniFile ini = IniFile::Parse(text);
        EXPECT_EQ(ini.Text(), text);  // parsing alone changes nothing
        for (const Row& row : rows) {
            EXPECT_EQ(ini.Get(row.section, row.key), row.value) << row.section << "/" << row.key;
        }
    }
    // A CR ending the text ends its last line.
    EXPECT_EQ(IniFile::Parse("[TAX]\r\nSA=1\r").Get("TAX", "SA"), "1");
}

TEST(IniFile, SetKeepsEveryOtherLineInPlace) {
    const std::string before =
        "\xEF\xBB\xBF; my broker, since 2019\r\n"
        "[UNIT]\r\n"
        "  min = 1500\r\n"
        "NOTE=keep me\r\n"
        "\r\n"
        "; mini shares\r\n"
        "[MINI]\r\n"
        "[Other]\r\n"
        "x=1\r\n"
        "[unit]\r\n"
        "RATE=shadowed";
    IniFile ini = IniFile::Parse(before);
    ASSERT_TRUE(ini.Set("UNIT", "MIN", " 2000"));  // replaced in place, the key as written
    ASSERT_TRUE(ini.Set("UNIT", "MAX", "75000"));  // after the first block's last key
    ASSERT_TRUE(ini.Set("MINI", "MIN", "1000"));   // after the header of an empty section
    ASSERT_TRUE(ini.Set("unit", "rate", "0.3"));   // the later block's key is the first
    ASSERT_TRUE(ini.Set("TAX", "SA", "1"));        // a new section at the end
    ASSERT_TRUE(ini.Set("TAX", "SP", "0"));
    EXPECT_EQ(ini.Text(),
              "\xEF\xBB\xBF; my broker, since 2019\r\n"
              "[UNIT]\r\n"
              "  min = 2000\r\n"
              "NOTE=keep me\r\n"
              "MAX=75000\r\n"
              "\r\n"
              "; mini shares\r\n"
              "[MINI]\r\n"
              "MIN=1000\r\n"
              "[Other]\r\n"
              "x=1\r\n"
              "[unit]\r\n"
              "RATE=0.3\r\n"
              "[TAX]\r\n"
              "SA=1\r\n"
              "SP=0\r\n");
}

TEST(IniFile, NewFileLayout) {
    IniFile ini;
    ASSERT_TRUE(ini.Set("RegStatus", "Registered", "1"));
    ASSERT_TRUE(ini.Set("UNIT", "MIN", "2000"));
    ASSERT_TRUE(ini.Set("UNIT", "MAX", "75000"));
    ASSERT_TRUE(ini.Set("MINI", "MIN", ""));
    EXPECT_EQ(ini.Text(), "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=2000\nMAX=75000\n[MINI]\nMIN=\n");
}

}  // namespace
}  // namespace tesuro
