#include "calculator/expression_history.h"

#include <utility>

namespace tesuro {

void ExpressionHistory::Add(std::string expression) {
    if (entries_.empty() || entries_.back() != expression) {
        entries_.push_back(std::move(expression));
    }
    Rewind();
}

std::optional<std::string> ExpressionHistory::Older() {
    if (position_ == 0) {
        return std::nullopt;
    }
    --position_;
    return entries_[position_];
}

std::optional<std::string> ExpressionHistory::Newer() {
    if (!walking()) {
        return std::nullopt;
    }
    ++position_;
    if (!walking()) {
        return std::nullopt;
    }
    return entries_[position_];
}

}  // namespace tesuro
