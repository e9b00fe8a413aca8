/*
 * Keeps an INI text as it was read and edits it in place, so comments, blank lines, order and line
 * endings survive. Parse records in entries_ the offset of each section or key line, skips a
 * leading kBom, and takes newline_ from the first line break. Get and Set rescan those entries and
 * match names case-insensitively in ASCII. Set rewrites a value in place or inserts a line, then
 * shifts every later offset so that entries_ stays in step with text_.
 */
#include "settings/ini_file.h"

#include <algorithm>
#include <utility>

#include "engine/number_text.h"

namespace tesuro {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only A to Z are folded; every other byte, UTF-8 included, must match exactly.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A written name must read back the same, and Classify trims blanks and splits at line breaks, so
// either would change it.
bool IsPlainName(std::string_view name) {
    return !name.empty() && TrimSpacesAndTabs(name).size() == name.size() && !HasLineBreak(name);
}

bool IsSectionName(std::string_view name) {
    return IsPlainName(name) && name.find(']') == std::string_view::npos;
}

// Rejects names that Classify would read differently: an '=' would end the name early, and a
// leading '[', ';' or '#' makes a section or a comment.
bool IsKeyName(std::string_view name) {
    return IsPlainName(name) && name.find('=') == std::string_view::npos && name[0] != '[' &&
           name[0] != ';' && name[0] != '#';
}

enum class Kind { kOther, kSection, kKey };

// What one line holds, by the reading rules.
struct Classified {
    Kind kind = Kind::kOther;
    std::string_view name;    // section or key name, blanks removed
    std::size_t valueAt = 0;  // for a key: where the value starts in the line
};

// A header needs only a leading '['. Without ']' the name runs to the line's end, and text after
// ']' is ignored, so "  [View] x" gives section "View".
Classified Classify(std::string_view line) {
    Classified classified;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return classified;
    }
    if (line[first] == '[') {
        const std::size_t close = line.find(']', first + 1);
        const std::size_t stop = close == std::string_view::npos ? line.size() : close;
        classified.kind = Kind::kSection;
        classified.name = TrimSpacesAndTabs(line.substr(first + 1, stop - first - 1));
        return classified;
    }
    if (line[first] == ';' || line[first] == '#') {
        return classified;
    }
    // Comment signs count only at the line's start, and a line with no '=' is neither section nor
    // key. The value is everything after the first '=', untrimmed, so "a = b" gives key "a" with
    // value " b".
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
        classified.kind = Kind::kKey;
        classified.name = TrimSpacesAndTabs(line.substr(0, equals));
        classified.valueAt = equals + 1;
    }
    return classified;
}

}  // namespace

// bodyEnd leaves out the LF and a CR before it; next is where the following line starts. For
// "a=1\r\nb" from 0, that gives bodyEnd 3 and next 5.
IniFile::Line IniFile::LineAt(std::size_t start) const {
    std::size_t stop = text_.find('\n', start);
    const std::size_t next = stop == std::string::npos ? text_.size() : stop + 1;
    if (stop == std::string::npos) {
        stop = text_.size();
    }
    if (stop > start && text_[stop - 1] == '\r') {
        --stop;  // CR LF, or a CR ending the text
    }
    return {stop, next};
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile file;
    file.text_ = text;
    if (text.starts_with(kBom)) {
        file.begin_ = kBom.size();
    }
    const std::string_view all = file.text_;
    // Only the first line break decides what inserted lines end with; a text with none leaves
    // newline_ as IniFile starts it.
    if (const std::size_t lf = all.find('\n', file.begin_); lf != std::string_view::npos) {
        file.newline_ = (lf > file.begin_ && all[lf - 1] == '\r') ? "\r\n" : "\n";
    }
    for (std::size_t start = file.begin_; start < all.size();) {
        const Line line = file.LineAt(start);
        if (Classify(all.substr(start, line.bodyEnd - start)).kind != Kind::kOther) {
            file.entries_.push_back(start);
        }
        start = line.next;
    }
    return file;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    std::optional<std::string> value = GetWhole(section, key);
    // Values longer than kMaxValueBytes are cut to it here, while GetWhole gives them whole.
    if (value && value->size() > kMaxValueBytes) {
        value->resize(kMaxValueBytes);
    }
    return value;
}

std::optional<std::string> IniFile::GetWhole(std::string_view section, std::string_view key) const {
    const std::string_view all = text_;
    bool inSection = false;
    // A key before any header, or under another section, never matches. A name that repeats, even
    // in a second same-named section, gives its first value.
    for (const std::size_t start : entries_) {
        const std::string_view line = all.substr(start, LineAt(start).bodyEnd - start);
        const Classified classified = Classify(line);
        if (classified.kind == Kind::kSection) {
            inSection = SameName(classified.name, section);
        } else if (inSection && SameName(classified.name, key)) {
            return std::string(line.substr(classified.valueAt));
        }
    }
    return std::nullopt;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (value.size() > kMaxValueBytes || HasLineBreak(value) || !IsSectionName(section) ||
        !IsKeyName(key)) {
        return false;
    }
    bool inSection = false;
    bool inFirst = false;  // inside the first line block of this section
    // After that block's last key line, or its header: the entry and the byte it starts at.
    std::optional<std::pair<std::size_t, std::size_t>> addAt;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::size_t start = entries_[i];
        const Line line = LineAt(start);
        const Classified classified =
            Classify(std::string_view(text_).substr(start, line.bodyEnd - start));
        if (classified.kind == Kind::kSection) {
            inSection = SameName(classified.name, section);
            inFirst = inSection && !addAt;
            if (inFirst) {
                addAt.emplace(i + 1, line.next);
            }
        } else if (inSection) {
            if (SameName(classified.name, key)) {
                const std::size_t from = start + classified.valueAt;
                // Only the value's bytes are replaced, and later entries move by the change in
                // length: writing "10" over "X=5" adds 1 to each later offset.
                text_.replace(from, line.bodyEnd - from, value);
                for (std::size_t j = i + 1; j < entries_.size(); ++j) {
                    entries_[j] = entries_[j] + value.size() - (line.bodyEnd - from);
                }
                return true;
            }
            if (inFirst) {
                addAt.emplace(i + 1, line.next);
            }
        }
    }
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    if (addAt) {
        Insert(addAt->first, addAt->second, keyLine);
    } else {
        // With no such section, a header and the key are appended at the end, each through Insert.
        Insert(entries_.size(), text_.size(), "[" + std::string(section) + "]");
        Insert(entries_.size(), text_.size(), keyLine);
    }
    return true;
}

void IniFile::Insert(std::size_t entry, std::size_t at, std::string_view text) {
    // Only the last line may end in nothing or in a bare CR; neither ends it once a line
    // follows.
    if (at > begin_ && text_[at - 1] != '\n') {
        if (text_[at - 1] == '\r') {
            // A trailing bare CR is swapped for newline_, because LineAt ends lines only at LF and
            // the CR would otherwise stay in that line.
            text_.replace(at - 1, 1, newline_);
            at += newline_.size() - 1;
        } else {
            text_.insert(at, newline_);
            at += newline_.size();
        }
    }
    const std::string line = std::string(text) + newline_;
    text_.insert(at, line);
    // Offsets before the insertion point lie before at and stay as they are; the new entry goes in
    // order and every later one moves by the inserted length.
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(entry), at);
    for (std::size_t j = entry + 1; j < entries_.size(); ++j) {
        entries_[j] += line.size();
    }
}

std::string IniFile::Text() const {
    return text_;
}

}  // namespace tesuro
