#pragma once
// The short name of a type: its name without namespaces ("EventBusInternal"
// for Korvi::EventBusInternal), as singleton objects and settings assets are named.

#include <boost/core/demangle.hpp>

#include <string>
#include <typeinfo>

namespace Korvi {

template <class T>
const std::string& ShortTypeName() {
  static const std::string name = [] {
    std::string full = boost::core::demangle(typeid(T).name());
    // Template arguments may hold "::" of their own; cut at the last one outside them.
    int depth = 0;
    std::size_t cut = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
      if (full[i] == '<') ++depth;
      if (full[i] == '>') --depth;
      if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':') cut = i + 2;
    }
    return full.substr(cut);
  }();
  return name;
}

}  // namespace Korvi
