#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/error.h"
#include "settings/settings_file.h"
#include "tests/settings/temp_folder.h"

namespace tesuro {
namespace {

namespace fs = std::filesystem;
using test_files::TempFolder;
using test_files::WriteText;

const std::string kMarked = "[RegStatus]\nRegistered=1\n";

struct Loaded {
    OptionPage page;
    ActiveSettings active;
    std::string error;
};

Loaded LoadText(const std::string& text) {
    TempFolder folder;
    const fs::path file = folder.path() / "Tesuro.Ini";
    WriteText(file, text);
    Loaded loaded;
    ClearEdits(loaded.page);
    try {
        LoadSettings(file, loaded.page, loaded.active);
    } catch (const Error& e) {
        loaded.error = e.what();
    }
    return loaded;
}

std::string RandomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// Files no save writes, left by a crash of another program, a bad copy or a curious user:
// each loads to the defaults or to one of the system's errors, as a well-formed file would.
TEST(HostileSettingsFile, GarbageWithoutTheMarkerLeavesTheDefaults) {
    const std::string garbage[] = {
        RandomBytes(FileSystem::kMaxFileBytes, 20261216),
        std::string(FileSystem::kMaxFileBytes, 'x'),
        // NUL bytes: "1" followed by a NUL is no integer, so the marker is not set.
        std::string("[RegStatus]\nRegistered=1\0\n[UNIT]\nMIN=5\n", 40),
        // CR alone ends no line: the whole file is one section line.
        "[RegStatus]\rRegistered=1\r[UNIT]\rMIN=3000\r",
        "\xFF\xFE[RegStatus]\nRegistered=1\n",  // a UTF-16 mark makes the header unreadable
    };
    for (const std::string& text : garbage) {
        SCOPED_TRACE(text.substr(0, 40));
        const Loaded loaded = LoadText(text);
        EXPECT_EQ(loaded.error, "");
        EXPECT_EQ(loaded.active, DefaultActiveSettings());
        EXPECT_EQ(loaded.page.Edit1, "2000");
    }
}

TEST(HostileSettingsFile, OversizedAndInvalidValuesEndInTheConversionError) {
    // A value reads at most 2047 bytes: the largest file read, all digits in one value, comes
    // back as 2047 of them.
    const std::string head = kMarked + "[UNIT]\nMIN=";
    const Loaded line =
        LoadText(head + std::string(FileSystem::kMaxFileBytes - head.size() - 1, '9') + "\n");
    EXPECT_EQ(line.error, "'" + std::string(2047, '9') + "' は浮動小数点数ではありません");
    EXPECT_EQ(line.active, ActiveSettings{});

    const Loaded invalid = LoadText(kMarked + "[UNIT]\nMIN=\xC3\x28\xFF\n");
    EXPECT_EQ(invalid.error, "'\xC3\x28\xFF' は浮動小数点数ではありません");
    EXPECT_EQ(invalid.page.Edit1, "2000");
}

TEST(HostileSettingsFile, AValueIsCutAfterItsFirst2047Bytes) {
    // 5000 bytes whose tail is not a number: only the blanks after 3000 come back.
    const std::string value = "3000" + std::string(2043, ' ') + std::string(5000 - 2047, 'z');
    const Loaded loaded = LoadText(kMarked + "[UNIT]\nMIN=" + value + "\n");
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.page.Edit1, "3000");
    EXPECT_EQ(loaded.active.UNIT.MinFee, Money::FromYen(3000));
}

TEST(HostileSettingsFile, RepeatedSectionsReadAsOneAndTheFirstKeyWins) {
    const Loaded loaded = LoadText(kMarked +
                                   "[UNIT]\nMIN=3000\nMIN=4000\n[MINI]\nMIN=1\n[unit]\nMIN=5000\n"
                                   "MAX=9000\n[RegStatus]\nRegistered=0\n");
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.page.Edit1, "3000");
    EXPECT_EQ(loaded.page.Edit3, "9000");
    EXPECT_EQ(loaded.page.Edit4, "1");
    EXPECT_EQ(loaded.active.UNIT.MaxFee, Money::FromYen(9000));
}

}  // namespace
}  // namespace tesuro
