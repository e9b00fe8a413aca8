#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tesuro {

// Every failure of the program is one of these; its what() is the text the error box shows
// (before the closing full stop).
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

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

}  // namespace tesuro
