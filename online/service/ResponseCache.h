#pragma once
// One decoded answer body kept under a cache key, stamped with the wall clock
// and the app's real-time clock. The body is shared: a reused attendance answer
// is rewritten in place, and the caller sees the rewrite.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>

struct ResponseCache {
  std::shared_ptr<nlohmann::ordered_json> body;
  std::int64_t time = 0;              // Unix seconds of the last store or refresh
  double realtimeSinceStartup = 0.0;  // app clock of the last store or refresh

  void Update(std::int64_t now, double realtime) {
    time = now;
    realtimeSinceStartup = realtime;
  }
};
