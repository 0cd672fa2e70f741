#pragma once
// Booleans in the engine's key-value store, kept as the integers 1 and 0.

#include <string>

#include "platform/engine/PlayerPrefs.h"

namespace Korvi {

class PlayerPrefsExtension {
 public:
  static void SetBool(const std::string& key, bool value) { engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }
  /// True only when the stored integer is exactly 1; the default when the key
  /// is missing. Nothing is written.
  static bool GetBool(const std::string& key, bool defaultValue) {
    if (!engine::PlayerPrefs::HasKey(key)) return defaultValue;
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
  }
};

}  // namespace Korvi
