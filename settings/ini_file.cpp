#include "settings/ini_file.h"

#include <algorithm>

namespace tesuro {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && TrimBlanks(name).size() == name.size() && !HasLineBreak(name);
}

bool IsSectionName(std::string_view name) {
    return IsPlainName(name) && name.find(']') == std::string_view::npos;
}

bool IsKeyName(std::string_view name) {
    return IsPlainName(name) && name.find('=') == std::string_view::npos && name[0] != '[' &&
           name[0] != ';' && name[0] != '#';
}

}  // namespace

IniFile::Line IniFile::Classify(std::string text, std::string end) {
    Line line;
    line.text = std::move(text);
    line.end = std::move(end);
    const std::string_view view = line.text;
    const std::size_t first = view.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return line;
    }
    if (view[first] == '[') {
        const std::size_t close = view.find(']', first + 1);
        const std::size_t stop = close == std::string_view::npos ? view.size() : close;
        line.kind = Kind::kSection;
        line.name = TrimBlanks(view.substr(first + 1, stop - first - 1));
        return line;
    }
    if (view[first] == ';' || view[first] == '#') {
        return line;
    }
    const std::size_t equals = view.find('=');
    if (equals != std::string_view::npos) {
        line.kind = Kind::kKey;
        line.name = TrimBlanks(view.substr(0, equals));
        line.valueAt = equals + 1;
    }
    return line;
}

IniFile IniFile::Parse(std::string_view text) {
    IniFile file;
    if (text.starts_with(kBom)) {
        file.bom_ = true;
        text.remove_prefix(kBom.size());
    }
    bool newlineSeen = false;
    while (!text.empty()) {
        std::size_t stop = text.find('\n');
        std::size_t next = stop == std::string_view::npos ? text.size() : stop + 1;
        if (stop == std::string_view::npos) {
            stop = text.size();
        }
        std::size_t bodyEnd = stop;
        if (bodyEnd > 0 && text[bodyEnd - 1] == '\r') {
            --bodyEnd;  // CR LF, or a CR ending the text
        }
        std::string end(text.substr(bodyEnd, next - bodyEnd));
        if (!newlineSeen && end.ends_with('\n')) {
            file.newline_ = end;
            newlineSeen = true;
        }
        file.lines_.push_back(Classify(std::string(text.substr(0, bodyEnd)), std::move(end)));
        text.remove_prefix(next);
    }
    return file;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (const Line& line : lines_) {
        if (line.kind == Kind::kSection) {
            inSection = SameName(line.name, section);
        } else if (inSection && line.kind == Kind::kKey && SameName(line.name, key)) {
            return std::string(std::string_view(line.text).substr(line.valueAt, kMaxValueBytes));
        }
    }
    return std::nullopt;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreak(value) || !IsSectionName(section) || !IsKeyName(key)) {
        return false;
    }
    bool inSection = false;
    bool inFirst = false;              // inside the first line block of this section
    std::optional<std::size_t> addAt;  // after that block's last key line, or its header
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (line.kind == Kind::kSection) {
            inSection = SameName(line.name, section);
            inFirst = inSection && !addAt;
            if (inFirst) {
                addAt = i + 1;
            }
        } else if (inSection && line.kind == Kind::kKey) {
            if (SameName(line.name, key)) {
                line.text.replace(line.valueAt, std::string::npos, value);
                return true;
            }
            if (inFirst) {
                addAt = i + 1;
            }
        }
    }
    std::string keyLine = std::string(key) + "=" + std::string(value);
    if (addAt) {
        Insert(*addAt, std::move(keyLine));
    } else {
        Insert(lines_.size(), "[" + std::string(section) + "]");
        Insert(lines_.size(), std::move(keyLine));
    }
    return true;
}

void IniFile::Insert(std::size_t at, std::string text) {
    // A last line may end in nothing or in a bare CR; neither ends it once a line follows.
    if (at > 0 && !lines_[at - 1].end.ends_with('\n')) {
        lines_[at - 1].end = newline_;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Classify(std::move(text), newline_));
}

std::string IniFile::Text() const {
    std::string text = bom_ ? std::string(kBom) : std::string();
    for (const Line& line : lines_) {
        text += line.text;
        text += line.end;
    }
    return text;
}

}  // namespace tesuro
