#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calculator/reports.h"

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

// The compute key: picks a calculation by the pattern of filled fields and returns its
// report, or nullopt when no pattern matches. Conversion and arithmetic failures raise Error.
// A cancel token, when given, reaches the target searches (which then may raise Cancelled).
std::optional<Report> Evaluate(std::string_view displayText, const ActiveSettings& settings,
                               const CancelToken* cancel = nullptr);

// False when Evaluate may search for long (a target report whose schedules leave only the
// plain scan): such a request is worth running apart from the window with a cancel token.
// Cheap: converts the texts and estimates the searches without running them.
bool EvaluateIsFast(std::string_view displayText, const ActiveSettings& settings);

}  // namespace tesuro
