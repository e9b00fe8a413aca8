#pragma once

#include <atomic>
#include <exception>

namespace tesuro {

// Raised by a long computation whose caller asked it to stop. Not an Error: a cancelled
// request is no failure to show, the caller simply drops it.
class Cancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "cancelled"; }
};

// Set from any thread, or from a signal handler; a computation that accepts one polls it now
// and then and raises Cancelled once it is set.
class CancelToken {
  public:
    void Cancel() noexcept { cancelled_.store(true, std::memory_order_relaxed); }
    bool IsCancelled() const noexcept { return cancelled_.load(std::memory_order_relaxed); }
    void ThrowIfCancelled() const {
        if (IsCancelled()) {
            throw Cancelled();
        }
    }

  private:
    // A signal handler may only touch a lock-free atomic.
    static_assert(std::atomic<bool>::is_always_lock_free);
    std::atomic<bool> cancelled_{false};
};

}  // namespace tesuro
