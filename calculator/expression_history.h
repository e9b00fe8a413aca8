#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tesuro {

// The expressions computed since the program started, oldest first, walked from the newest
// backwards as a shell walks its history. Kept in memory only.
class ExpressionHistory {
  public:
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

}  // namespace tesuro
