/*
 * Turns pasted text into the keystrokes it types on the calculator. Every character is first
 * folded to its ASCII form. The first and last digits then bound the region where strict rules
 * apply. Each character then becomes a key, is skipped, or refuses the whole paste. Refusals quote
 * the pasted character as it was, before folding, encoded back to UTF-8 by Utf8.
 */
#include "calculator/pasted_keys.h"

#include <cstddef>
#include <optional>

namespace tesuro {
namespace {

// The ASCII form of a full-width digit, "／", "，", "－", "．", the minus sign or the ideographic
// space.
char32_t Folded(char32_t c) {
    // The full-width block from "，" to "９" has the same order as ASCII from "," to "9", so one
    // offset maps all of it. For example, U+FF10 ("０") minus U+FF0C is 4, and "," (0x2C) plus 4 is
    // 0x30, which is "0".
    if (c >= U'\uFF0C' && c <= U'\uFF19') {  // "，" to "９", the ASCII "," to "9"
        return c - U'\uFF0C' + U',';
    }
    if (c == U'\u2212') {  // the minus sign
        return U'-';
    }
    return c == U'\u3000' ? U' ' : c;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool IsBlank(char32_t c) {
    // Every code from 0 to 32 counts as blank, so tabs and line breaks are blanks too. The
    // ideographic space arrives here already folded to ' '.
    return c <= 32 || c == U'\u00A0';
}

// Standard UTF-8 encoding: one byte below 0x80, two below 0x800, three below 0x10000, four above
// that.
std::string Utf8(char32_t c) {
    std::string bytes;
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
    return bytes;
}

PastedKeys Refused(const std::string& why, const std::string& english) {
    return {{}, "貼り付けできません: " + why, "Not pasted: " + english};
}

}  // namespace

PastedKeys KeysOfPaste(std::u32string_view text, char decimalSeparator) {
    std::u32string folded(text);
    for (char32_t& c : folded) {
        c = Folded(c);
    }
    // The cast goes through unsigned char so that a separator byte above 127 keeps its value
    // rather than sign-extending.
    const char32_t separator = static_cast<unsigned char>(decimalSeparator);
    const auto isPoint = [&](char32_t c) { return c == U'.' || c == separator; };
    const auto digitAt = [&](std::size_t i) { return i < folded.size() && IsDigit(folded[i]); };

    // With no digits, `first` stays empty. `inside` is then false everywhere and no decimal point
    // is typed.
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (IsDigit(folded[i])) {
            first = first.value_or(i);
            last = i;
        }
    }
    // A "-" right before a number's digits (or its point and digits) that starts a field: before
    // the first digit, or with only blanks since the last "/".
    const auto signAt = [&](std::size_t i) {
        if (!digitAt(i + 1) &&
            !(i + 1 < folded.size() && isPoint(folded[i + 1]) && digitAt(i + 2))) {
            return false;
        }
        if (!first || i < *first) {
            return true;
        }
        // Steps back over blanks so that "/ -5" still starts a field.
        std::size_t before = i;
        while (before > 0 && IsBlank(folded[before - 1])) {
            --before;
        }
        return before > 0 && folded[before - 1] == U'/';
    };
    PastedKeys typed;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const char32_t c = folded[i];
        const bool inside = first && i >= *first && i <= last;
        if (IsDigit(c) || c == U'/') {
            typed.keys += static_cast<char>(c);
        } else if (c == U'-' && signAt(i)) {
            typed.keys += '-';
        } else if (isPoint(c)) {
            // A point right before the first digit is kept so that ".5" types as a fraction.
            if (inside || (first && i + 1 == *first)) {
                typed.keys += decimalSeparator;
            }
        } else if (!inside || IsBlank(c) || c == U'円' || c == U'株') {
            continue;
        } else if (c == U',') {
            // A comma reaches here only when it is not the decimal separator. For example, in
            // "1,234" the comma has a digit before it, three after and no fourth, so it is
            // skipped. "1,2345" and "1,23" are refused.
            const bool groupsThousands = digitAt(i - 1) && digitAt(i + 1) && digitAt(i + 2) &&
                                         digitAt(i + 3) && !digitAt(i + 4);
            if (!groupsThousands) {
                return Refused("「" + Utf8(text[i]) + "」が3桁ごとの区切りではありません",
                               "'" + Utf8(text[i]) + "' does not group three digits");
            }
        } else {
            return Refused("数字の間に「" + Utf8(text[i]) + "」があります",
                           "'" + Utf8(text[i]) + "' stands between the digits");
        }
    }
    return typed;
}

}  // namespace tesuro
