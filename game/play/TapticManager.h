#pragma once
// TapticManager: the puzzle's two haptic ticks, given only while the player's
// haptics setting is on.

class TapticManager {
 public:
  /// A block taken under the finger, a hidden coin picked up.
  static void Selection();
  /// The player's block leaving the board.
  static void Success();
};
