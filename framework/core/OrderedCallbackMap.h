#pragma once
// A map from callback identity to a function that visits its entries in the
// order their keys were first added. Replacing an entry keeps its place; a key
// added after removals takes the slot of the most recently removed entry (the
// event bus's dispatch order depends on this reuse of freed slots).

#include <unordered_map>
#include <vector>

#include "framework/core/Callback.h"

namespace Korvi {

template <class Fn>
class OrderedCallbackMap {
 public:
  void Set(const CallbackIdentity& key, Fn fn) {
    if (auto it = index_.find(key); it != index_.end()) {
      slots_[it->second].fn = std::move(fn);
      return;
    }
    std::size_t at;
    if (!free_.empty()) {
      at = free_.back();
      free_.pop_back();
    } else {
      at = slots_.size();
      slots_.emplace_back();
    }
    slots_[at] = Slot{true, key, std::move(fn)};
    index_.emplace(key, at);
  }

  bool Remove(const CallbackIdentity& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    slots_[it->second] = Slot{};
    free_.push_back(it->second);
    index_.erase(it);
    return true;
  }

  std::size_t size() const { return index_.size(); }

  /// The functions of this moment, in visiting order.
  std::vector<Fn> Snapshot() const {
    std::vector<Fn> out;
    out.reserve(index_.size());
    for (const auto& s : slots_)
      if (s.used) out.push_back(s.fn);
    return out;
  }

 private:
  struct Slot {
    bool used = false;
    CallbackIdentity key;
    Fn fn;
  };
  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
  std::unordered_map<CallbackIdentity, std::size_t, CallbackIdentityHash> index_;
};

}  // namespace Korvi
