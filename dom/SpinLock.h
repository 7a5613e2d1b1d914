#pragma once
// A lock for critical sections of a few instructions: one atomic exchange to
// enter, one store to leave. Meets BasicLockable, so std::lock_guard takes it.

#include <atomic>
#include <thread>

namespace CMFPDOM_TolvicNet_R2 {

class SpinLock {
public:
    void lock() noexcept {
        while (held_.exchange(true, std::memory_order_acquire))
            while (held_.load(std::memory_order_relaxed))
                std::this_thread::yield();
    }
    void unlock() noexcept { held_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> held_{false};
};

} // namespace CMFPDOM_TolvicNet_R2
