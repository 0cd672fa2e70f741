#pragma once
// Which values an enumeration has, told by the compiler rather than by the
// table under test: it spells a constant template argument by its
// enumerator's name ("Korvi::PopupType::pause") and a value without one as a
// cast ("(Korvi::PopupType)13").

#include <string>
#include <utility>
#include <vector>

namespace enumtest {

using Rows = std::vector<std::pair<int, std::string>>;

template <auto V>
std::string SpelledName() {
  const std::string f = __PRETTY_FUNCTION__;
  const size_t start = f.find("V = ") + 4;
  const std::string arg = f.substr(start, f.find_first_of(";]", start) - start);
  if (arg.empty() || arg.front() == '(') return "";
  return arg.substr(arg.rfind("::") + 2);
}

/// Every enumerator of E from `Lowest` on, for as many values as the sequence holds.
template <class E, int Lowest, int... I>
Rows Enumerators(std::integer_sequence<int, I...>) {
  Rows found;
  auto add = [&](int value, std::string name) {
    if (!name.empty()) found.emplace_back(value, std::move(name));
  };
  (add(Lowest + I, SpelledName<static_cast<E>(Lowest + I)>()), ...);
  return found;
}

template <class Table>
Rows TableRows(const Table& table) {
  Rows rows;
  for (const auto& row : table) rows.emplace_back(static_cast<int>(row.value), std::string(row.name));
  return rows;
}

}  // namespace enumtest
