#pragma once
// A fixed-capacity ring that keeps the last entries added. Entry i (0 = the
// oldest) is the slot (tail + i) mod Count; an index at or beyond Count wraps.
// ToString lists the first Count slots in storage order, which differs from
// the oldest-first order once the ring has wrapped (capacity 3 after a, b, c, d:
// entries b, c, d but ToString "d, b, c").
// A capacity below 1 raises ArgumentOutOfRangeError, and reading an entry of an
// empty ring raises OutOfRangeError (there is no entry to wrap onto).

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/collections/ElementTraits.h"
#include "foundation/runtime/Errors.h"

namespace Korvi {

template <class T>
class CircularBuffer {
 public:
  explicit CircularBuffer(int capacity) {
    if (capacity < 1) throw ArgumentOutOfRangeError("capacity", "The capacity must be at least 1.");
    elements_.resize(static_cast<std::size_t>(capacity));
  }

  void Add(T element) {
    elements_[static_cast<std::size_t>(tail_)] = std::move(element);
    if (count_ < capacity()) ++count_;
    tail_ = (tail_ + 1) % capacity();
  }

  T& operator[](int i) { return elements_[Slot(i)]; }
  const T& operator[](int i) const { return elements_[Slot(i)]; }

  /// Empties the ring; the slots keep their old contents until overwritten.
  void Clear() {
    count_ = 0;
    tail_ = 0;
  }

  int Count() const { return count_; }
  int capacity() const { return static_cast<int>(elements_.size()); }

  std::string ToString() const {
    std::string out;
    for (int i = 0; i < count_; ++i) {
      if (i) out += ", ";
      out += Text(elements_[static_cast<std::size_t>(i)]);
    }
    return out;
  }

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    iterator(const CircularBuffer* b, int i) : b_(b), i_(i) {}
    const T& operator*() const { return (*b_)[i_]; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    const CircularBuffer* b_;
    int i_;
  };
  /// Oldest to newest.
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, count_}; }

 private:
  std::size_t Slot(int i) const {
    if (count_ == 0) throw OutOfRangeError();
    const long long s = (static_cast<long long>(tail_) + i) % count_;
    if (s < 0) throw OutOfRangeError();
    return static_cast<std::size_t>(s);
  }
  // The plain "{0}" text of a slot: a null entry gives the empty text.
  static std::string Text(const T& v) {
    if constexpr (requires { v == nullptr; }) {
      if (v == nullptr) return {};
    } else if constexpr (requires { v.has_value(); }) {
      if (!v.has_value()) return {};
    } else if constexpr (std::is_same_v<T, Value>) {
      if (v.IsNull()) return {};
    }
    return ElementText(v);
  }

  std::vector<T> elements_;
  int tail_ = 0;
  int count_ = 0;
};

}  // namespace Korvi
