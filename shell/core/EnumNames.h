#pragma once
// Lookups in the name tables beside the shared enumerations (kPopupTypes,
// kGameEventTypes, kSceneTypes): one row per enumerator, in ascending value,
// with the enumerator's own name. Logs and the bus's warnings read the names
// from there, and each enumeration's test checks its rows against the
// enumeration, so no switch is kept in step with it by hand.

#include <algorithm>
#include <string_view>

namespace Korvi {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

/// True when the rows ascend by value, each value once (for a static_assert beside the table).
template <class Rows>
constexpr bool AscendEachOnce(const Rows& rows) {
  return std::adjacent_find(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
           return a.value >= b.value;
         }) == rows.end();
}

/// The name of `value` in `rows`; "" for a value that has no row.
template <class Rows, class E>
constexpr std::string_view NameIn(const Rows& rows, E value) {
  auto row = std::lower_bound(rows.begin(), rows.end(), value, [](const auto& r, E v) { return r.value < v; });
  return row != rows.end() && row->value == value ? row->name : std::string_view();
}

}  // namespace Korvi
