#pragma once
// The other masked holders: a fixed-point float with an increment queue, a
// double of three decimals, a text (not masked) and a big integer.

#include <array>
#include <string>

#include "foundation/runtime/BigInteger.h"
#include "framework/storage/SafeData.h"

namespace Korvi {

/// The value as a fixed-point integer (scale `precision`, 100000 by default)
/// plus a mask. Increments go into a ten-slot queue; the mask is redrawn on
/// Reset, SetPrecision and every tenth increment (when the queue folds).
/// A value whose scaled form does not fit 32 bits raises OverflowError.
class SafeFloat {
 public:
  explicit SafeFloat(float n = 0, std::string key = {}, SafeData::SyncMode syncMode = SafeData::SyncMode::None) {
    Init(n, std::move(key), syncMode);
  }
  SafeFloat(std::string key, SafeData::SyncMode syncMode) { Init(0, std::move(key), syncMode); }

  void Init(float n, std::string key, SafeData::SyncMode syncMode);
  float Reset(float n);
  float Get() const;
  float Incr(float n);
  bool Equal(float n) const;
  void SetPrecision(int precision);
  /// The wrapping sum of the queue's used slots.
  int Calc() const;

  int mask() const { return rnd_; }

 private:
  int Scale(float n) const;

  int rnd_ = 0;
  int fake_ = 0;
  int tmp_ = 0;
  int precision_ = 100000;
  std::array<int, 10> queue_{};
  int queueIndex_ = 0;
  SafeData::SyncMode syncMode_ = SafeData::SyncMode::None;
  std::string key_;
};

/// A double held to three decimals: the masked integer part and the three
/// fraction digits. Values between -1 and 0 keep their sign.
class SafeDouble {
 public:
  explicit SafeDouble(double n = 0, std::string key = {}, SafeData::SyncMode syncMode = SafeData::SyncMode::None) {
    Init(n, std::move(key), syncMode);
  }
  SafeDouble(std::string key, SafeData::SyncMode syncMode) { Init(0, std::move(key), syncMode); }

  void Init(double n, std::string key, SafeData::SyncMode syncMode);
  double Reset(double n);
  double Get() const;
  double Incr(double n);
  bool Equal(double n) const { return Get() == n; }

 private:
  int rnd_ = 0;
  int fake_ = 0;
  int tmp_ = 0;
  int p_ = 0;
  bool negativeZeroPart_ = false;  // the sign of a value in (-1, 0), whose integer part cannot carry it
  SafeData::SyncMode syncMode_ = SafeData::SyncMode::None;
  std::string key_;
};

/// Not masked: without mirroring the text sits in memory; with mirroring it lives only in the store.
class SafeString {
 public:
  explicit SafeString(std::string n, std::string key = {}, SafeData::SyncMode syncMode = SafeData::SyncMode::None) {
    Init(std::move(n), std::move(key), syncMode);
  }
  void Init(std::string n, std::string key, SafeData::SyncMode syncMode);
  std::string Reset(std::string n);
  std::string Get() const;

 private:
  std::string tmp_;
  SafeData::SyncMode syncMode_ = SafeData::SyncMode::None;
  std::string key_;
};

class SafeBigInteger {
 public:
  SafeBigInteger() { Init(BigInteger(0), {}, SafeData::SyncMode::None); }
  explicit SafeBigInteger(int n, std::string key = {}, SafeData::SyncMode syncMode = SafeData::SyncMode::None) {
    Init(BigInteger(n), std::move(key), syncMode);
  }
  explicit SafeBigInteger(const BigInteger& n, std::string key = {},
                          SafeData::SyncMode syncMode = SafeData::SyncMode::None) {
    Init(n, std::move(key), syncMode);
  }
  void Init(BigInteger n, std::string key, SafeData::SyncMode syncMode);
  BigInteger Reset(const BigInteger& n);
  BigInteger Get() const { return fake_ - rnd_; }
  BigInteger Incr(const BigInteger& amount);

 private:
  int rnd_ = 0;
  BigInteger fake_;
  BigInteger tmp_;
  SafeData::SyncMode syncMode_ = SafeData::SyncMode::None;
  std::string key_;
};

}  // namespace Korvi
