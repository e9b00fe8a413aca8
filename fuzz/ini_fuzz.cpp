// The INI layer on arbitrary bytes: loading any file never crashes, and any set of single-line
// value texts written into any file reads back identical.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/error.h"
#include "fuzz/check.h"
#include "settings/ini_file.h"
#include "settings/option_fields.h"
#include "settings/settings_file.h"

namespace {

using namespace tesuro;

// Hands the fuzz input to the loader as the settings file's contents.
class InputFile : public FileSystem {
  public:
    explicit InputFile(std::string_view text) : text_(text) {}
    ReadStatus ReadFile(const std::filesystem::path&, std::string& text) override {
        text = text_;
        return ReadStatus::kRead;
    }

  private:
    std::string text_;
};

// The marker, then every option field's key in the file's order.
std::vector<std::pair<std::string_view, std::string_view>> FileKeys() {
    std::vector<std::pair<std::string_view, std::string_view>> keys{{kMarkerSection, kMarkerKey}};
    for (const OptionField* field : FieldsInFileOrder()) {
        keys.emplace_back(field->section, field->key);
    }
    return keys;
}

const std::vector<std::pair<std::string_view, std::string_view>> kKeys = FileKeys();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The whole input as a settings file.
    InputFile file(input);
    OptionPage page;
    ActiveSettings active;
    try {
        LoadSettings("Tesuro.Ini", page, active, file);
    } catch (const Error&) {
    }

    // The input up to the first NUL as an existing file, the rest as values, one per line.
    const std::size_t cut = input.find('\0');
    IniFile ini = IniFile::Parse(input.substr(0, cut));
    std::vector<std::string> written(kKeys.size());
    std::vector<bool> set(kKeys.size());
    std::string_view values = cut == std::string_view::npos ? "" : input.substr(cut + 1);
    for (std::size_t i = 0; i < kKeys.size() && !values.empty(); ++i) {
        const std::size_t end = values.find('\n');
        written[i] = std::string(values.substr(0, end));
        values = end == std::string_view::npos ? "" : values.substr(end + 1);
        set[i] = ini.Set(kKeys[i].first, kKeys[i].second, written[i]);
        // Every text an option edit takes is a single line of at most kMaxValueBytes: the
        // save must take it.
        FUZZ_CHECK(set[i] || written[i].find('\r') != std::string::npos ||
                   written[i].size() > IniFile::kMaxValueBytes);
    }
    const IniFile reread = IniFile::Parse(ini.Text());
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (set[i]) {
            const std::optional<std::string> value = reread.Get(kKeys[i].first, kKeys[i].second);
            FUZZ_CHECK(value.has_value());
            FUZZ_CHECK(*value == written[i].substr(0, IniFile::kMaxValueBytes));
        }
    }
    return 0;
}
