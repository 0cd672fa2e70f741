#pragma once
// Subscription: the handle a subscribing call returns. It ends the
// subscription when it is destroyed, when another one is moved into it, or
// when End is called, whichever comes first, and only once. An owner keeps it
// as a member, so that whatever it subscribed ends when the owner dies, and
// nothing is removed by hand.
//
// A subscription only ever ends what it made itself: each source checks,
// when the handle ends, that it still holds the very entry this handle made
// (not a later one under the same key, and not after the source itself was
// reset or destroyed), so a handle may outlive its source, and a stale handle
// never removes a newer subscription. An empty handle (default-made, moved
// from, or returned by a source that refused the subscription) ends nothing.

#include <functional>
#include <utility>

namespace engine {

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  /// `end` runs once when this handle ends; it must itself check that its source is still alive.
  explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
  ~Subscription() { End(); }

  Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
  /// Ends what this handle held, then takes over `other`'s subscription.
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      End();
      end_ = std::exchange(other.end_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  /// Ends the subscription now; nothing when it has already ended.
  void End() {
    if (std::function<void()> end = std::exchange(end_, nullptr)) end();
  }
  /// True until the handle ends (it says nothing of whether the source still lives).
  explicit operator bool() const { return static_cast<bool>(end_); }

 private:
  std::function<void()> end_;
};

}  // namespace engine
