#pragma once
// A map that visits its entries in slot order: a new key takes the slot of
// the most recently removed entry that has not been refilled, else a new
// slot at the end; replacing a key's value keeps its slot. This is the
// enumeration order of the runtime dictionaries the game was written
// against, which the event bus's dispatch order and the profile editor's
// stored item order depend on.

#include <cstddef>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Korvi {

template <class K, class V, class Hash = std::hash<K>>
class OrderedSlotMap {
 public:
  /// Stores the value under the key: in its slot when present, else in a reused or new slot.
  void Set(const K& key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      slots_[it->second].entry->second = std::move(value);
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
    slots_[at].entry.emplace(key, std::move(value));
    index_.emplace(key, at);
  }

  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    slots_[at].entry.reset();
    free_.push_back(at);
    return true;
  }

  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second].entry->second;
  }
  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &slots_[it->second].entry->second;
  }
  bool Contains(const K& key) const { return index_.count(key) != 0; }
  std::size_t size() const { return index_.size(); }
  bool empty() const { return index_.empty(); }
  void Clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
  }

  /// Calls visit(key, value) for every entry in slot order. visit may not add or remove.
  template <class F>
  void ForEach(F&& visit) {
    for (Slot& s : slots_)
      if (s.entry) visit(s.entry->first, s.entry->second);
  }
  template <class F>
  void ForEach(F&& visit) const {
    for (const Slot& s : slots_)
      if (s.entry) visit(s.entry->first, s.entry->second);
  }
  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(index_.size());
    ForEach([&](const K& k, const V&) { keys.push_back(k); });
    return keys;
  }

 private:
  struct Slot {
    std::optional<std::pair<K, V>> entry;
  };
  std::vector<Slot> slots_;
  std::vector<std::size_t> free_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace Korvi
