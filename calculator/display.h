#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calculator/reports.h"

namespace tesuro {

// The calculator page's display: the expression being typed and, after the compute key,
// the report. The window only mirrors it.
class Display {
  public:
    const std::string& text() const { return text_; }
    // The caret position in bytes; a report puts it at the start.
    std::size_t caret() const { return caret_; }

    // A keypad key: its text goes at the end, after whatever the display holds.
    void Append(std::string_view keyText);
    void Clear();
    // Replaces the text by the report, every line ended by CR LF.
    void ShowReport(const Report& report);
    // The compute key. Returns false when the expression selects no calculation; an Error
    // leaves the display as it was.
    bool Compute(const ActiveSettings& settings);

  private:
    std::string text_;
    std::size_t caret_ = 0;
};

}  // namespace tesuro
