#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace tesuro {

// What kind of failure an Error is: tesuro-calc names it in its records, and it picks the
// message's English form.
enum class ErrorKind {
    NotANumber,        // a money value, rate or choice that does not read
    NotAnInteger,      // a share count that does not read
    Overflow,          // a rate too large for binary64
    InvalidOperation,  // a figure outside the Money or 64-bit range
    NotAFeeTable,
    CannotRead,
    CannotWrite,
    Other,
};

// Every failure of the program is one of these; its what() is the text the error box shows
// (before the closing full stop) in Japanese, english() the same in English (empty where the
// failure has only its Japanese text).
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    Error(ErrorKind kind, const std::string& japanese, std::string english)
        : std::runtime_error(japanese), kind_(kind), english_(std::move(english)) {}

    ErrorKind kind() const noexcept { return kind_; }
    const std::string& english() const noexcept { return english_; }

    // The same failure with where it happened after the message: "（[RULES] CTAX）" in
    // Japanese, " ([RULES] CTAX)" in English.
    Error At(std::string_view japanese, std::string_view english) const;
    Error At(std::string_view where) const { return At(where, where); }

  private:
    ErrorKind kind_ = ErrorKind::Other;
    std::string english_;
};

// The error's English form, or its Japanese text where it has none: the inner text a message
// that wraps the error quotes in its English form.
std::string EnglishOf(const Error& error);

// How much of an offending text a message quotes: its first and last kQuotedHalf characters
// with "…" between once it is longer than twice that, so a message stays short whatever was
// typed or stored. A NUL byte reads "\0", so nothing after it is lost.
inline constexpr std::size_t kQuotedHalf = 100;
std::string QuotedText(std::string_view text);

// A text that is not a money value or a rate, or a money text outside the Money range.
Error NotAFloat(std::string_view text);
// A text that is not a 32-bit share count.
Error NotAnInteger(std::string_view text);
// A rate too large for binary64.
Error FloatOverflow();
// A computed figure that does not fit a Money value or a 64-bit integer.
Error InvalidFloatOperation();
// A journal figure (yen, shares) beyond the 64-bit range: "金額が 64 ビットの範囲を超えています".
Error AmountBeyond64Bits();

}  // namespace tesuro
