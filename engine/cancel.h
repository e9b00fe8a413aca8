#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace tesuro {

// Raised by a long computation whose caller asked it to stop. Not an Error: a cancelled
// request is no failure to show, the caller simply drops it.
class Cancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "cancelled"; }
};

// How many candidates (or, in the block search, evaluations and bounds) a computation works
// through between two polls of its token.
inline constexpr std::int64_t kCancelPollInterval = 4096;

// Set from any thread, or from a signal handler; a computation that accepts one polls it now
// and then and raises Cancelled once it is set. Where it polls it also counts the candidates
// it has examined, which another thread may read to show how far the computation is.
class CancelToken {
  public:
    void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }
    void ThrowIfCancelled() const {
        if (IsCancelled()) {
            throw Cancelled();
        }
    }

    // The computations hold the token as const: counting is no change they are asked for.
    void AddExamined(std::int64_t candidates) const noexcept {
        examined_.fetch_add(candidates, std::memory_order_relaxed);
    }
    std::int64_t examined() const noexcept { return examined_.load(std::memory_order_relaxed); }

  private:
    // A signal handler may only touch a lock-free atomic.
    static_assert(std::atomic<bool>::is_always_lock_free);
    std::atomic<bool> cancelled_{false};
    mutable std::atomic<std::int64_t> examined_{0};
};

}  // namespace tesuro
