#include "settings/settings_file.h"

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/error.h"
#include "engine/home_folder.h"
#include "engine/number_text.h"
#include "settings/ini_file.h"
#include "settings/option_fields.h"
#include "settings/stored_number_text.h"

namespace tesuro {
namespace {

namespace fs = std::filesystem;

// The path errors name: absolute, symbolic links left as they are.
fs::path FullPath(const fs::path& file) {
    std::error_code error;
    fs::path full = fs::absolute(file, error);
    return error ? file : full;
}

// A boolean value: true for a non-zero integer by the share-count rule, false for zero, the
// fallback for a missing key or any other text.
bool ReadFlag(const IniFile& ini, std::string_view section, std::string_view key, bool fallback) {
    const std::optional<std::string> text = ini.Get(section, key);
    if (!text) {
        return fallback;
    }
    try {
        return QuantityFromText(*text) != 0;
    } catch (const Error&) {
        return fallback;
    }
}

std::string KeyName(const OptionField& field) {
    return "[" + std::string(field.section) + "] " + std::string(field.key);
}

Error CannotRead(const std::string& path) {
    return Error(ErrorKind::CannotRead, path + " を読み込めません", "Cannot read " + path);
}

// On a load a cannot-read failure, on a save a cannot-write one.
Error ValueTooLong(const OptionField& field, ErrorKind kind) {
    const std::string bytes = std::to_string(IniFile::kMaxValueBytes);
    return Error(kind, KeyName(field) + " の値が" + bytes + "バイトを超えています",
                 "The value of " + KeyName(field) + " is longer than " + bytes + " bytes");
}

// A field's value as the file holds it, before conversion: a missing key reads as its field's
// missing text ("-1" for a fee bound or rate: no bound, or the flat mode; the default for the
// keys of today's rules); a value of the 2003 keys is cut as the load reads it, one of the
// others comes whole.
std::string StoredText(const IniFile& ini, const OptionField& field) {
    const std::optional<std::string> value =
        field.optional ? ini.GetWhole(field.section, field.key) : ini.Get(field.section, field.key);
    return value.value_or(std::string(field.missingText));
}

// Converts one stored value into the working values; a failure raises the conversion Error
// with the key it came from (a table's names its schedule and row already).
void ReadStoredField(const IniFile& ini, const OptionField& field, ActiveSettings& working) {
    const std::string text = StoredText(ini, field);
    auto failed = [&](const Error& error) {
        return SettingsFileError(error, std::string(field.section), std::string(field.key));
    };
    if (field.optional && text.size() > IniFile::kMaxValueBytes) {
        throw failed(ValueTooLong(field, ErrorKind::CannotRead));
    }
    try {
        const bool number = field.kind != FieldKind::Choice && field.kind != FieldKind::Switch &&
                            field.kind != FieldKind::Preference;
        StoreSetting(field, number ? WithReadSeparator(text) : text, working);
    } catch (const Error& e) {
        throw failed(field.kind == FieldKind::Table ? e : e.At(KeyName(field)));
    }
}

// Reads the stored settings over the working values, each as soon as it converts. A value
// that does not convert raises its Error and leaves the rest as they were; the fields from
// it on are returned, so the page can keep their texts as the file has them.
std::vector<const OptionField*> ReadStored(const IniFile& ini, ActiveSettings& working,
                                           std::exception_ptr& failure) {
    if (!ReadFlag(ini, kMarkerSection, kMarkerKey, false)) {
        return {};
    }
    const OptionFieldOrder& fields = FieldsInFileOrder();
    for (auto at = fields.begin(); at != fields.end(); ++at) {
        const OptionField& field = **at;
        if (field.kind == FieldKind::Flag) {
            StoreSetting(field, ReadFlag(ini, field.section, field.key, field.flag(working)),
                         working);
            continue;
        }
        try {
            ReadStoredField(ini, field, working);
        } catch (const Error&) {
            failure = std::current_exception();
            return {at, fields.end()};
        }
    }
    return {};
}

// After a failed load: the fields the load did not get to show the file's own texts, so a
// save writes back what it could not convert instead of erasing it.
void ShowStored(const IniFile& ini, const std::vector<const OptionField*>& fields,
                OptionPage& page) {
    for (const OptionField* field : fields) {
        if (field->text != nullptr) {
            page.*field->text = StoredText(ini, *field);
        } else {
            page.*field->checked =
                ReadFlag(ini, field->section, field->key, field->defaultText == "1");
        }
    }
}

// What a window computes with when the file could not be loaded: the built-in settings, with
// the captions they give.
void ApplyBuiltIn(OptionPage& page, ActiveSettings& active) {
    OptionPage builtIn;
    FillDefaults(builtIn);
    active = ActiveSettings{};
    ApplySettings(builtIn, active);
    page.StaticText13 = builtIn.StaticText13;
    page.StaticText14 = builtIn.StaticText14;
    page.CheckBox3Caption = builtIn.CheckBox3Caption;
    page.CheckBox4Caption = builtIn.CheckBox4Caption;
}

void ShowOnPage(const ActiveSettings& working, OptionPage& page) {
    for (const OptionField& field : kOptionFields) {
        if (field.text != nullptr) {
            page.*field.text = SettingText(field, working);
        } else {
            page.*field.checked = SettingText(field, working) == "1";
        }
    }
}

// Puts the page's texts and check states into the file text; false when one cannot be held.
// A value longer than a load gives back raises its own Error: cutting it would change it.
bool StorePage(const OptionPage& page, IniFile& ini) {
    if (!ini.Set(kMarkerSection, kMarkerKey, "1")) {
        return false;
    }
    for (const OptionField* field : FieldsInFileOrder()) {
        const std::string_view value = field->text != nullptr
                                           ? std::string_view(page.*field->text)
                                           : std::string_view(page.*field->checked ? "1" : "0");
        if (field->optional && value == field->defaultText &&
            !ini.Get(field->section, field->key)) {
            continue;
        }
        if (value.size() > IniFile::kMaxValueBytes) {
            throw ValueTooLong(*field, ErrorKind::CannotWrite);
        }
        if (!ini.Set(field->section, field->key, value)) {
            return false;
        }
    }
    return true;
}

bool WriteAll(FileSystem& files, int fd, std::string_view text) {
    while (!text.empty()) {
        const long written = files.Write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Replaces the file by one holding text: a temporary file beside it, written and flushed to
// disk, then renamed over it. On failure the temporary file is removed and the old file is
// untouched. The temporary files of saves that died on the way are removed first.
bool ReplaceFile(FileSystem& files, const fs::path& file, std::string_view text) {
    const fs::path folder = file.parent_path();
    if (!files.CreateFolders(folder)) {
        return false;
    }
    files.RemoveStaleTemporaries(file);
    fs::path temporary;
    const int fd = files.CreateTemporary(file, temporary);
    if (fd < 0) {
        return false;
    }
    bool done = WriteAll(files, fd, text) && files.Sync(fd);
    done = files.Close(fd) && done;
    done = done && files.Rename(temporary, file);
    if (!done) {
        files.Remove(temporary);
        return false;
    }
    // The new file is in place; a folder that cannot be flushed changes nothing for the user.
    files.SyncFolder(folder);
    return true;
}

}  // namespace

bool SettingsFileExists(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    // A path that cannot be looked at is not known to be free.
    return status.type() != fs::file_type::not_found;
}

fs::path DefaultSettingsPath() {
    fs::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && *config != '\0' && fs::path(config).is_absolute()) {
        base = config;
    } else {
        base = HomeFolder() / ".config";
    }
    return base / "Tesuro" / "Tesuro.Ini";
}

namespace {

void Load(const fs::path& file, OptionPage& page, ActiveSettings& active, FileSystem& files,
          bool missingFails) {
    const fs::path full = FullPath(file);
    ActiveSettings working = DefaultActiveSettings();
    std::exception_ptr failure;
    std::string text;
    IniFile ini;
    std::vector<const OptionField*> unread;
    switch (files.ReadFile(full, text)) {
        case FileSystem::ReadStatus::kRead:
            ini = IniFile::Parse(text);
            unread = ReadStored(ini, working, failure);
            break;
        case FileSystem::ReadStatus::kMissing:
            if (!missingFails) {
                break;
            }
            [[fallthrough]];
        case FileSystem::ReadStatus::kFailed:
            failure = std::make_exception_ptr(SettingsFileError(CannotRead(full.string()), "", ""));
            break;
    }
    ShowOnPage(working, page);
    if (failure) {
        ShowStored(ini, unread, page);
        ApplyBuiltIn(page, active);
        std::rethrow_exception(failure);
    }
    ApplySettings(page, active);
}

}  // namespace

void LoadSettings(const fs::path& file, OptionPage& page, ActiveSettings& active,
                  FileSystem& files) {
    Load(file, page, active, files, false);
}

void LoadSettings(const fs::path& file, OptionPage& page, ActiveSettings& active) {
    LoadSettings(file, page, active, RealFileSystem());
}

void LoadNamedSettings(const fs::path& file, OptionPage& page, ActiveSettings& active,
                       FileSystem& files) {
    Load(file, page, active, files, true);
}

void LoadNamedSettings(const fs::path& file, OptionPage& page, ActiveSettings& active) {
    LoadNamedSettings(file, page, active, RealFileSystem());
}

void SaveSettings(const fs::path& file, OptionPage& page, ActiveSettings& active,
                  FileSystem& files) {
    const fs::path full = FullPath(file);
    const Error failed(ErrorKind::CannotWrite, full.string() + " に書き込めません",
                       "Cannot write " + full.string());
    // A linked file is replaced where it lives, so the link keeps showing the saved settings.
    fs::path target;
    if (!files.FollowLinks(full, target)) {
        throw failed;
    }
    std::string old;
    const FileSystem::ReadStatus status = files.ReadFile(target, old);
    if (status == FileSystem::ReadStatus::kFailed ||
        (status == FileSystem::ReadStatus::kRead && files.IsReadOnly(target))) {
        throw failed;
    }
    IniFile ini = status == FileSystem::ReadStatus::kRead ? IniFile::Parse(old) : IniFile();
    if (!StorePage(page, ini)) {
        throw failed;
    }
    // A file the next load would refuse as too large is no saved settings.
    const std::string text = ini.Text();
    if (text.size() > FileSystem::kMaxFileBytes || !ReplaceFile(files, target, text)) {
        throw failed;
    }
    ApplySettings(page, active);
}

void SaveSettings(const fs::path& file, OptionPage& page, ActiveSettings& active) {
    SaveSettings(file, page, active, RealFileSystem());
}

}  // namespace tesuro
