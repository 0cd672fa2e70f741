#pragma once
// Loop-based list helpers that build their results in new lists (the board
// solver's hot path: keep them free of hidden work), and array copies without
// or with one element replaced. Global namespace, as the callers name them;
// the framework's filled-list helpers are Korvi::ListUtil (KorviListUtil.h).
//
// Elements are compared with their own equality (operator==); for the board's
// blocks that is Block::Equals, which ignores the block type.

#include <coroutine>
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "foundation/runtime/Errors.h"

class ListUtil {
 public:
  /// True when the predicate holds for every element; stops at the first failure.
  /// The count is read again at every step.
  template <class T, class F>
  static bool All(const std::vector<T>& _targets, F&& _func) {
    for (std::size_t i = 0; i < _targets.size(); ++i)
      if (!_func(_targets[i])) return false;
    return true;
  }

  template <class T, class F>
  static auto Select(const std::vector<T>& _targets, F&& _selectFunc) {
    using R = std::decay_t<decltype(_selectFunc(_targets[0]))>;
    std::vector<R> result;
    result.reserve(_targets.size());
    for (std::size_t i = 0; i < _targets.size(); ++i) result.push_back(_selectFunc(_targets[i]));
    return result;
  }

  /// The leading elements for which the predicate holds.
  template <class T, class F>
  static std::vector<T> TakeWhile(const std::vector<T>& _targets, F&& _func) {
    std::vector<T> result;
    result.reserve(_targets.size());  // one allocation, whatever the length taken
    for (std::size_t i = 0; i < _targets.size(); ++i) {
      if (!_func(_targets[i])) break;
      result.push_back(_targets[i]);
    }
    return result;
  }

  template <class T, class F>
  static std::vector<T> Where(std::span<const T> _a, F&& _predicate) {
    std::vector<T> result;
    for (std::size_t i = 0; i < _a.size(); ++i)
      if (_predicate(_a[i])) result.push_back(_a[i]);
    return result;
  }
  template <class T, class F>
  static std::vector<T> Where(const std::vector<T>& _a, F&& _predicate) {
    return Where(std::span<const T>(_a), std::forward<F>(_predicate));
  }

  /// The elements of `_a` that equal no element of `_b`, in `_a`'s order: for each
  /// element of `_a` that matches something in `_b`, one equal element is removed
  /// from the copy, so every occurrence of a matching element goes.
  template <class T>
  static std::vector<T> Except(std::span<const T> _a, std::span<const T> _b) {
    std::vector<T> list(_a.begin(), _a.end());
    for (std::size_t i = 0; i < _a.size(); ++i) {
      const T& x = _a[i];
      for (std::size_t j = 0; j < _b.size(); ++j) {
        if (x == _b[j]) {
          for (std::size_t k = 0; k < list.size(); ++k) {
            if (list[k] == x) {
              list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
              break;
            }
          }
          break;
        }
      }
    }
    return list;
  }
  template <class T>
  static std::vector<T> Except(const std::vector<T>& _a, const std::vector<T>& _b) {
    return Except(std::span<const T>(_a), std::span<const T>(_b));
  }

  /// _start, _start + 1, ... (`_count` values; none for a count of zero or less).
  static std::vector<int> Range(int _start, int _count) {
    std::vector<int> result;
    if (_count <= 0) return result;
    result.reserve(static_cast<std::size_t>(_count));
    for (int i = 0; i < _count; ++i)
      result.push_back(static_cast<int>(static_cast<unsigned>(_start) + static_cast<unsigned>(i)));
    return result;
  }

  /// _start, _start - 1, ... (`_count` values; none for a count of zero or less).
  static std::vector<int> ReverseRange(int _start, int _count) {
    std::vector<int> result;
    if (_count <= 0) return result;
    result.reserve(static_cast<std::size_t>(_count));
    for (int i = 0; i < _count; ++i)
      result.push_back(static_cast<int>(static_cast<unsigned>(_start) - static_cast<unsigned>(i)));
    return result;
  }
};

/// A lazily produced descending sequence: start, start - 1, ... (count values).
/// Walk it with a range-for; values are computed step by step.
class DescendingSequence {
 public:
  DescendingSequence(int start, int count) : start_(start), count_(count < 0 ? 0 : count) {}
  class iterator {
   public:
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(int start, int index) : start_(start), index_(index) {}
    int operator*() const { return static_cast<int>(static_cast<unsigned>(start_) - static_cast<unsigned>(index_)); }
    iterator& operator++() {
      ++index_;
      return *this;
    }
    iterator operator++(int) {
      auto t = *this;
      ++index_;
      return t;
    }
    bool operator==(const iterator& o) const { return index_ == o.index_; }

   private:
    int start_ = 0;
    int index_ = 0;
  };
  iterator begin() const { return {start_, 0}; }
  iterator end() const { return {start_, count_}; }

 private:
  int start_;
  int count_;
};

class Extensions {
 public:
  /// A new array one shorter: the elements before `idx`, then those after it.
  /// An index outside 0 to n - 1 raises ArgumentError.
  template <class T>
  static std::vector<T> ExceptElement(std::span<const T> arr, int idx) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= arr.size())
      throw Korvi::ArgumentError("Index out of range.", "idx");
    std::vector<T> result;
    result.reserve(arr.size() - 1);
    result.insert(result.end(), arr.begin(), arr.begin() + idx);
    result.insert(result.end(), arr.begin() + idx + 1, arr.end());
    return result;
  }
  template <class T>
  static std::vector<T> ExceptElement(const std::vector<T>& arr, int idx) {
    return ExceptElement(std::span<const T>(arr), idx);
  }

  /// A copy of `arr` with `elem` at `idx`; outside the bounds raises OutOfRangeError.
  template <class T>
  static std::vector<T> ReplaceElement(std::span<const T> arr, int idx, const T& elem) {
    if (idx < 0 || static_cast<std::size_t>(idx) >= arr.size()) throw Korvi::OutOfRangeError();
    std::vector<T> result(arr.begin(), arr.end());
    result[static_cast<std::size_t>(idx)] = elem;
    return result;
  }
  template <class T>
  static std::vector<T> ReplaceElement(const std::vector<T>& arr, int idx, const T& elem) {
    return ReplaceElement(std::span<const T>(arr), idx, elem);
  }

  /// start, start - 1, ... produced while the caller walks it.
  static DescendingSequence ReverseRange(int start, int count) { return {start, count}; }
};
