#pragma once
// The cat and item events carry an id as their parameter; anything else
// (no parameter, a text) names no cat and is ignored by their listeners.

#include <optional>

#include "foundation/data/Value.h"

inline std::optional<int> EventId(const Korvi::Value& param) {
  if (const int* id = param.TryGet<int>()) return *id;
  return std::nullopt;
}
