#pragma once
// Serialisable records holding one list under the member "items". `items` is
// unset (an empty optional) until a serialiser fills it.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Korvi {

template <class T>
class ListWrapper {
 public:
  std::optional<std::vector<T>> items;
};

class IntList : public ListWrapper<int> {};
class FloatList : public ListWrapper<float> {};
class StringList : public ListWrapper<std::string> {};
class Vector2List : public ListWrapper<engine::Vector2> {};
class Vector3List : public ListWrapper<engine::Vector3> {};

}  // namespace Korvi
