#pragma once
// The states an ad's events report, queued for the main thread. The ad
// network raises its events on any thread; its handlers only Push, and the
// check routine on the main thread takes one state per frame end. Both sides
// lock; a routine that finds the queue empty takes no lock and allocates
// nothing, so idle routines cost next to nothing.

#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>

template <class State>
class AdStateQueue {
 public:
  /// More states than an ad's life can raise; a push beyond them drops the state.
  static constexpr std::size_t kCapacity = 16;

  /// False when the queue was full and the state was dropped.
  bool Push(State state) {
    std::lock_guard lock(mutex_);
    if (count_ == kCapacity) return false;
    states_[(first_ + count_) % kCapacity] = state;
    size_.store(++count_, std::memory_order_release);
    return true;
  }
  /// The oldest state, removed; nothing when empty.
  std::optional<State> Take() {
    if (size_.load(std::memory_order_acquire) == 0) return std::nullopt;
    std::lock_guard lock(mutex_);
    if (count_ == 0) return std::nullopt;
    State s = states_[first_];
    first_ = (first_ + 1) % kCapacity;
    size_.store(--count_, std::memory_order_release);
    return s;
  }
  bool Contains(State state) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < count_; ++i)
      if (states_[(first_ + i) % kCapacity] == state) return true;
    return false;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    first_ = count_ = 0;
    size_.store(0, std::memory_order_release);
  }
  bool empty() const { return size_.load(std::memory_order_acquire) == 0; }

 private:
  mutable std::mutex mutex_;
  std::array<State, kCapacity> states_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  std::atomic<std::size_t> size_{0};
};
