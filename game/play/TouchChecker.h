#pragma once
// The puzzle's one-finger touch dispatcher. Declared with the switch the game
// view drives; the touch dispatcher fills it in.

class TouchChecker {
 public:
  /// Whether puzzle touches are taken.
  static inline bool turnOn = true;
};
