/*
 * Builds the engine's error messages. QuotedText shortens an offending text to its first and last
 * kQuotedHalf characters, counting every byte that is not a UTF-8 continuation byte as one
 * character. The Not… functions put that quote into a Japanese and an English message. Error::At
 * adds a place to both forms, and EnglishOf falls back to the Japanese text.
 */
#include "engine/error.h"

namespace tesuro {
namespace {

bool StartsCharacter(char byte) {
    // Continuation bytes have the form 10xxxxxx; an ASCII byte, a lead byte or any stray byte
    // starts a character.
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The byte where the character `count` characters from the start begins (UTF-8 lead bytes and
// any byte that is not a continuation count as one character each).
std::size_t AfterCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // `seen` counts the starts before this one, so the 0-based character `count` is found:
        // count 2 in "aéb" (bytes a, C3, A9, b) returns 3. A text with `count` characters or fewer
        // returns text.size().
        if (StartsCharacter(text[at]) && seen++ == count) {
            return at;
        }
    }
    return at;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        count += StartsCharacter(byte) ? 1 : 0;
    }
    return count;
}

void AppendShown(std::string& out, std::string_view text) {
    for (const char byte : text) {
        if (byte == '\0') {
            out += "\\0";
        } else {
            out += byte;
        }
    }
}

}  // namespace

std::string QuotedText(std::string_view text) {
    std::string out;
    const std::size_t count = CharacterCount(text);
    // With kQuotedHalf 100, a text of 200 characters or fewer is shown whole; one of 250 keeps
    // characters 0–99, then "…", then 150–249.
    if (count <= 2 * kQuotedHalf) {
        AppendShown(out, text);
        return out;
    }
    AppendShown(out, text.substr(0, AfterCharacters(text, kQuotedHalf)));
    out += "…";
    AppendShown(out, text.substr(AfterCharacters(text, count - kQuotedHalf)));
    return out;
}

Error Error::At(std::string_view japanese, std::string_view english) const {
    // The English form grows only when there is one, so EnglishOf can still tell that none exists.
    return Error(kind_, what() + ("（" + std::string(japanese) + "）"),
                 english_.empty() ? std::string() : english_ + " (" + std::string(english) + ")");
}

std::string EnglishOf(const Error& error) {
    return error.english().empty() ? std::string(error.what()) : error.english();
}

Error NotAFloat(std::string_view text) {
    const std::string quoted = "'" + QuotedText(text) + "'";
    return Error(ErrorKind::NotANumber, quoted + " は浮動小数点数ではありません",
                 quoted + " is not a number");
}

Error NotAnInteger(std::string_view text) {
    const std::string quoted = "'" + QuotedText(text) + "'";
    return Error(ErrorKind::NotAnInteger, quoted + " は整数ではありません",
                 quoted + " is not a whole number");
}

Error FloatOverflow() {
    return Error(ErrorKind::Overflow, "浮動小数点数のオーバーフロー", "Number too large");
}

Error InvalidFloatOperation() {
    return Error(ErrorKind::InvalidOperation, "不正な浮動小数点数演算命令", "Result out of range");
}

Error AmountBeyond64Bits() {
    return Error(ErrorKind::InvalidOperation, "金額が 64 ビットの範囲を超えています",
                 "An amount is beyond the 64-bit range");
}

}  // namespace tesuro
