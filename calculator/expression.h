#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/reports.h"
#include "engine/cancel.h"

namespace tesuro {

// The four fields of a keypad expression. A field whose text is exactly "0" is empty; any
// other text, the empty text and "00" included, is filled.
struct ExpressionFields {
    std::array<std::string, 4> field{"0", "0", "0", "0"};
};

inline constexpr char kSeparator = '/';

// The number of "/" bytes in the text. UTF-8 never uses that byte inside a character.
std::size_t CountSeparators(std::string_view text);
// The text between the n-th and the (n+1)-th separator (from the start for n = 0).
std::string_view SplitField(std::string_view text, std::size_t n);
// Cuts a display text into fields; nullopt when it holds more than four.
std::optional<ExpressionFields> ParseExpression(std::string_view displayText);

}  // namespace tesuro
