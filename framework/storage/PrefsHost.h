#pragma once
// The one place that names the engine's preference store (the host under the
// tamper-tagged store and the plain "_K7_" / "_ADID_" entries). A typed read
// of a missing key, or of a key holding another type, gives 0, 0.0 or "".

#include <string>
#include <string_view>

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
};

}  // namespace Korvi
