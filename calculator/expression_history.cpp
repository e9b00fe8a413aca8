/*
 * Holds the computed expressions oldest first, with a position that marks a walk; a position equal
 * to the size means no walk. Reads and writes a file with one entry a line, leaving out any line
 * the display could not show again. Restore puts the file's entries before this run's and rewinds.
 */
#include "calculator/expression_history.h"

#include <utility>

namespace tesuro {
namespace {

// A line the history may hold: an expression the display can show again.
bool Keepable(std::string_view line) {
    // Only LF splits the file, so a line ending in CR, as from a CRLF file, is dropped whole.
    if (line.empty() || line.find_first_of("\r\n") != std::string_view::npos) {
        return false;
    }
    // Well-formed UTF-8, so that a damaged file never shows a broken character.
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3,
        // 11110xxx is 4. A stray continuation byte, or a byte from 0xF8 up, gives 0 and rejects
        // the line.
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        // A sequence cut short at the end of the line is rejected.
        if (length == 0 || i + length > line.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // Each following byte must be of the form 10xxxxxx.
            if ((static_cast<unsigned char>(line[i + k]) >> 6) != 2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace

void ExpressionHistory::Restore(std::string_view fileText) {
    std::vector<std::string> kept;
    while (!fileText.empty()) {
        const std::size_t end = fileText.find('\n');
        const std::string_view line = fileText.substr(0, end);
        if (Keepable(line)) {
            kept.emplace_back(line);
        }
        // A last line without an LF takes the rest of the text and ends the loop.
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
    }
    // Restored entries go in front, so any added this run stay the newest.
    entries_.insert(entries_.begin(), kept.begin(), kept.end());
    Rewind();
}

std::string HistoryFileText(const ExpressionHistory& history) {
    const std::vector<std::string>& entries = history.entries();
    std::string text;
    // Only the newest kKept are written: with 130 entries, writing starts at index 30.
    std::size_t from =
        entries.size() > ExpressionHistory::kKept ? entries.size() - ExpressionHistory::kKept : 0;
    for (; from < entries.size(); ++from) {
        // Add takes any text, so an entry the file could not give back, such as an empty one, is
        // skipped here.
        if (Keepable(entries[from])) {
            text += entries[from] + '\n';
        }
    }
    return text;
}

void ExpressionHistory::Add(std::string expression) {
    // Only a repeat of the newest entry is dropped; an earlier duplicate is added again.
    if (entries_.empty() || entries_.back() != expression) {
        entries_.push_back(std::move(expression));
    }
    Rewind();
}

std::optional<std::string> ExpressionHistory::Older() {
    if (position_ == 0) {
        return std::nullopt;
    }
    // A walk starts at the size, so the first Older gives the newest entry.
    --position_;
    return entries_[position_];
}

std::optional<std::string> ExpressionHistory::Newer() {
    if (!walking()) {
        return std::nullopt;
    }
    ++position_;
    // Stepping past the newest entry makes the position equal the size, which ends the walk.
    if (!walking()) {
        return std::nullopt;
    }
    return entries_[position_];
}

}  // namespace tesuro
