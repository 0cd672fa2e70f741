#pragma once
// A map from callback identity to a function that visits its entries in the
// order their keys were first added. Replacing an entry keeps its place; a key
// added after removals takes the slot of the most recently removed entry (the
// event bus's dispatch order depends on this reuse of freed slots). An entry
// made for a scene object is dropped by the first snapshot taken after that
// object is destroyed, as though it had been removed then.

#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/core/Callback.h"

namespace Korvi {

template <class Fn>
class OrderedCallbackMap {
 public:
  /// `owner` is the scene object the entry was made for (held weakly), or empty.
  void Set(const CallbackIdentity& key, Fn fn, engine::Ref<const engine::Object> owner = {}) {
    if (auto it = index_.find(key); it != index_.end()) {
      slots_[it->second].fn = std::make_shared<const Fn>(std::move(fn));
      slots_[it->second].owner = std::move(owner);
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
    slots_[at] = Slot{true, key, std::make_shared<const Fn>(std::move(fn)), std::move(owner)};
    index_.emplace(key, at);
  }

  bool Remove(const CallbackIdentity& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    Free(it->second);
    index_.erase(it);
    return true;
  }

  std::size_t size() const { return index_.size(); }

  /// The functions of this moment, in visiting order, after dropping the
  /// entries whose scene object is gone. A function stays alive in the
  /// snapshot when its entry is replaced or removed meanwhile.
  std::vector<std::shared_ptr<const Fn>> Snapshot() {
    std::vector<std::shared_ptr<const Fn>> out;
    out.reserve(index_.size());
    for (std::size_t at = 0; at < slots_.size(); ++at) {
      Slot& s = slots_[at];
      if (!s.used) continue;
      if (s.owner.expired()) {
        index_.erase(s.key);
        Free(at);
        continue;
      }
      out.push_back(s.fn);
    }
    return out;
  }

 private:
  struct Slot {
    bool used = false;
    CallbackIdentity key;
    // Shared so that a snapshot copies pointers, not the functions.
    std::shared_ptr<const Fn> fn;
    engine::Ref<const engine::Object> owner;  // weak
  };

  void Free(std::size_t at) {
    slots_[at] = Slot{};
    free_.push_back(at);
  }

  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
  std::unordered_map<CallbackIdentity, std::size_t, CallbackIdentityHash> index_;
};

}  // namespace Korvi
