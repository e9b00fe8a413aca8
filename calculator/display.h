#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calculator/expression_history.h"
#include "calculator/reports.h"

namespace tesuro {

// The calculator page's display: the expression being typed and, after the compute key,
// the report. The window only mirrors it.
class Display {
  public:
    const std::string& text() const { return text_; }
    // The caret position in bytes; a report puts it at the start.
    std::size_t caret() const { return caret_; }
    // True while the text is an expression being typed: from a clear, the start or a recall
    // up to the next report. Keys typed after a report do not make it one.
    bool typing() const { return typing_; }
    const ExpressionHistory& history() const { return history_; }
    // The entries a history file kept from earlier runs (ExpressionHistory::Restore).
    void RestoreHistory(std::string_view fileText) { history_.Restore(fileText); }

    // A keypad key: its text goes at the end, after whatever the display holds.
    void Append(std::string_view keyText);
    void Clear();
    // Removes the last character of an expression being typed. Returns false, changing
    // nothing, when there is none or a report is shown.
    bool Backspace();
    // Replaces the text by the report, every line ended by CR LF. The expression the display
    // held goes to the history.
    void ShowReport(const Report& report);
    // The compute key. Returns false when the expression selects no calculation; an Error
    // leaves the display as it was.
    bool Compute(const ActiveSettings& settings);

    // Up and Down: the display shows the computed expression before or after the one it shows,
    // as an expression being typed; past the newest it shows again what it held before the
    // walk began. Return false, changing nothing, at either end.
    bool RecallOlder();
    bool RecallNewer();

  private:
    void Show(std::string text, bool typing);

    std::string text_;
    std::size_t caret_ = 0;
    bool typing_ = true;
    ExpressionHistory history_;
    // What the display held when a walk through the history began.
    std::string beforeWalk_;
    bool typingBeforeWalk_ = true;
};

}  // namespace tesuro
