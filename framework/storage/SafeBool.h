#pragma once
// A flag kept in memory as a random marker: the masked field equals the mask
// for true and -1 for false; the mask is redrawn on every change.

#include <string>

#include "framework/storage/SafeData.h"

namespace Korvi {

class SafeBool {
 public:
  explicit SafeBool(bool isTrue = false, std::string key = {}, SafeData::SyncMode syncMode = SafeData::SyncMode::None) {
    Init(isTrue, std::move(key), syncMode);
  }
  SafeBool(std::string key, SafeData::SyncMode syncMode) { Init(false, std::move(key), syncMode); }

  void Init(bool isTrue, std::string key, SafeData::SyncMode syncMode);
  bool Reset(bool isTrue);
  bool Get() const { return fake_ == rnd_; }
  bool Toggle();

  int mask() const { return rnd_; }
  int masked() const { return fake_; }

 private:
  int rnd_ = 0;
  int fake_ = -1;
  bool tmp_ = false;
  SafeData::SyncMode syncMode_ = SafeData::SyncMode::None;
  std::string key_;
};

}  // namespace Korvi
