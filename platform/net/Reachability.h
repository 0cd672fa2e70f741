#pragma once
// Whether the device reports any network. A desktop always has the loopback, so
// the answer is "reachable" unless a test or the player's settings switch the
// network off through the override.

#include <optional>

namespace engine::net {

class Reachability {
 public:
  static bool IsReachable();
  /// Forces the answer; std::nullopt returns to the device's own report.
  static void SetOverride(std::optional<bool> reachable);
};

}  // namespace engine::net
