#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesuro {

// The text of an INI file, kept line by line so that a rewrite changes only the values it
// sets and leaves comments, unknown keys, blank lines and line ends as they were.
//
// Reading rules:
// - Lines end at LF or CR LF (a CR just before the end of the text ends a line too); a UTF-8
//   byte-order mark at the start is skipped. Any other CR is part of the line.
// - A line whose first character other than blanks (space, tab) is "[" opens a section; its
//   name runs to the first "]" (or the line end), blanks around it removed.
// - A line starting with ";" or "#" after blanks is a comment.
// - Any other line with an "=" holds a key: the name is the text before the first "=",
//   blanks around it removed; the value is everything after that "=" up to the line end,
//   byte for byte, nothing trimmed and no quotes removed.
// - Section and key names match without regard to ASCII letter case. A section that appears
//   more than once is read as one: the first line holding the key, in file order, wins.
//   Key lines before the first section belong to no section.
class IniFile {
  public:
    // A value comes back with at most this many bytes.
    static constexpr std::size_t kMaxValueBytes = 2047;

    IniFile() = default;
    static IniFile Parse(std::string_view text);

    // The value's text, cut to kMaxValueBytes; nullopt when the key is missing.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // Writes the value after "=" exactly as given: replaces the value of the first line that
    // holds the key, or adds a line after the section's last key (or its header), or adds the
    // section at the end of the text. Returns false and changes nothing when the value holds
    // a CR or LF, or a name could not be read back as written (empty, blanks at its ends,
    // CR, LF, "]" in a section name, "=" in a key, a key starting with "[", ";" or "#").
    [[nodiscard]] bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole text, as parsed plus the changes made by Set.
    std::string Text() const;

  private:
    enum class Kind { kOther, kSection, kKey };
    struct Line {
        std::string text;
        std::string end;  // "\n", "\r\n", "\r" or "" for a last line without an end
        Kind kind = Kind::kOther;
        std::string name;         // section or key name, blanks removed
        std::size_t valueAt = 0;  // for a key: where the value starts in text
    };

    static Line Classify(std::string text, std::string end);
    void Insert(std::size_t at, std::string text);

    bool bom_ = false;
    std::string newline_ = "\n";  // the end given to added lines: the text's first line end
    std::vector<Line> lines_;
};

}  // namespace tesuro
