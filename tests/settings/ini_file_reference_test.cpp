/*
 * Checks the compact IniFile against LineByLineIni by fuzzing. Each of 3000 rounds builds a random
 * text from pieces that hit the reading rules, joined by assorted line ends, and parses it into
 * both. It then applies zero to four random Sets and requires identical text after each one.
 * Finally it requires identical Gets for every name pair, and that reparsing IniFile's output
 * reproduces it. A Set that IniFile refuses is never applied to the plain model, so both sides
 * stay in step.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <utility>

#include "settings/ini_file.h"
#include "tests/settings/line_by_line_ini.h"

namespace tesuro {
namespace {

using test_files::LineByLineIni;

// Pieces of lines that meet every reading rule, joined by every kind of line end.
const std::array<std::string, 18> kPieces = {
    "[UNIT]", " [ unit ] tail", "[MINI",  "[]",       "MIN=1",    " min = 2 ",
    "MAX=",   "RATE=0.3\r",     ";MIN=c", "  #MIN=c", "=v",       "  ",
    "",       "a\rb=",          "[",      "]=x",      "Min\t=\t", "[TAX]"};
// The empty end joins two pieces into one line. A lone "\r" stays inside the line's text, and
// "\r\r\n" leaves one CR in the text before the "\r\n" end.
const std::array<std::string, 5> kEnds = {"\n", "\r\n", "", "\r", "\r\r\n"};
// "UNIT"/"unit" exercise case-insensitive matching, and "New" is never in any piece, so setting it
// must append a whole section.
const std::array<std::pair<std::string, std::string>, 7> kNames = {{
    {"UNIT", "MIN"},
    {"unit", "max"},
    {"MINI", "RATE"},
    {"TAX", "SA"},
    {"New", "K"},
    {"]", "MIN"},  // refused by both: the names could not be read back
    {"UNIT", ";x"},
}};

std::string GeneratedText(std::mt19937& random) {
    // One text in four starts with the same three bytes LineByLineIni strips as a byte-order mark.
    std::string text = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
    // From 0 to 11 pieces, each followed by its own randomly chosen end.
    for (std::size_t n = random() % 12; n > 0; --n) {
        text += kPieces[random() % kPieces.size()];
        text += kEnds[random() % kEnds.size()];
    }
    return text;
}

std::string GeneratedValue(std::mt19937& random) {
    switch (random() % 6) {
        case 0:
            return "";
        case 1:  // around the longest value a load reads back
            // Lengths kMaxValueBytes - 1, kMaxValueBytes and kMaxValueBytes + 1; only the last
            // must be refused.
            return std::string(IniFile::kMaxValueBytes - 1 + random() % 3, 'v');
        case 2:
            return "a\nb";
        default: {
            // Blanks plus INI syntax characters, so values can look like headers, comments or key
            // lines if either side misreads them.
            const std::string alphabet = " =[];#xX0\t";
            std::string value;
            for (std::size_t n = random() % 6; n > 0; --n) {
                value += alphabet[random() % alphabet.size()];
            }
            return value;
        }
    }
}

// The compact IniFile reads and writes every generated file exactly as the plain one does.
TEST(IniFileReference, GeneratedFilesReadAndWriteAsLineByLine) {
    std::mt19937 random(20260214);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = GeneratedText(random);
        SCOPED_TRACE(::testing::PrintToString(text));
        IniFile ini = IniFile::Parse(text);
        LineByLineIni plain(text);
        for (std::size_t n = random() % 5; n > 0; --n) {
            const auto& [section, key] = kNames[random() % kNames.size()];
            const std::string value = GeneratedValue(random);
            // The acceptance rule IniFile.Set must report: short enough, no LF, and neither of the
            // two unreadable names.
            const bool storable = value.size() <= IniFile::kMaxValueBytes &&
                                  value.find('\n') == std::string::npos && section != "]" &&
                                  key != ";x";
            ASSERT_EQ(ini.Set(section, key, value), storable) << section << "/" << key;
            if (storable) {
                plain.Set(section, key, value);
            }
            // Comparing after every Set pins a divergence to the first Set that causes it.
            ASSERT_EQ(ini.Text(), plain.Text());
        }
        for (const auto& [section, key] : kNames) {
            ASSERT_EQ(ini.Get(section, key), plain.Get(section, key)) << section << "/" << key;
        }
        ASSERT_EQ(IniFile::Parse(ini.Text()).Text(), ini.Text());
    }
}

}  // namespace
}  // namespace tesuro
