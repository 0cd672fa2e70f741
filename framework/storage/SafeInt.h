#pragma once
// An integer kept in memory only as value + a random mask, with the mask
// redrawn on every change. Arithmetic wraps in 32-bit two's complement, so
// every int survives masking (no overflow is undefined here).

#include <string>

#include "framework/storage/SafeData.h"

namespace Korvi {

class SafeInt {
 public:
  explicit SafeInt(int n = 0, std::string key = {}, SafeData::SyncMode syncMode = SafeData::SyncMode::None) {
    Init(n, std::move(key), syncMode);
  }
  SafeInt(std::string key, SafeData::SyncMode syncMode) { Init(0, std::move(key), syncMode); }

  /// With a key and a mode other than None, starts from the stored value (n as its default).
  void Init(int n, std::string key, SafeData::SyncMode syncMode);
  int Reset(int n);
  int Get() const;
  /// Adds amount (may be negative) and returns the new value.
  int Incr(int amount);

  /// A positive four-digit mask, the same range for every holder type.
  static int DrawMask();
  /// 32-bit two's-complement sum and difference.
  static int WrapAdd(int a, int b) {
    return static_cast<int>(static_cast<unsigned int>(a) + static_cast<unsigned int>(b));
  }
  static int WrapSub(int a, int b) {
    return static_cast<int>(static_cast<unsigned int>(a) - static_cast<unsigned int>(b));
  }

  // Inspection for tests: the masked field never equals the value by design.
  int mask() const { return rnd_; }
  int masked() const { return fake_; }

 private:
  int rnd_ = 0;
  int fake_ = 0;
  int tmp_ = 0;
  SafeData::SyncMode syncMode_ = SafeData::SyncMode::None;
  std::string key_;
};

}  // namespace Korvi
