#pragma once
// Eight masked counters of a game's item flows; nothing counts them up yet.

#include "framework/storage/SafeInt.h"

#include <string>

class ItemLog {
 public:
  void Reset();
  /// "{0},{1},...,{7}" in field order.
  std::string ToString() const;

  Korvi::SafeInt coinUse, coinGet, rubyUse, rubyGet, tketUse, tketGet, starUse, starGet;
};
