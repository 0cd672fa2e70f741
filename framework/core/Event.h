#pragma once
// A multicast event: handlers run in the order added; a handler added twice
// runs twice; Remove takes away its last added occurrence. Handlers are
// called from a snapshot, so they may add or remove handlers while it runs.

#include <vector>

#include "framework/core/Callback.h"

namespace Korvi {

template <typename... Args>
class Event {
 public:
  using Handler = Callback<Args...>;
  void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
  void Remove(const Handler& handler) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (*it == handler) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  bool empty() const { return handlers_.empty(); }
  void Raise(Args... args) const {
    const std::vector<Handler> snapshot = handlers_;
    for (const auto& h : snapshot) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace Korvi
