// The settings file against what real disks hold in its place and what real users do to it:
// FIFOs, devices, links, other owners, huge files, saves that died. Each case is made with the
// real object; each checks the outcome and that nothing but the intended file changed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/error.h"
#include "settings/file_system.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"
#include "tests/settings/temp_folder.h"

namespace tesuro {
namespace {

namespace fs = std::filesystem;
using test_files::ReadText;
using test_files::TempFolder;
using test_files::WriteText;

const std::string kStored = "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=3000\n";

// What a folder holds, deep enough to see any change: each entry's kind, inode, owner, mode,
// size and modification time, and where a link points.
std::map<std::string, std::string> FolderState(const fs::path& folder) {
    std::map<std::string, std::string> state;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        struct stat info {};
        EXPECT_EQ(::lstat(entry.path().c_str(), &info), 0);
        std::string described = std::to_string(info.st_mode) + " " + std::to_string(info.st_ino) +
                                " " + std::to_string(info.st_uid) + ":" +
                                std::to_string(info.st_gid) + " " + std::to_string(info.st_size) +
                                " " + std::to_string(info.st_mtim.tv_sec) + "." +
                                std::to_string(info.st_mtim.tv_nsec);
        if (S_ISLNK(info.st_mode)) {
            described += " -> " + fs::read_symlink(entry.path()).string();
        }
        state[entry.path().filename().string()] = described;
    }
    return state;
}

struct Outcome {
    OptionPage page;
    ActiveSettings active;
    std::string error;  // empty when it succeeded
    std::string english;
    ErrorKind kind = ErrorKind::Other;
};

// As start-up does it: the edits emptied, then the file loaded.
Outcome Load(const fs::path& file) {
    Outcome o;
    ClearEdits(o.page);
    try {
        LoadSettings(file, o.page, o.active);
    } catch (const Error& e) {
        o.error = e.what();
        o.english = e.english();
        o.kind = e.kind();
    }
    return o;
}

// The save key on a page whose apply would change everything, from the defaults applied.
Outcome Save(const fs::path& file, const std::string& minimumFee = "100") {
    Outcome o;
    FillDefaults(o.page);
    ApplySettings(o.page, o.active);
    o.page.Edit1 = minimumFee;
    o.page.CheckBox2 = true;
    try {
        SaveSettings(file, o.page, o.active);
    } catch (const Error& e) {
        o.error = e.what();
        o.english = e.english();
        o.kind = e.kind();
    }
    return o;
}

// Kills the test program instead of letting it hang when a load or save blocks.
class Watchdog {
  public:
    Watchdog() { ::alarm(60); }
    ~Watchdog() { ::alarm(0); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
};

class SettingsFileOnDisk : public ::testing::Test {
  protected:
    TempFolder folder_;
    const fs::path file_ = folder_.path() / "Tesuro.Ini";

    void MakeFifo(const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }
    // A file of the given size whose bytes, but for the settings at its start, are a hole.
    void MakeSparse(const fs::path& at, off_t size) {
        WriteText(at, kStored);
        ASSERT_EQ(::truncate(at.c_str(), size), 0);
    }
};

// Every kind of thing in the file's place that is no regular file of at most the limit: the
// load and the save both refuse it at once, with their usual errors, and touch nothing.
TEST_F(SettingsFileOnDisk, WhatIsNoSettingsFileIsRefusedAtOnce) {
    const fs::path other = folder_.path() / "other";
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"FIFO", [&] { MakeFifo(file_); }},
        {"link to a FIFO",
         [&] {
             MakeFifo(other);
             fs::create_symlink(other, file_);
         }},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file_); }},
        {"link to /dev/null", [&] { fs::create_symlink("/dev/null", file_); }},
        {"link to a folder",
         [&] {
             fs::create_directory(other);
             fs::create_symlink(other, file_);
         }},
        {"one byte over the limit",
         [&] { MakeSparse(file_, static_cast<off_t>(FileSystem::kMaxFileBytes) + 1); }},
        {"4 GiB", [&] { MakeSparse(file_, off_t{4} << 30); }},
        {"link to 4 GiB",
         [&] {
             MakeSparse(other, off_t{4} << 30);
             fs::create_symlink(other, file_);
         }},
    };
    const Watchdog watchdog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const auto before = FolderState(folder_.path());

        const Outcome loaded = Load(file_);
        EXPECT_EQ(loaded.error, file_.string() + " を読み込めません");
        EXPECT_EQ(loaded.english, "Cannot read " + file_.string());
        EXPECT_EQ(loaded.kind, ErrorKind::CannotRead);
        EXPECT_EQ(loaded.page.Edit1, "2000");  // the defaults show and apply
        EXPECT_EQ(loaded.active, DefaultActiveSettings());

        const Outcome saved = Save(file_);
        EXPECT_EQ(saved.error, file_.string() + " に書き込めません");
        EXPECT_EQ(saved.english, "Cannot write " + file_.string());
        EXPECT_EQ(saved.kind, ErrorKind::CannotWrite);
        EXPECT_EQ(saved.active, DefaultActiveSettings());

        EXPECT_EQ(FolderState(folder_.path()), before);
        fs::remove(file_);
        fs::remove(other);
    }
}

// A device node itself in the file's place, where the test may make one.
TEST_F(SettingsFileOnDisk, ADeviceIsRefusedAtOnce) {
    if (::mknod(file_.c_str(), S_IFCHR | 0666, makedev(1, 5)) != 0) {  // the zero device
        GTEST_SKIP() << "no permission to make a device node";
    }
    const Watchdog watchdog;
    const auto before = FolderState(folder_.path());
    EXPECT_EQ(Load(file_).error, file_.string() + " を読み込めません");
    EXPECT_EQ(Save(file_).error, file_.string() + " に書き込めません");
    EXPECT_EQ(FolderState(folder_.path()), before);
}

TEST_F(SettingsFileOnDisk, AFileUpToTheLimitIsRead) {
    std::string text = kStored;
    text += std::string(FileSystem::kMaxFileBytes - text.size(), '\n');
    WriteText(file_, text);
    const Outcome loaded = Load(file_);
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.page.Edit1, "3000");

    // The save keeps the user's lines, so its result would be over the limit and the next
    // load would refuse it: it fails before it writes anything.
    const auto before = FolderState(folder_.path());
    EXPECT_EQ(Save(file_).error, file_.string() + " に書き込めません");
    EXPECT_EQ(FolderState(folder_.path()), before);

    // With room for the settings the save keeps every blank line and reloads.
    text.resize(text.size() - 200);
    WriteText(file_, text);
    EXPECT_EQ(Save(file_, "2500").error, "");
    const std::string saved = ReadText(file_);
    EXPECT_LE(saved.size(), FileSystem::kMaxFileBytes);
    EXPECT_NE(saved.find(std::string(text.size() - kStored.size(), '\n')), std::string::npos);
    EXPECT_EQ(Load(file_).page.Edit1, "2500");
}

// Where the user keeps the file elsewhere and links it: the load reads the file the links
// end at, and the save replaces that file in its own folder and leaves every link as it was.
TEST_F(SettingsFileOnDisk, ASaveWritesThroughSymbolicLinks) {
    const fs::path dotfiles = folder_.path() / "dotfiles";
    const fs::path config = folder_.path() / "config";
    const fs::path real = dotfiles / "Tesuro.Ini";
    const std::string mine = "; kept in git\n" + kStored + "NOTE=mine\n";
    struct Case {
        const char* name;
        std::vector<std::pair<fs::path, fs::path>> links;  // link, pointing at
    };
    const std::vector<Case> cases = {
        {"absolute", {{config / "Tesuro.Ini", real}}},
        {"relative", {{config / "Tesuro.Ini", "../dotfiles/Tesuro.Ini"}}},
        {"a chain of two",
         {{config / "Tesuro.Ini", "middle"}, {config / "middle", "../dotfiles/Tesuro.Ini"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(dotfiles);
        fs::create_directories(config);
        WriteText(real, mine);
        fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
        for (const auto& [link, to] : c.links) {
            fs::create_symlink(to, link);
        }
        const auto configBefore = FolderState(config);
        const fs::path file = config / "Tesuro.Ini";

        EXPECT_EQ(Load(file).page.Edit1, "3000");
        const Outcome saved = Save(file, "2500");
        EXPECT_EQ(saved.error, "");
        EXPECT_EQ(FolderState(config), configBefore);  // the links, untouched
        EXPECT_EQ(fs::status(real).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        const std::string now = ReadText(real);
        EXPECT_TRUE(now.starts_with("; kept in git\n[RegStatus]\nRegistered=1\n[UNIT]\nMIN=2500\n"))
            << now;
        EXPECT_NE(now.find("NOTE=mine\n"), std::string::npos);
        EXPECT_EQ(Load(file).page.Edit1, "2500");
        const std::vector<std::string> onlyTheFile = {"Tesuro.Ini"};
        std::vector<std::string> inDotfiles;
        for (const fs::directory_entry& entry : fs::directory_iterator(dotfiles)) {
            inDotfiles.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(inDotfiles, onlyTheFile);
        fs::remove_all(dotfiles);
        fs::remove_all(config);
    }
}

TEST_F(SettingsFileOnDisk, ADanglingLinkLoadsAsNoFileAndFailsTheSave) {
    for (const fs::path& to : {fs::path("missing.Ini"), folder_.path() / "no" / "such.Ini"}) {
        SCOPED_TRACE(to.string());
        fs::create_symlink(to, file_);
        const auto before = FolderState(folder_.path());
        const Outcome loaded = Load(file_);
        EXPECT_EQ(loaded.error, "");
        EXPECT_EQ(loaded.active, DefaultActiveSettings());
        EXPECT_EQ(Save(file_).error, file_.string() + " に書き込めません");
        EXPECT_EQ(FolderState(folder_.path()), before);
        fs::remove(file_);
    }
    // A loop of links ends nowhere either.
    fs::create_symlink("b", folder_.path() / "a");
    fs::create_symlink("a", folder_.path() / "b");
    fs::create_symlink("a", file_);
    const auto before = FolderState(folder_.path());
    EXPECT_EQ(Save(file_).error, file_.string() + " に書き込めません");
    EXPECT_EQ(FolderState(folder_.path()), before);
}

// The replacement is a new file: a second hard link keeps the old settings.
TEST_F(SettingsFileOnDisk, AHardLinkKeepsTheOldFile) {
    const fs::path second = folder_.path() / "backup.Ini";
    WriteText(file_, kStored);
    fs::create_hard_link(file_, second);
    EXPECT_EQ(Save(file_, "2500").error, "");
    EXPECT_EQ(ReadText(second), kStored);
    EXPECT_EQ(fs::hard_link_count(second), 1u);
    EXPECT_EQ(Load(file_).page.Edit1, "2500");
}

TEST_F(SettingsFileOnDisk, ASaveAsRootKeepsTheOwnerGroupAndMode) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    WriteText(file_, kStored);
    ASSERT_EQ(::chown(file_.c_str(), 12345, 23456), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 02640), 0);  // set-group-ID too, which a chown may clear
    EXPECT_EQ(Save(file_, "2500").error, "");
    struct stat info {};
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
    EXPECT_EQ(info.st_mode & 07777, 02640u);
    EXPECT_EQ(Load(file_).page.Edit1, "2500");
}

// A user who may not give files away saves another user's writable file as their own, as
// before: the save does not fail over the owner it cannot keep.
TEST_F(SettingsFileOnDisk, ASaveByAnotherUserMakesTheFileTheirs) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may act as two users";
    }
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0777), 0);
    WriteText(file_, kStored);
    ASSERT_EQ(::chown(file_.c_str(), 34567, 34567), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0666), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(23456) != 0 || ::setuid(12345) != 0) {
            ::_exit(2);
        }
        ::_exit(Save(file_, "2500").error.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    struct stat info {};
    ASSERT_EQ(::stat(file_.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345u);
    EXPECT_EQ(info.st_gid, 23456u);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(Load(file_).page.Edit1, "2500");
}

void Age(const fs::path& file, std::chrono::minutes by) {
    fs::last_write_time(file, fs::last_write_time(file) - by);
}

// A save removes the temporary files earlier saves died with, and only those: named as its
// own, regular, the user's, and older than the few minutes a save could still be running.
TEST_F(SettingsFileOnDisk, ASaveRemovesOnlyItsOwnStaleTemporaries) {
    const auto old = FileSystem::kStaleAfter + std::chrono::minutes(1);
    WriteText(file_, kStored);
    const std::vector<std::string> removed = {".Tesuro.Ini.aB3xY9", ".Tesuro.Ini.000000"};
    for (const std::string& name : removed) {
        WriteText(folder_.path() / name, "[RegStatus]\nRegistered=1\n");
        Age(folder_.path() / name, old);
    }
    const std::vector<std::string> keptOld = {
        ".Tesuro.Ini.abc",       // another length
        ".Tesuro.Ini.abcdefg",   //
        ".Tesuro.Ini.ab-def",    // a character mkstemp does not use
        ".Other.Ini.abcdef",     // another file's
        "Tesuro.Ini.abcdef",     // not hidden
        ".Tesuro.Ini.abcdef.x",  //
    };
    for (const std::string& name : keptOld) {
        WriteText(folder_.path() / name, "x");
        Age(folder_.path() / name, old);
    }
    WriteText(folder_.path() / ".Tesuro.Ini.Fresh1", "x");  // a save that may still be running
    Age(folder_.path() / ".Tesuro.Ini.Fresh1", FileSystem::kStaleAfter - std::chrono::minutes(1));
    fs::create_directory(folder_.path() / ".Tesuro.Ini.folder");
    fs::create_symlink(file_, folder_.path() / ".Tesuro.Ini.linked");
    if (::geteuid() == 0) {  // another user's
        WriteText(folder_.path() / ".Tesuro.Ini.theirs", "x");
        ASSERT_EQ(::chown((folder_.path() / ".Tesuro.Ini.theirs").c_str(), 12345, 12345), 0);
        Age(folder_.path() / ".Tesuro.Ini.theirs", old);
    }
    auto expected = FolderState(folder_.path());
    for (const std::string& name : removed) {
        expected.erase(name);
    }
    expected.erase("Tesuro.Ini");

    EXPECT_EQ(Save(file_, "2500").error, "");
    auto after = FolderState(folder_.path());
    EXPECT_EQ(after.erase("Tesuro.Ini"), 1u);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(Load(file_).page.Edit1, "2500");
}

// The program dies before the rename; once its temporary file is stale, the next save
// removes it.
class DyingFiles : public FileSystem {
  public:
    bool Rename(const fs::path&, const fs::path&) override { ::_exit(7); }
};

TEST_F(SettingsFileOnDisk, TheTemporaryFileOfASaveThatDiedGoesWithTheNextSave) {
    WriteText(file_, kStored);
    EXPECT_EXIT(
        {
            DyingFiles files;
            OptionPage page;
            FillDefaults(page);
            ActiveSettings active;
            SaveSettings(file_, page, active, files);
        },
        ::testing::ExitedWithCode(7), "");
    std::vector<fs::path> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
        if (entry.path() != file_) {
            left.push_back(entry.path());
        }
    }
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(ReadText(file_), kStored);

    EXPECT_EQ(Save(file_).error, "");  // too fresh yet: it could be a save still running
    EXPECT_TRUE(fs::exists(left[0]));
    Age(left[0], FileSystem::kStaleAfter + std::chrono::minutes(1));
    EXPECT_EQ(Save(file_, "2500").error, "");
    EXPECT_FALSE(fs::exists(left[0]));
    EXPECT_EQ(fs::directory_iterator(folder_.path())->path(), file_);
}

// A value that a load could not read back whole is never saved: a save that succeeded must
// reload as the same settings.
TEST_F(SettingsFileOnDisk, AValueLongerThanALoadReadsFailsTheSaveBeforeAnyWrite) {
    const std::size_t max = IniFile::kMaxValueBytes;
    WriteText(file_, kStored);
    for (const std::size_t length : {max + 1, std::size_t{2100}, std::size_t{100000}}) {
        SCOPED_TRACE(length);
        const auto before = FolderState(folder_.path());
        const Outcome saved = Save(file_, "2100" + std::string(length - 4, '0'));
        EXPECT_EQ(saved.error, "[UNIT] MIN の値が2047バイトを超えています");
        EXPECT_EQ(saved.active, DefaultActiveSettings());
        EXPECT_EQ(FolderState(folder_.path()), before);
        EXPECT_EQ(ReadText(file_), kStored);
    }
    // The longest that reads back is saved, and reloads as it was typed.
    const std::string longest = "2100" + std::string(max - 4, ' ');
    EXPECT_EQ(Save(file_, longest).error, "");
    EXPECT_EQ(IniFile::Parse(ReadText(file_)).Get("UNIT", "MIN"), longest);
    EXPECT_EQ(Load(file_).active.UNIT.MinFee, Money::FromYen(2100));
}

// The peak memory a load of this text adds to a fresh process, in KB.
long LoadPeakGrowthKb(const std::string& text, const fs::path& file) {
    WriteText(file, text);
    int report[2];
    if (::pipe(report) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The high-water mark starts again from what the process holds now.
        std::ofstream("/proc/self/clear_refs") << "5";
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        const long before = usage.ru_maxrss;
        const Outcome loaded = Load(file);
        ::getrusage(RUSAGE_SELF, &usage);
        const long growth = loaded.error.empty() && loaded.page.Edit1 == "3000"
                                ? usage.ru_maxrss - before
                                : -2;  // not loaded as it should be
        const ssize_t written = ::write(report[1], &growth, sizeof growth);
        ::_exit(written == sizeof growth ? 0 : 1);
    }
    ::close(report[1]);
    long growth = -1;
    if (::read(report[0], &growth, sizeof growth) != sizeof growth) {
        growth = -1;
    }
    ::close(report[0]);
    ::waitpid(child, nullptr, 0);
    return growth;
}

// Memory grows with the file's bytes, not its lines: a million blank lines cost about what
// their megabyte does, as one long line or short lines do.
TEST_F(SettingsFileOnDisk, ALoadsMemoryFollowsTheBytesNotTheLines) {
    const long empty = LoadPeakGrowthKb(kStored, file_);
    ASSERT_GE(empty, 0);
    const std::size_t room = FileSystem::kMaxFileBytes - kStored.size();
    struct Case {
        const char* name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"a million blank lines", kStored + std::string(1000000, '\n')},
        {"one-character lines",
         [&] {
             std::string text = kStored;
             while (text.size() + 2 <= FileSystem::kMaxFileBytes) {
                 text += "x\n";
             }
             return text;
         }()},
        {"one long line", kStored + "; " + std::string(room - 3, 'x') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long growth = LoadPeakGrowthKb(c.text, file_);
        ASSERT_GE(growth, 0);
        EXPECT_LT(growth - empty, 6 * 1024) << growth << " KB against " << empty << " KB";
    }
}

}  // namespace
}  // namespace tesuro
