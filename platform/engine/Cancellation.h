#pragma once
// Cancellation tokens for awaitable tasks. A source cancels; its tokens are
// handed to the calls that should give up. A task that gives up completes
// with OperationCanceledException. Main thread only.

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
  using std::runtime_error::runtime_error;
};

namespace detail {
struct CancellationState {
  bool cancelled = false;
  int nextId = 1;
  std::vector<std::pair<int, std::function<void()>>> callbacks;
  void Cancel();
};
}  // namespace detail

/// Undoes one Register call when Dispose is called (not on destruction, so
/// that a forgotten registration still fires).
class CancellationTokenRegistration {
 public:
  CancellationTokenRegistration() = default;
  void Dispose();

 private:
  friend class CancellationToken;
  std::weak_ptr<detail::CancellationState> state_;
  int id_ = 0;
};

class CancellationToken {
 public:
  /// The token that is never cancelled.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const { return state_ && state_->cancelled; }
  bool CanBeCanceled() const { return state_ != nullptr; }
  /// Throws OperationCanceledException when cancelled.
  void ThrowIfCancellationRequested() const;
  /// Runs `callback` when the token is cancelled, or at once if it already is.
  CancellationTokenRegistration Register(std::function<void()> callback) const;
  /// Engine-internal: the shared flag, for waits that poll it.
  const std::shared_ptr<detail::CancellationState>& state() const { return state_; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::CancellationState> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource();
  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const { return state_->cancelled; }
  /// Cancels every token of this source and runs their callbacks, in the
  /// order they were registered. A second Cancel does nothing.
  void Cancel();
  /// A source that is cancelled when any of `tokens` is (or by its own Cancel).
  static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
