/*
 * Sources, tokens and registrations share one CancellationState: a source and its tokens own it,
 * while a registration only watches it through a weak pointer. Register queues a callback under a
 * fresh id, Dispose removes it by that id, and Cancel sets the flag and runs what is still queued.
 */
#include "platform/engine/Cancellation.h"

#include <algorithm>

namespace engine {

void detail::CancellationState::Cancel() {
  if (cancelled) return;
  // Set before the callbacks run, so that a nested Cancel returns at once and a callback
  // registered meanwhile runs immediately instead of being queued.
  cancelled = true;
  // Callbacks may register or dispose others: take them out first.
  auto run = std::move(callbacks);
  callbacks.clear();
  for (auto& [id, callback] : run)
    if (callback) callback();
}

void CancellationTokenRegistration::Dispose() {
  if (auto s = state_.lock()) std::erase_if(s->callbacks, [this](auto& p) { return p.first == id_; });
  state_.reset();
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
  CancellationTokenRegistration reg;
  if (!state_) return reg;
  if (state_->cancelled) {
    if (callback) callback();
    return reg;
  }
  reg.state_ = state_;
  reg.id_ = state_->nextId++;
  state_->callbacks.emplace_back(reg.id_, std::move(callback));
  return reg;
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() { state_->Cancel(); }

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
  CancellationTokenSource linked;
  // Weak, so that long-lived tokens don't keep the linked state alive through their callbacks.
  std::weak_ptr<detail::CancellationState> weak = linked.state_;
  for (auto& t : tokens)
    t.Register([weak] {
      if (auto s = weak.lock()) s->Cancel();
    });
  return linked;
}

}  // namespace engine
