#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesuro {

// The text of an INI file, kept as it was read so that a rewrite changes only the values it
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
    // The same value whole, however long.
    std::optional<std::string> GetWhole(std::string_view section, std::string_view key) const;

    // Writes the value after "=" exactly as given: replaces the value of the first line that
    // holds the key, or adds a line after the section's last key (or its header), or adds the
    // section at the end of the text. Returns false and changes nothing when the value would
    // not read back as written: longer than kMaxValueBytes or holding a CR or LF; or when a
    // name could not be read back as written (empty, blanks at its ends, CR, LF, "]" in a
    // section name, "=" in a key, a key starting with "[", ";" or "#").
    [[nodiscard]] bool Set(std::string_view section, std::string_view key, std::string_view value);

    // The whole text, as parsed plus the changes made by Set.
    std::string Text() const;

  private:
    struct Line {
        std::size_t bodyEnd;  // where the text before the line end stops
        std::size_t next;     // where the following line starts
    };
    Line LineAt(std::size_t start) const;
    // Puts a line holding text before the one that starts at `at`, as entry `entry`.
    void Insert(std::size_t entry, std::size_t at, std::string_view text);

    // The text as read and changed, byte-order mark included. Only the section and key lines
    // have an entry, so blank lines and comments cost nothing beyond their bytes.
    std::string text_;
    std::size_t begin_ = 0;             // where the first line starts: after a byte-order mark
    std::string newline_ = "\n";        // the end given to added lines: the text's first line end
    std::vector<std::size_t> entries_;  // where each section or key line starts, in file order
};

}  // namespace tesuro
