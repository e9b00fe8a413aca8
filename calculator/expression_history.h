#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesuro {

// The expressions computed, oldest first, walked from the newest backwards as a shell walks
// its history: those of this run after those a file kept from earlier runs (Restore).
class ExpressionHistory {
  public:
    // How many of the newest entries the file keeps.
    static constexpr std::size_t kKept = 100;

    // The entries of a history file's text (HistoryFileText), before any added since; a line
    // that is empty or not valid UTF-8 is left out.
    void Restore(std::string_view fileText);
    // An expression that produced a report. A repeat of the newest entry is kept once.
    // Ends a walk.
    void Add(std::string expression);
    // The entry before the one recalled last, the newest first; nullopt at the oldest
    // (the walk stays there) or when there is none.
    std::optional<std::string> Older();
    // The entry after the one recalled last; nullopt past the newest, which ends the walk.
    std::optional<std::string> Newer();
    // Any other change of the display ends a walk: the next Older starts at the newest.
    void Rewind() { position_ = entries_.size(); }
    bool walking() const { return position_ < entries_.size(); }
    const std::vector<std::string>& entries() const { return entries_; }

  private:
    std::vector<std::string> entries_;
    std::size_t position_ = 0;  // entries_.size() when not walking
};

// The history file's text: the newest kKept entries, oldest first, one a line ended by LF.
std::string HistoryFileText(const ExpressionHistory& history);

}  // namespace tesuro
