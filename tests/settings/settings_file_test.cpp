/*
 * Tests of loading and saving the settings file through LoadSettings and SaveSettings, each run in
 * a fresh temporary folder whose file sits one folder deep, so a first save has to create that
 * folder. Load copies what start-up does and turns any Error into its message. EditsOf, ChecksOf
 * and PageWith move the page's six texts and four boxes to and from arrays, so one comparison
 * checks a whole page. BeforeSave holds the defaults applied next to a page whose apply would
 * change every value, so a save that wrongly applied anything shows up. FaultyFiles and DyingFiles
 * replace one FileSystem step to fail or to end the process, and ScopedEnv changes an environment
 * variable for one scope.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "engine/error.h"
#include "engine/fees.h"
#include "engine/number_text.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"
#include "settings/stored_number_text.h"
#include "tests/engine/rules_2003.h"
#include "tests/settings/temp_folder.h"

namespace tesuro {
namespace {

namespace fs = std::filesystem;
using test_files::ReadText;
using test_files::TempFolder;
using test_files::WriteText;

using Edits = std::array<std::string, 6>;
using Checks = std::array<bool, 4>;

// The order is the page's: 0 to 2 hold the UNIT minimum, rate and maximum, and 3 to 5 the MINI
// minimum, rate and maximum. In LoadCases, UNIT MIN=500, MAX=1000, RATE=0.1 arrive as "500",
// "0.1", "1000".
Edits EditsOf(const OptionPage& page) {
    return {page.Edit1, page.Edit2, page.Edit3, page.Edit4, page.Edit5, page.Edit6};
}
// CheckBox1 and CheckBox2 follow STOCK UNIT and MINI, and CheckBox3 and CheckBox4 follow TAX SA
// and SP. For example, STOCK UNIT=0, MINI=1 and TAX SA=0, SP=1 load as {false, true, false, true}.
Checks ChecksOf(const OptionPage& page) {
    return {page.CheckBox1, page.CheckBox2, page.CheckBox3, page.CheckBox4};
}
// Only the edits and boxes are set; the static texts keep whatever a fresh OptionPage holds.
OptionPage PageWith(const Edits& edits, const Checks& checks) {
    OptionPage page;
    page.Edit1 = edits[0];
    page.Edit2 = edits[1];
    page.Edit3 = edits[2];
    page.Edit4 = edits[3];
    page.Edit5 = edits[4];
    page.Edit6 = edits[5];
    page.CheckBox1 = checks[0];
    page.CheckBox2 = checks[1];
    page.CheckBox3 = checks[2];
    page.CheckBox4 = checks[3];
    return page;
}

// What the page shows when no file exists. A key missing from a file that does load shows "-1"
// instead, as the LoadCases rows show.
const Edits kDefaultEdits = {"2000", "0.3", "75000", "1000", "0.5", "-1"};
const Checks kDefaultChecks = {true, false, true, false};

struct Started {
    OptionPage page;
    ActiveSettings active;
    std::string error;  // empty when the load succeeded
};

// As start-up does it: the edits emptied, then the file loaded.
Started Load(const fs::path& file, FileSystem& files = RealFileSystem()) {
    Started s;
    // Emptied first, as at start-up, so each case sees only what the load itself puts on the page.
    ClearEdits(s.page);
    try {
        LoadSettings(file, s.page, s.active, files);
    } catch (const Error& e) {
        // Only Error is caught; any other exception escapes and fails the test.
        s.error = e.what();
    }
    return s;
}

// Names only: enough to show that no temporary file was left beside the settings file.
std::set<std::string> FolderEntries(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class SettingsFile : public ::testing::Test {
  protected:
    TempFolder folder_;
    // The "Tesuro" folder does not exist at first, so a first save has to create it.
    const fs::path file_ = folder_.path() / "Tesuro" / "Tesuro.Ini";
};

TEST_F(SettingsFile, NoFileMeansTheDefaultsApplied) {
    // Here the parent is a plain file, so no file can exist at this path; the load must treat it
    // like a missing file, not like a file it cannot read.
    const fs::path throughAFile = folder_.path() / "plain" / "Tesuro.Ini";
    WriteText(folder_.path() / "plain", "not a folder");
    for (const fs::path& file : {file_, throughAFile}) {
        const Started s = Load(file);
        EXPECT_EQ(s.error, "");
        EXPECT_EQ(EditsOf(s.page), kDefaultEdits);
        EXPECT_EQ(ChecksOf(s.page), kDefaultChecks);
        EXPECT_EQ(s.active, DefaultActiveSettings());
        EXPECT_EQ(s.page.StaticText13, "単位株");
        EXPECT_EQ(s.page.StaticText14, "申告税");
    }
}

TEST_F(SettingsFile, LoadCases) {
    const std::string marked = "[RegStatus]\nRegistered=1\n";
    const std::string stored =
        "[UNIT]\nMIN=500\nMAX=1000\nRATE=0.1\n[MINI]\nMIN=1500\nMAX=1500\nRATE=-1\n"
        "[STOCK]\nUNIT=0\nMINI=1\n[TAX]\nSA=0\nSP=1\n";
    const Edits storedEdits = {"500", "0.1", "1000", "1500", "-1", "1500"};
    const Checks storedChecks = {false, true, false, true};
    const std::string bad = "'abc' は浮動小数点数ではありません";
    struct Case {
        const char* name;
        std::string text;
        Edits edits;
        Checks checks;
        std::string error;
    };
    // Only a Registered value in RegStatus that reads as 1, including "$1", makes the file's
    // values count. A missing, zero, empty or non-numeric marker loads the defaults with no error.
    // Section and key names match in any case, and a byte-order mark and CR LF are accepted. A
    // numeric text is shown re-formatted: "+1e3" becomes "1000" and ".5" becomes "0.5". Booleans
    // follow the integer rule, so "$FFFFFFFF" counts as true.
    const std::vector<Case> cases = {
        {"marker missing", stored, kDefaultEdits, kDefaultChecks, ""},
        {"marker 0", "[RegStatus]\nRegistered=0\n" + stored, kDefaultEdits, kDefaultChecks, ""},
        {"marker not a number", "[RegStatus]\nRegistered=yes\n" + stored, kDefaultEdits,
         kDefaultChecks, ""},
        {"marker empty", "[RegStatus]\nRegistered=\n" + stored, kDefaultEdits, kDefaultChecks, ""},
        {"marker in another section", "[UNIT]\nRegistered=1\n" + stored, kDefaultEdits,
         kDefaultChecks, ""},
        {"marker 1", marked + stored, storedEdits, storedChecks, ""},
        {"marker hexadecimal", "[RegStatus]\nRegistered=$1\n" + stored, storedEdits, storedChecks,
         ""},
        {"CR LF, byte-order mark, lower case",
         "\xEF\xBB\xBF[regstatus]\r\nregistered= 1\r\n[unit]\r\nmin=700\r\n",
         {"700", "-1", "-1", "-1", "-1", "-1"},
         kDefaultChecks,
         ""},
        {"missing keys",
         marked + "[UNIT]\nMIN=2000\nRATE=0.3\n",
         {"2000", "0.3", "-1", "-1", "-1", "-1"},
         kDefaultChecks,
         ""},
        {"re-formatted",
         marked + "[UNIT]\nMIN=2000.50\nMAX= 75000 \nRATE=0.30\n[MINI]\n"
                  "MIN=+1e3\nMAX=-1.0\nRATE=.5\n",
         {"2000.5", "0.3", "75000", "1000", "0.5", "-1"},
         kDefaultChecks,
         ""},
        {"booleans by the integer rule",
         marked + "[STOCK]\nUNIT=0x0\nMINI=0X1\n[TAX]\nSA=x0\nSP=$FFFFFFFF\n",
         {"-1", "-1", "-1", "-1", "-1", "-1"},
         {false, true, false, true},
         ""},
        {"booleans that are no integer keep the default",
         marked + "[STOCK]\nUNIT=\nMINI=yes\n[TAX]\nSA=0 \nSP=1.0\n",
         {"-1", "-1", "-1", "-1", "-1", "-1"},
         kDefaultChecks,
         ""},
        {"empty money value",
         marked + "[UNIT]\nMIN=1500\nMAX=\nRATE=0.1\n",
         {"1500", "0.1", "", "-1", "-1", "-1"},
         kDefaultChecks,
         "'' は浮動小数点数ではありません（[UNIT] MAX）"},
        {"bad rate",
         marked + "[UNIT]\nMIN=1500\nMAX=50000\nRATE=abc\n[MINI]\nMIN=1\n"
                  "[STOCK]\nMINI=1\n",
         {"1500", "abc", "50000", "1", "-1", "-1"},
         {true, true, true, false},
         bad + "（[UNIT] RATE）"},
        {"bad MINI maximum",
         marked + "[MINI]\nMIN=900\nMAX=1,000\nRATE=0.2\n[STOCK]\nMINI=1\n",
         {"-1", "-1", "-1", "900", "0.2", "1,000"},
         {true, true, true, false},
         "'1,000' は浮動小数点数ではありません（[MINI] MAX）"},
        {"rate overflow",
         marked + "[UNIT]\nRATE=1E400\n",
         {"-1", "1E400", "-1", "-1", "-1", "-1"},
         kDefaultChecks,
         "浮動小数点数のオーバーフロー（[UNIT] RATE）"},
    };
    // Every case overwrites the same file, so no case depends on what an earlier one left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(file_, c.text);
        const Started s = Load(file_);
        EXPECT_EQ(s.error, c.error);
        EXPECT_EQ(EditsOf(s.page), c.edits);
        EXPECT_EQ(ChecksOf(s.page), c.checks);
        if (c.error.empty()) {
            OptionPage expected = PageWith(c.edits, c.checks);
            ActiveSettings applied;
            ApplySettings(expected, applied);
            // On success the load must come out equal to applying the expected page directly, so
            // loading and the apply key use the same conversion.
            EXPECT_EQ(s.active, applied);
            EXPECT_EQ(s.page.StaticText13, expected.StaticText13);
        } else {
            // The page keeps the file's texts from the failing key on, so a save loses none
            // of them; the file is not applied, the built-in settings are.
            EXPECT_EQ(s.active, DefaultActiveSettings());
            EXPECT_EQ(s.page.StaticText13, "単位株");
            EXPECT_EQ(s.page.StaticText14, "申告税");
        }
    }
}

TEST_F(SettingsFile, AMissingRateSelectsTheFlatMode) {
    WriteText(file_, "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=2000\nMAX=75000\n");
    const Started s = Load(file_);
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.page.Edit2, "-1");
    // With the rate loaded as "-1", 500,000 yen costs 0 even though the minimum is 2000. MINI is
    // absent from the file, so its maximum has no bound.
    EXPECT_EQ(Fee(s.active.UNIT, Money::FromYen(500000)), Money::FromYen(0));
    EXPECT_EQ(s.active.MINI.MaxFee, kNoBound);
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsReportedAndNothingApplied) {
    fs::create_directories(file_);  // a folder in the file's place
    const Started s = Load(file_);
    // Unlike a missing file, a path that exists but cannot be read is an error. The page still
    // shows the defaults, because nothing of the file was taken in.
    EXPECT_EQ(s.error, file_.string() + " を読み込めません");
    EXPECT_EQ(EditsOf(s.page), kDefaultEdits);
    EXPECT_EQ(s.active, DefaultActiveSettings());  // the built-in settings, to compute with
    EXPECT_EQ(s.page.StaticText13, "単位株");
}

TEST_F(SettingsFile, AFirstSaveMakesTheFolderAndWritesTheTextsAsTyped) {
    OptionPage page;
    FillDefaults(page);
    page.Edit2 = "0.30";
    page.CheckBox4 = true;
    ActiveSettings active;
    SaveSettings(file_, page, active);
    // The texts are written as typed ("0.30"), and the marker comes first. CheckBox4 sets SP=1,
    // which turns on withholding and changes the tax indicator.
    EXPECT_EQ(ReadText(file_),
              "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=2000\nMAX=75000\nRATE=0.30\n"
              "[MINI]\nMIN=1000\nMAX=-1\nRATE=0.5\n[STOCK]\nUNIT=1\nMINI=0\n[TAX]\nSA=1\nSP=1\n");
    ActiveSettings expected = DefaultActiveSettings();
    expected.UseWithholding = true;
    EXPECT_EQ(active, expected);
    EXPECT_EQ(page.StaticText14, "申告/分離");
    // Only the settings file is in the new folder, so the save left no temporary file behind.
    EXPECT_EQ(FolderEntries(file_.parent_path()), std::set<std::string>{"Tesuro.Ini"});

    const Started s = Load(file_);
    // Reloading shows the re-formatted text, "0.3", not the saved "0.30".
    EXPECT_EQ(s.page.Edit2, "0.3");
    EXPECT_EQ(s.active, expected);
}

TEST_F(SettingsFile, SavedTextsReadBackExactly) {
    // Texts that do not convert are saved all the same; the apply after the save reports them.
    const Edits edits = {" 2000 ", "", "+7500.0", "'1000'", "[0.5];", "=-1 日本"};
    OptionPage page = PageWith(edits, {false, true, true, true});
    ActiveSettings active;
    // The throw comes from the apply that runs after the write, so the file read next already
    // holds every text.
    EXPECT_THROW(SaveSettings(file_, page, active), Error);
    const IniFile ini = IniFile::Parse(ReadText(file_));
    const Edits read = {*ini.Get("UNIT", "MIN"), *ini.Get("UNIT", "RATE"), *ini.Get("UNIT", "MAX"),
                        *ini.Get("MINI", "MIN"), *ini.Get("MINI", "RATE"), *ini.Get("MINI", "MAX")};
    EXPECT_EQ(read, edits);
    EXPECT_EQ(ini.Get("STOCK", "UNIT"), "0");
    EXPECT_EQ(ini.Get("STOCK", "MINI"), "1");

    // Start-up reads them again and stops at the empty rate, after the minimum and maximum;
    // from there on the page holds the file's texts, so the next save writes them back.
    const Started s = Load(file_);
    EXPECT_EQ(s.error, "'' は浮動小数点数ではありません（[UNIT] RATE）");
    // The keys read before the failing rate come back re-formatted: " 2000 " becomes "2000" and
    // "+7500.0" becomes "7500". The keys after it keep their stored text.
    EXPECT_EQ(EditsOf(s.page), (Edits{"2000", "", "7500", "'1000'", "[0.5];", "=-1 日本"}));
    EXPECT_EQ(ChecksOf(s.page), (Checks{false, true, true, true}));
}

TEST_F(SettingsFile, ASaveKeepsTheUsersLines) {
    WriteText(file_,
              "; settings for my broker\r\n"
              "[RegStatus]\r\n"
              "Registered=0\r\n"
              "[UNIT]\r\n"
              "MIN = 1500\r\n"
              "COMMENT=cheaper from April\r\n"
              "\r\n"
              "[Window]\r\n"
              "Left=10\r\n");
    OptionPage page;
    FillDefaults(page);
    ActiveSettings active;
    SaveSettings(file_, page, active);
    // Comments, unknown keys, blank lines and unknown sections stay in place, and CR LF is kept.
    // The existing MIN line keeps its key spelling but gets the new value right after "=". Missing
    // UNIT keys go after the section's last key line, before its blank line. Missing sections are
    // appended at the end.
    EXPECT_EQ(ReadText(file_),
              "; settings for my broker\r\n"
              "[RegStatus]\r\n"
              "Registered=1\r\n"
              "[UNIT]\r\n"
              "MIN =2000\r\n"
              "COMMENT=cheaper from April\r\n"
              "MAX=75000\r\n"
              "RATE=0.3\r\n"
              "\r\n"
              "[Window]\r\n"
              "Left=10\r\n"
              "[MINI]\r\n"
              "MIN=1000\r\n"
              "MAX=-1\r\n"
              "RATE=0.5\r\n"
              "[STOCK]\r\n"
              "UNIT=1\r\n"
              "MINI=0\r\n"
              "[TAX]\r\n"
              "SA=1\r\n"
              "SP=0\r\n");
    // The saved values are the defaults, and Registered is now 1, so the reload equals the
    // defaults.
    EXPECT_EQ(Load(file_).active, DefaultActiveSettings());
}

// The state before a save that must fail: the defaults active and shown by the indicators,
// and a page whose apply would change all of it.
struct BeforeSave {
    OptionPage page;
    ActiveSettings active;

    BeforeSave() {
        FillDefaults(page);
        ApplySettings(page, active);
        // Every edit differs from the defaults and every box is flipped, so an apply after a
        // failed save would show in the active settings.
        page = PageWith({"100", "0.1", "200", "300", "0.7", "400"}, {false, true, false, true});
        // The indicators are set to their default texts, so ExpectNothingApplied can tell whether
        // an apply rewrote them.
        page.StaticText13 = "単位株";
        page.StaticText14 = "申告税";
    }

    // Returns the error message, or "" when the save succeeded.
    std::string Save(const fs::path& file, FileSystem& files = RealFileSystem()) {
        try {
            SaveSettings(file, page, active, files);
        } catch (const Error& e) {
            return e.what();
        }
        return "";
    }

    void ExpectNothingApplied() const {
        EXPECT_EQ(active, DefaultActiveSettings());
        EXPECT_EQ(page.StaticText13, "単位株");
        EXPECT_EQ(page.StaticText14, "申告税");
    }
};

TEST_F(SettingsFile, ASaveThatCannotWriteAppliesNothing) {
    // The folder cannot be made: a plain file stands on its path.
    WriteText(folder_.path() / "plain", "not a folder");
    const fs::path blocked = folder_.path() / "plain" / "Tesuro" / "Tesuro.Ini";
    BeforeSave state;
    EXPECT_EQ(state.Save(blocked), blocked.string() + " に書き込めません");
    state.ExpectNothingApplied();
    EXPECT_EQ(ReadText(folder_.path() / "plain"), "not a folder");

    // A folder in the file's place.
    fs::create_directories(file_);
    EXPECT_EQ(state.Save(file_), file_.string() + " に書き込めません");
    state.ExpectNothingApplied();
    EXPECT_TRUE(fs::is_directory(file_));
    fs::remove(file_);

    // A read-only file is left alone, even by a user whom the system would let replace it.
    const std::string kept = "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=1500\n";
    WriteText(file_, kept);
    // Read permission only, with no write bit for anyone. The save still refuses, and leaves no
    // temporary file.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(state.Save(file_), file_.string() + " に書き込めません");
    state.ExpectNothingApplied();
    EXPECT_EQ(ReadText(file_), kept);
    EXPECT_EQ(FolderEntries(file_.parent_path()), std::set<std::string>{"Tesuro.Ini"});
    fs::remove(file_);

    // A text that cannot be held on one line leaves the old file as it was.
    const std::string old = "[RegStatus]\nRegistered=1\n";
    WriteText(file_, old);
    // A newline inside a value would start a new line, here a forged section header, so the save
    // is refused before the old file changes.
    state.page.Edit5 = "0.5\n[RegStatus]";
    EXPECT_EQ(state.Save(file_), file_.string() + " に書き込めません");
    state.ExpectNothingApplied();
    EXPECT_EQ(ReadText(file_), old);
    EXPECT_EQ(FolderEntries(file_.parent_path()), std::set<std::string>{"Tesuro.Ini"});
}

// Fails one step of the save the way the system would.
class FaultyFiles : public FileSystem {
  public:
    enum class Step { kNone, kFolders, kTemporary, kWrite, kSync, kClose, kRename, kSyncFolder };
    explicit FaultyFiles(Step step) : step_(step) {}

    bool CreateFolders(const fs::path& folder) override {
        // Each failing step sets the errno the real call would set for that failure, then reports
        // failure without calling through.
        return Fail(Step::kFolders, EACCES) ? false : FileSystem::CreateFolders(folder);
    }
    int CreateTemporary(const fs::path& target, fs::path& created) override {
        return Fail(Step::kTemporary, EDQUOT) ? -1 : FileSystem::CreateTemporary(target, created);
    }
    // The disk fills up after the first few bytes.
    long Write(int fd, const char* data, std::size_t size) override {
        // With kWrite the first call is cut to 7 bytes, a short write, and written_ becomes 7.
        // Every later call fails with ENOSPC, so the failure comes partway through the text.
        if (step_ == Step::kWrite && written_ > 0) {
            errno = ENOSPC;
            return -1;
        }
        const long n = FileSystem::Write(fd, data, step_ == Step::kWrite ? 7 : size);
        written_ += n > 0 ? n : 0;
        return n;
    }
    bool Sync(int fd) override { return Fail(Step::kSync, EIO) ? false : FileSystem::Sync(fd); }
    bool Close(int fd) override {
        // The real descriptor is closed before the failure is reported, so this step leaks no
        // descriptor.
        const bool closed = FileSystem::Close(fd);
        return Fail(Step::kClose, EIO) ? false : closed;
    }
    bool Rename(const fs::path& from, const fs::path& to) override {
        return Fail(Step::kRename, EXDEV) ? false : FileSystem::Rename(from, to);
    }
    bool SyncFolder(const fs::path& folder) override {
        return Fail(Step::kSyncFolder, EINVAL) ? false : FileSystem::SyncFolder(folder);
    }

  private:
    // errno is set only for the chosen step; every other step passes through unchanged.
    bool Fail(Step step, int error) {
        if (step_ != step) {
            return false;
        }
        errno = error;
        return true;
    }
    Step step_;
    long written_ = 0;
};

TEST_F(SettingsFile, AFailedStepLeavesTheOldFileWhole) {
    const std::string old = "; mine\n[RegStatus]\nRegistered=1\n[UNIT]\nMIN=1500\n";
    using Step = FaultyFiles::Step;
    // kSyncFolder is left out because it comes after the rename, when the new file is already in
    // place.
    for (Step step : {Step::kFolders, Step::kTemporary, Step::kWrite, Step::kSync, Step::kClose,
                      Step::kRename}) {
        SCOPED_TRACE(static_cast<int>(step));
        WriteText(file_, old);
        FaultyFiles files(step);
        BeforeSave state;
        EXPECT_EQ(state.Save(file_, files), file_.string() + " に書き込めません");
        state.ExpectNothingApplied();
        EXPECT_EQ(ReadText(file_), old);
        // For every failing step the old text survives and the temporary file is gone.
        EXPECT_EQ(FolderEntries(file_.parent_path()), std::set<std::string>{"Tesuro.Ini"});
    }

    // Once the rename is done the new file is in place: a folder that cannot be flushed
    // does not fail the save.
    FaultyFiles files(Step::kSyncFolder);
    BeforeSave state;
    EXPECT_EQ(state.Save(file_, files), "");
    EXPECT_EQ(Load(file_).active, state.active);
    // The indicator changed, showing that the apply ran once the save counted as done.
    EXPECT_EQ(state.page.StaticText13, "ミニ株");
}

// The program dies after the temporary file is written and flushed, before the rename.
class DyingFiles : public FileSystem {
  public:
    // _exit skips destructors and cleanup, much as a crash at this point would.
    bool Rename(const fs::path&, const fs::path&) override { ::_exit(7); }
};

TEST_F(SettingsFile, DeathBeforeTheRenameLeavesTheOldFile) {
    const std::string old = "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=1500\n";
    WriteText(file_, old);
    // EXPECT_EXIT runs the block in a separate process, so only the file on disk carries over to
    // the checks below.
    EXPECT_EXIT(
        {
            DyingFiles files;
            BeforeSave state;
            state.Save(file_, files);
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(ReadText(file_), old);
    EXPECT_EQ(Load(file_).page.Edit1, "1500");
}

TEST_F(SettingsFile, ConcurrentSavesAndLoadsSeeWholeFiles) {
    const OptionPage first = PageWith(kDefaultEdits, kDefaultChecks);
    const OptionPage second =
        PageWith({"500", "0.1", "1000", "1500", "-1", "1500"}, {false, true, false, true});
    {
        // One save before the threads start, so the loader never meets a missing file.
        OptionPage page = first;
        ActiveSettings active;
        SaveSettings(file_, page, active);
    }
    // The page is taken by value because a save changes the page it is given; each saver thread
    // needs its own copy.
    auto saver = [this](OptionPage page) {
        ActiveSettings active;
        for (int i = 0; i < 30; ++i) {
            SaveSettings(file_, page, active);
        }
    };
    std::vector<Edits> seen;
    auto loader = [&] {
        for (int i = 0; i < 60; ++i) {
            const Started s = Load(file_);
            // An error is stored as an Edits whose first text is the message, so the check below
            // fails on it and prints it.
            seen.push_back(s.error.empty() ? EditsOf(s.page) : Edits{s.error});
        }
    };
    std::thread a(saver, first), b(saver, second), c(loader);
    a.join();
    b.join();
    c.join();
    for (const Edits& edits : seen) {
        EXPECT_TRUE(edits == EditsOf(first) || edits == EditsOf(second)) << edits[0];
    }
    const Edits last = EditsOf(Load(file_).page);
    EXPECT_TRUE(last == EditsOf(first) || last == EditsOf(second));
    // After 60 interleaved saves, no temporary file is left.
    EXPECT_EQ(FolderEntries(file_.parent_path()), std::set<std::string>{"Tesuro.Ini"});
}

// Sets an environment variable for one test (nullptr unsets it) and restores it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into old_ because the pointer getenv returns may not stay valid once the variable
        // is set again.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }

  private:
    void Set(const char* value) {
        if (value) {
            ::setenv(name_, value, 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // The caller's pointer is kept as is, so the name must outlive this object; string literals
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultSettingsPath, FollowsTheUsersConfigurationFolder) {
    ScopedEnv home("HOME", "/home/kabu");
    struct Row {
        const char* config;
        const char* path;
    };
    // XDG_CONFIG_HOME counts only when it is set, non-empty and absolute. Unset, empty or relative
    // values all fall back to HOME's .config, giving /home/kabu/.config/Tesuro/Tesuro.Ini.
    for (const Row& row : {Row{"/var/conf", "/var/conf/Tesuro/Tesuro.Ini"},
                           Row{nullptr, "/home/kabu/.config/Tesuro/Tesuro.Ini"},
                           Row{"", "/home/kabu/.config/Tesuro/Tesuro.Ini"},
                           Row{"relative/conf", "/home/kabu/.config/Tesuro/Tesuro.Ini"}}) {
        ScopedEnv config("XDG_CONFIG_HOME", row.config);
        EXPECT_EQ(DefaultSettingsPath(), fs::path(row.path)) << (row.config ? row.config : "unset");
    }
}

// A window under a "," locale reads the README's "." files and writes its own separator; a
// program reading "." (tesuro-calc) reads that file back under the same locale.
TEST_F(SettingsFile, FilesReadUnderEitherDecimalSeparator) {
    // Puts the separator back to "." even when an ASSERT ends the test early.
    struct Restore {
        ~Restore() { SetDecimalSeparator('.'); }
    } restore;
    SetDecimalSeparator(',');
    WriteText(file_,
              "[RegStatus]\nRegistered=1\n[UNIT]\nMIN=2000.5\nMAX=-1\nRATE=0.3\n"
              "BANDS=100000:0.5%+1.5;*:99\n[RULES]\nTAX=2014\nCTAX=8.5\n");
    Started s = Load(file_);
    ASSERT_EQ(s.error, "");
    // The file's "2000.5" is shown with the locale's separator, as "2000,5".
    EXPECT_EQ(s.page.Edit1, "2000,5");
    EXPECT_EQ(s.page.Edit2, "0,3");
    EXPECT_EQ(s.page.UnitBands, "100000:0,5%+1,5;*:99");
    EXPECT_EQ(s.active.Rules.consumptionTaxRate, 8.5);
    SaveSettings(file_, s.page, s.active);
    const std::string saved = ReadText(file_);
    EXPECT_NE(saved.find("RATE=0,3\n"), std::string::npos);
    EXPECT_NE(saved.find("CTAX=8,5\n"), std::string::npos);
    const ActiveSettings underComma = s.active;
    // A file written with "," reloads under "," to the same active settings.
    EXPECT_EQ(Load(file_).active, underComma);

    SetDecimalSeparator('.');
    // Under ",", each "," becomes "."; "0,3" under "." and "0.3" under "," come back unchanged.
    EXPECT_EQ(WithReadSeparator("100000:0,5%+1,5;*:99", ','), "100000:0.5%+1.5;*:99");
    EXPECT_EQ(WithReadSeparator("0,3", '.'), "0,3");  // a "." locale takes no ","
    EXPECT_EQ(WithReadSeparator("0.3", ','), "0.3");
}

}  // namespace
}  // namespace tesuro
