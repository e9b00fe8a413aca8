/*
 * Models INI reading and writing in the plainest form, as a reference. The constructor splits the
 * text into Line records, each holding a body and its end sequence, and records a leading
 * byte-order mark and the first LF-bearing end. Get and Set scan those lines from the top,
 * tracking whether the latest section header matches. Set edits a matching key in place, inserts
 * after the first matching block's last key, or appends a new section. Text rejoins bodies and
 * ends exactly, so untouched lines come back byte for byte. Section and key names match after
 * trimming blanks and tabs, ignoring ASCII case.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesuro::test_files {

// The INI reading and writing rules in their plainest form, one object per line, to compare
// the compact IniFile against. Slow and memory-hungry on purpose: nothing here is clever.
class LineByLineIni {
  public:
    explicit LineByLineIni(std::string_view text) {
        if (text.starts_with(kBom)) {
            bom_ = true;
            // The mark is never part of the first line's body, so a header right after it still
            // reads; Text puts it back.
            text.remove_prefix(kBom.size());
        }
        bool newlineSeen = false;
        while (!text.empty()) {
            const std::size_t lf = text.find('\n');
            const std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
            // Only LF ends a line, and a CR directly before that LF or at the very end joins the
            // end. "a\rb\r\n" gives body "a\rb" and end "\r\n"; a last "SA=1\r" gives body "SA=1"
            // and end "\r".
            std::size_t bodyEnd = lf == std::string_view::npos ? text.size() : lf;
            if (bodyEnd > 0 && text[bodyEnd - 1] == '\r') {
                --bodyEnd;
            }
            Line line{std::string(text.substr(0, bodyEnd)),
                      std::string(text.substr(bodyEnd, next - bodyEnd))};
            // newline_ becomes the first end containing LF ("\n" or "\r\n"); with none, the
            // default "\n" stays for inserted lines.
            if (!newlineSeen && line.end.ends_with('\n')) {
                newline_ = line.end;
                newlineSeen = true;
            }
            lines_.push_back(line);
            text.remove_prefix(next);
        }
    }

    std::optional<std::string> Get(std::string_view section, std::string_view key) const {
        bool inSection = false;
        for (const Line& line : lines_) {
            if (IsSection(line.text)) {
                // Every header resets the match, so keys under a later different section are
                // skipped, while a repeated matching section resumes matching.
                inSection = Same(SectionName(line.text), section);
            } else if (inSection && IsKey(line.text) && Same(KeyName(line.text), key)) {
                // The value is everything after the first '=', untrimmed and capped at 2047 bytes;
                // the first matching key wins.
                return line.text.substr(line.text.find('=') + 1, 2047);
            }
        }
        return std::nullopt;
    }

    // The caller passes only names and values IniFile accepts.
    void Set(std::string_view section, std::string_view key, std::string_view value) {
        bool inSection = false;
        bool inFirst = false;
        std::optional<std::size_t> addAt;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string& text = lines_[i].text;
            if (IsSection(text)) {
                inSection = Same(SectionName(text), section);
                // addAt only moves within the first block of the matching section: after its
                // header, then after each of its keys. Later blocks are searched for the key but
                // never become the insertion point.
                inFirst = inSection && !addAt;
                if (inFirst) {
                    addAt = i + 1;
                }
            } else if (inSection && IsKey(text)) {
                if (Same(KeyName(text), key)) {
                    // The key and any blanks before '=' stay as written; only the value is
                    // replaced.
                    lines_[i].text = text.substr(0, text.find('=') + 1) + std::string(value);
                    return;
                }
                if (inFirst) {
                    addAt = i + 1;
                }
            }
        }
        const std::string keyLine = std::string(key) + "=" + std::string(value);
        if (addAt) {
            Insert(*addAt, keyLine);
        } else {
            Insert(lines_.size(), "[" + std::string(section) + "]");
            Insert(lines_.size(), keyLine);
        }
    }

    std::string Text() const {
        std::string text = bom_ ? std::string(kBom) : "";
        for (const Line& line : lines_) {
            text += line.text + line.end;
        }
        return text;
    }

  private:
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    struct Line {
        std::string text;
        std::string end;
    };

    // Only spaces and tabs are trimmed, so a CR inside a body stays part of a name or value.
    static std::string Trim(std::string text) {
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string::npos) {
            return "";
        }
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }
    static char First(const std::string& text) {
        const std::string trimmed = Trim(text);
        return trimmed.empty() ? '\0' : trimmed[0];
    }
    static bool IsSection(const std::string& text) { return First(text) == '['; }
    // Needs a '=' anywhere and a first non-blank character that is not a header or comment mark.
    // "=v" is a key with an empty name, and blank lines never qualify.
    static bool IsKey(const std::string& text) {
        const char first = First(text);
        return first != '\0' && first != '[' && first != ';' && first != '#' &&
               text.find('=') != std::string::npos;
    }
    static std::string SectionName(const std::string& text) {
        // Name is the text from the first '[' to the first ']' or the line's end, trimmed. " [
        // unit ] tail" gives "unit", "[MINI" gives "MINI", and "[]" gives "".
        const std::string afterBracket = text.substr(text.find('[') + 1);
        return Trim(afterBracket.substr(0, afterBracket.find(']')));
    }
    static std::string KeyName(const std::string& text) {
        return Trim(text.substr(0, text.find('=')));
    }
    // Only A-Z are folded; every other byte, including non-ASCII, must match exactly.
    static bool Same(std::string a, std::string_view b) {
        std::string lowerB(b);
        auto lower = [](std::string& s) {
            std::transform(s.begin(), s.end(), s.begin(),
                           [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
        };
        lower(a);
        lower(lowerB);
        return a == lowerB;
    }

    void Insert(std::size_t at, const std::string& text) {
        // A previous last line with an empty or CR-only end gets newline_, so the inserted line
        // does not join onto it.
        if (at > 0 && !lines_[at - 1].end.ends_with('\n')) {
            lines_[at - 1].end = newline_;
        }
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{text, newline_});
    }

    bool bom_ = false;
    std::string newline_ = "\n";
    std::vector<Line> lines_;
};

}  // namespace tesuro::test_files
