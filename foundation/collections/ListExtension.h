#pragma once
// Helpers on lists (std::vector). Lists in the original are shared mutable
// objects; here a helper that works "in place" takes the vector by reference
// and returns that same vector, and a helper that builds a new list returns a
// new vector. Nothing keeps a reference to its arguments.
//
// Random forms draw from the engine's global random source (GlobalRandom) or
// from a caller's seeded generator `rnd` (anything with Next(min, max) and
// Next(), such as ISeededRandom). They are templates, so only a program that
// calls them needs foundation_math (where GlobalRandom lives) at link time.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/collections/ElementTraits.h"
#include "foundation/math/RandomSource.h"
#include "foundation/runtime/Checked.h"
#include "foundation/runtime/Errors.h"
#include "foundation/text/NumberParser.h"

namespace Korvi {

class ListExtension {
 public:
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return list == nullptr || list->empty();
  }
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>& list) {
    return list.empty();
  }

  /// True when the list holds an element equal to `item`.
  template <class T>
  static bool Has(const std::vector<T>& list, const T& item) {
    return !list.empty() && std::find(list.begin(), list.end(), item) != list.end();
  }

  /// The element at the wrapped index: index mod n for index >= 0, (index + n) mod n
  /// below (so -1 is the last and -n the first). Below -n, or on an empty list,
  /// OutOfRangeError.
  template <class T>
  static const T& Get(const std::vector<T>& list, int index) {
    return list[WrappedIndex(list.size(), index)];
  }
  template <class T>
  static T& Get(std::vector<T>& list, int index) {
    return list[WrappedIndex(list.size(), index)];
  }

  /// Writes `item` at `index` and returns the same list; an index outside raises OutOfRangeError.
  template <class T>
  static std::vector<T>& With(std::vector<T>& list, int index, T item) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) throw OutOfRangeError();
    list[static_cast<std::size_t>(index)] = std::move(item);
    return list;
  }

  /// Skips `offset` elements (a negative offset skips none), then takes up to `count`.
  template <class T>
  static std::vector<T> Splice(const std::vector<T>& list, int offset, int count) {
    std::vector<T> result;
    if (count <= 0) return result;
    const std::size_t start = offset < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(offset), list.size());
    const std::size_t end = std::min(list.size(), start + static_cast<std::size_t>(count));
    result.assign(list.begin() + static_cast<std::ptrdiff_t>(start), list.begin() + static_cast<std::ptrdiff_t>(end));
    return result;
  }

  /// One uniformly chosen element (engine source: an integer in [0, n)); an empty list gives T{}.
  template <class T>
  static T Choice(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(GlobalRandom::Range(0, static_cast<int>(list.size())))];
  }
  template <class T, class Rnd>
  static T Choice(const std::vector<T>& list, Rnd& rnd) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(rnd.Next(0, static_cast<int>(list.size())))];
  }

  /// Forward Fisher-Yates in place: for k = 0 to n - 2, draw j in [k, n) and exchange.
  /// Exactly n - 1 draws; none for fewer than two elements.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int k = 0; k + 1 < n; ++k) std::swap(list[k], list[static_cast<std::size_t>(GlobalRandom::Range(k, n))]);
    return list;
  }
  template <class T, class Rnd>
  static std::vector<T>& Shuffle(std::vector<T>& list, Rnd& rnd) {
    const int n = static_cast<int>(list.size());
    for (int k = 0; k + 1 < n; ++k) std::swap(list[k], list[static_cast<std::size_t>(rnd.Next(k, n))]);
    return list;
  }

  /// A random subset in random order: one key per element (engine float, or rnd.Next()),
  /// a stable sort by key, the first min(n, amount). An empty list comes back as it is.
  template <class T>
  static std::vector<T> Sample(const std::vector<T>& list, int amount) {
    std::vector<float> keys;
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) keys.push_back(GlobalRandom::value());
    return SampleByKeys(list, keys, amount);
  }
  template <class T, class Rnd>
  static std::vector<T> Sample(const std::vector<T>& list, Rnd& rnd, int amount) {
    std::vector<long long> keys;
    keys.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) keys.push_back(rnd.Next());
    return SampleByKeys(list, keys, amount);
  }

  /// Exchanges two slots; does nothing when either index is outside the list.
  template <class T>
  static void Swap(std::vector<T>& list, int srcIndex, int dstIndex) {
    const int n = static_cast<int>(list.size());
    if (n == 0 || srcIndex < 0 || dstIndex < 0 || srcIndex >= n || dstIndex >= n) return;
    std::swap(list[static_cast<std::size_t>(srcIndex)], list[static_cast<std::size_t>(dstIndex)]);
  }

  /// The elements' text forms joined with `separator`; an empty list gives "".
  /// A null element (null pointer, empty optional) raises NullReferenceError.
  template <class T>
  static std::string Join(const std::vector<T>& list, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
      out += separator;
      out += ElementText(list[i]);
    }
    return out.empty() ? out : out.substr(separator.size());
  }

  /// Each element's text parsed in the current culture; the empty text gives 0.
  /// Text that does not parse raises FormatError.
  template <class T>
  static std::vector<float> ToFloatArray(const std::vector<T>& list) {
    std::vector<float> out;
    out.reserve(list.size());
    for (const auto& e : list) {
      const std::string t = ElementText(e);
      out.push_back(t.empty() ? 0.0f : NumberParser::ParseFloat(t));
    }
    return out;
  }
  template <class T>
  static std::vector<int> ToIntArray(const std::vector<T>& list) {
    std::vector<int> out;
    out.reserve(list.size());
    for (const auto& e : list) {
      const std::string t = ElementText(e);
      out.push_back(t.empty() ? 0 : NumberParser::ParseInteger<int>(t));
    }
    return out;
  }
  template <class T>
  static std::vector<std::string> ToStringArray(const std::vector<T>& list) {
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const auto& e : list) out.push_back(ElementText(e));
    return out;
  }

  /// Calls `action` on each element by index, reading the count at every step: an
  /// action that appends also sees the new elements, one that removes shortens the
  /// walk. Each element is handed over as a copy, so that a change of the list
  /// during the call cannot leave the action with a dangling reference.
  template <class T, class F>
  static void ForEach(std::vector<T>& list, F&& action) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      T item = list[i];
      action(item);
    }
  }

  /// A new list holding each element's clone, in order.
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    std::vector<T> out;
    out.reserve(list.size());
    for (const auto& e : list) out.push_back(ElementClone(e));
    return out;
  }

  // Statistics in 32-bit floats, elements in index order.

  /// Sum / count; an empty list gives NaN.
  static float Mean(const std::vector<float>& list);
  /// Sorts a copy; for an even count the element at n / 2 - 1 (the lower middle, not
  /// averaged); for an odd count the element at round_half_even(n x 0.5) - 1, which is
  /// the middle for 3, 7, 11, ... and the one below it for 5, 9, 13, ... A single
  /// element or an empty list has no such position: OutOfRangeError.
  static float Median(const std::vector<float>& list);
  /// Sample variance: sum of (mean - x)^2 / (count - 1); one element gives NaN.
  static float Variance(const std::vector<float>& list);
  static float Variance(const std::vector<float>& list, float mean);
  static float StdDev(const std::vector<float>& list) { return std::sqrt(Variance(list)); }
  static float StdDev(const std::vector<float>& list, float mean) { return std::sqrt(Variance(list, mean)); }

 protected:
  static std::size_t WrappedIndex(std::size_t size, int index) {
    if (size == 0) throw OutOfRangeError();
    const long long n = static_cast<long long>(size);
    long long i = index;
    i = i >= 0 ? i % n : (i + n) % n;
    if (i < 0) throw OutOfRangeError();
    return static_cast<std::size_t>(i);
  }

  template <class T, class K>
  static std::vector<T> SampleByKeys(const std::vector<T>& list, const std::vector<K>& keys, int amount) {
    if (list.empty()) return list;
    std::vector<std::size_t> order(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<T> out;
    const std::size_t take = amount <= 0 ? 0 : std::min(list.size(), static_cast<std::size_t>(amount));
    out.reserve(take);
    for (std::size_t i = 0; i < take; ++i) out.push_back(list[order[i]]);
    return out;
  }
};

}  // namespace Korvi
