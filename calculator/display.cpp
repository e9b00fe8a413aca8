/*
 * Keeps the text, caret and typing flag in step with keypad edits, reports and history recall.
 * Every change other than a recall rewinds the history, so the next Up starts at the newest entry.
 * A walk saves what the display held only at its first step, and gives it back when Down passes
 * the newest entry.
 */
#include "calculator/display.h"

#include <utility>

#include "calculator/compute.h"
#include "calculator/expression.h"

namespace tesuro {

void Display::Append(std::string_view keyText) {
    text_ += keyText;
    caret_ = text_.size();
    history_.Rewind();
}

void Display::Clear() {
    Show({}, true);
    history_.Rewind();
}

bool Display::Backspace() {
    if (!typing_ || text_.empty()) {
        return false;
    }
    // Keys only type ASCII, but a whole UTF-8 sequence goes should anything else be there.
    std::size_t end = text_.size() - 1;
    // Steps back over continuation bytes to the lead byte: for "a" followed by a two-byte
    // character (size 3), end goes from 2 to 1, and resize(1) drops both bytes.
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) {
        --end;
    }
    text_.resize(end);
    caret_ = text_.size();
    history_.Rewind();
    return true;
}

void Display::ShowReport(const Report& report) {
    // The expression is saved before Show replaces it; Add also ends any walk.
    history_.Add(text_);
    std::string text;
    for (const std::string& line : report) {
        text += line;
        text += "\r\n";
    }
    Show(std::move(text), false);
    // Show put the caret at the end; a report puts it back at the start.
    caret_ = 0;
}

bool Display::Compute(const ActiveSettings& settings) {
    // Evaluate raises any Error before the display changes, so a failure leaves it as it was.
    const std::optional<Report> report = Evaluate(text_, settings);
    if (!report) {
        return false;
    }
    ShowReport(*report);
    return true;
}

bool Display::RecallOlder() {
    // This must be read before Older, which moves the position into a walk.
    const bool starting = !history_.walking();
    std::optional<std::string> entry = history_.Older();
    if (!entry) {
        return false;
    }
    if (starting) {
        beforeWalk_ = text_;
        typingBeforeWalk_ = typing_;
    }
    Show(std::move(*entry), true);
    return true;
}

bool Display::RecallNewer() {
    if (!history_.walking()) {
        return false;
    }
    if (std::optional<std::string> entry = history_.Newer()) {
        Show(std::move(*entry), true);
    } else {
        // The exchange empties the saved text, so it is not kept once the walk ends.
        Show(std::exchange(beforeWalk_, {}), typingBeforeWalk_);
    }
    return true;
}

void Display::Show(std::string text, bool typing) {
    text_ = std::move(text);
    caret_ = text_.size();
    typing_ = typing;
}

}  // namespace tesuro
