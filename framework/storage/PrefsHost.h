#pragma once
// The one place that names the engine's preference store (the host under the
// tamper-tagged store and the plain "_K7_" / "_ADID_" entries). A typed read
// of a missing key, or of a key holding another type, gives 0, 0.0 or "".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvi {

class PrefsHost {
 public:
  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// The host's deferred write (engine::PlayerPrefs::WriteLater): `write` sets `keys` only,
  /// once, before the host saves or one of `keys` is next touched.
  static void WriteLater(std::vector<std::string> keys, std::function<void()> write);
  /// Makes every deferred write now.
  static void WriteDeferred();
};

}  // namespace Korvi
