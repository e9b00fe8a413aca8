#include "calculator/display.h"

#include "calculator/expression.h"

namespace tesuro {

void Display::Append(std::string_view keyText) {
    text_ += keyText;
    caret_ = text_.size();
}

void Display::Clear() {
    text_.clear();
    caret_ = 0;
}

void Display::ShowReport(const Report& report) {
    std::string text;
    for (const std::string& line : report) {
        text += line;
        text += "\r\n";
    }
    text_ = std::move(text);
    caret_ = 0;
}

bool Display::Compute(const ActiveSettings& settings) {
    const std::optional<Report> report = Evaluate(text_, settings);
    if (!report) {
        return false;
    }
    ShowReport(*report);
    return true;
}

}  // namespace tesuro
