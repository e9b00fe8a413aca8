/*
 * Splits a display text on "/" into at most four fields; any unused field stays "0", which means
 * empty.
 */
#include "calculator/expression.h"

#include <algorithm>

#include "calculator/request.h"
#include "engine/number_text.h"

namespace tesuro {

std::size_t CountSeparators(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), kSeparator));
}

std::string_view SplitField(std::string_view text, std::size_t n) {
    std::size_t start = 0;
    // The loop's ++start also steps over the n-th separator, so start lands on the first byte of
    // field n.
    for (std::size_t passed = 0; passed < n && start < text.size(); ++start) {
        if (text[start] == kSeparator) {
            ++passed;
        }
    }
    // For the last field find gives npos, which min clamps to the end.
    const std::size_t end = std::min(text.find(kSeparator, start), text.size());
    return text.substr(start, end - start);
}

std::optional<ExpressionFields> ParseExpression(std::string_view displayText) {
    // The added separator makes the count equal to the number of fields: "100/5" becomes "100/5/",
    // which gives 2 fields. An empty text gives one field, the empty text, which counts as filled.
    const std::string text = std::string(Trim(displayText)) + kSeparator;
    const std::size_t count = CountSeparators(text);
    ExpressionFields fields;
    // Beyond four fields there is no calculation: the expression selects nothing.
    if (count > fields.field.size()) {
        return std::nullopt;
    }
    for (std::size_t j = 0; j < count; ++j) {
        fields.field[j] = std::string(SplitField(text, j));
    }
    return fields;
}

}  // namespace tesuro
