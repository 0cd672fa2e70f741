#pragma once
// A map from callback identity to a function that visits its entries in the
// order their keys were first added. Replacing an entry keeps its place; a key
// added after removals takes the slot of the most recently removed entry (the
// event bus's dispatch order depends on this reuse of freed slots; the slots
// are OrderedSlotMap's). An entry made for a scene object is dropped by the
// first snapshot taken after that object is destroyed, as though it had been
// removed then.

#include <memory>
#include <vector>

#include "framework/core/Callback.h"
#include "framework/core/OrderedSlotMap.h"

namespace Korvi {

template <class Fn>
class OrderedCallbackMap {
 public:
  /// `owner` is the scene object the entry was made for (held weakly), or
  /// empty. Returns the stored function, which tells this entry from any
  /// later one under the same key (see RemoveEntry).
  std::shared_ptr<const Fn> Set(const CallbackIdentity& key, Fn fn, engine::Ref<const engine::Object> owner = {}) {
    auto stored = std::make_shared<const Fn>(std::move(fn));
    entries_.Set(key, Entry{stored, std::move(owner)});
    return stored;
  }

  bool Remove(const CallbackIdentity& key) { return entries_.Remove(key); }
  /// Removes the key's entry only while it still holds `fn` (what Set returned
  /// for it): an entry replaced since then stays.
  bool RemoveEntry(const CallbackIdentity& key, const Fn* fn) {
    const Entry* entry = entries_.Find(key);
    return entry && entry->fn.get() == fn && entries_.Remove(key);
  }

  std::size_t size() const { return entries_.size(); }

  /// The functions of this moment, in visiting order, after dropping the
  /// entries whose scene object is gone. A function stays alive in the
  /// snapshot when its entry is replaced or removed meanwhile.
  std::vector<std::shared_ptr<const Fn>> Snapshot() {
    std::vector<std::shared_ptr<const Fn>> out;
    std::vector<CallbackIdentity> gone;
    out.reserve(entries_.size());
    entries_.ForEach([&](const CallbackIdentity& key, const Entry& e) {
      if (e.owner.expired())
        gone.push_back(key);
      else
        out.push_back(e.fn);
    });
    // Freed in slot order, as though each had been removed when its turn came.
    for (const CallbackIdentity& key : gone) entries_.Remove(key);
    return out;
  }

 private:
  struct Entry {
    // Shared so that a snapshot copies pointers, not the functions.
    std::shared_ptr<const Fn> fn;
    engine::Ref<const engine::Object> owner;  // weak
  };
  OrderedSlotMap<CallbackIdentity, Entry, CallbackIdentityHash> entries_;
};

}  // namespace Korvi
