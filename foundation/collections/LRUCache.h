#pragma once
// A map bounded by a capacity that evicts its least recently used key. Only
// Get promotes a key: replacing the value of a held key keeps its place in the
// recency order, and Has or a missed Get never change the order.
// The capacity must be at least 1: a negative capacity raises ArgumentError at
// construction, and with capacity 0 the first Add of a new key finds nothing
// to evict and raises NullReferenceError. Main thread only.

#include <list>
#include <unordered_map>
#include <utility>

#include "foundation/runtime/Errors.h"

namespace Korvi {

template <class TKey, class TValue, class Hash = std::hash<TKey>>
class LRUCache {
 public:
  explicit LRUCache(int capacity) : capacity_(capacity) {
    if (capacity < 0) throw ArgumentOutOfRangeError("capacity");
    dict_.reserve(static_cast<std::size_t>(capacity));
  }

  bool Has(const TKey& key) const { return dict_.find(key) != dict_.end(); }

  /// The value under the key, made the most recently used; a missing key gives TValue{}.
  TValue Get(const TKey& key) {
    const auto it = dict_.find(key);
    if (it == dict_.end()) return TValue{};
    queue_.splice(queue_.end(), queue_, it->second.node);
    return it->second.value;
  }

  /// Stores the value (replacing an existing one) and returns it; a new key at
  /// capacity first evicts the least recently used key.
  const TValue& Add(const TKey& key, TValue value) {
    auto it = dict_.find(key);
    if (it == dict_.end()) {
      if (static_cast<int>(dict_.size()) == capacity_) {
        if (queue_.empty()) throw NullReferenceError();
        dict_.erase(queue_.front());
        queue_.pop_front();
      }
      queue_.push_back(key);
      it = dict_.emplace(key, Entry{std::move(value), std::prev(queue_.end())}).first;
      return it->second.value;
    }
    it->second.value = std::move(value);
    return it->second.value;
  }

  /// Removes the key; a missing key is ignored.
  void Remove(const TKey& key) {
    const auto it = dict_.find(key);
    if (it == dict_.end()) return;
    queue_.erase(it->second.node);
    dict_.erase(it);
  }

  int Count() const { return static_cast<int>(dict_.size()); }
  int capacity() const { return capacity_; }
  /// Keys from least to most recently used.
  const std::list<TKey>& RecencyOrder() const { return queue_; }

 private:
  struct Entry {
    TValue value;
    typename std::list<TKey>::iterator node;
  };
  std::unordered_map<TKey, Entry, Hash> dict_;
  std::list<TKey> queue_;
  int capacity_;
};

}  // namespace Korvi
