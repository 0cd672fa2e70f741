#pragma once
// A benchmark component: when it starts it times `count` draws of each
// generator of the family and logs each one's time against the first and its
// share of repeated values.

#include <cstdint>

#include "platform/engine/Behaviour.h"

namespace Korvi {

class TestPRNG : public engine::Behaviour {
 public:
  int count = 1000000;
  /// The first generator's time in ticks (nanoseconds here), the 100 % reference.
  std::int64_t maxTime = -1;
  void Start() override;
};

}  // namespace Korvi
