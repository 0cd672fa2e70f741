/*
 * Loads the secrets asset once and checks the shape of each value before handing out a shared
 * constant record. Failures name the key and never the value.
 */
#include "framework/device/FrameworkSecrets.h"

#include <stdexcept>

#include "framework/device/SettingsAsset.h"

namespace Korvi {
namespace {

constexpr const char* kAsset = "FrameworkSecrets";

// Requires the exact length, as AES does: 32 bytes for a 256-bit key, 16 for the IV.
std::vector<std::uint8_t> AsciiBytes(const std::string& text, std::size_t length, const char* key) {
  if (text.size() != length)
    throw std::runtime_error(std::string("settings asset FrameworkSecrets: \"") + key + "\" has the wrong length");
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

FrameworkSecrets LoadSecrets() {
  auto json = SettingsAsset::Load(kAsset);
  FrameworkSecrets s;
  s.prefsTagSecret = SettingsAsset::Text(json, kAsset, "prefsTagSecret");
  if (s.prefsTagSecret.size() != 27 || s.prefsTagSecret.back() != '_')
    throw std::runtime_error("settings asset FrameworkSecrets: \"prefsTagSecret\" must be 27 characters ending in _");
  s.aesKey = AsciiBytes(SettingsAsset::Text(json, kAsset, "aesKey"), 32, "aesKey");
  s.aesIv = AsciiBytes(SettingsAsset::Text(json, kAsset, "aesIv"), 16, "aesIv");
  return s;
}

}  // namespace

// If loading throws, nothing is cached and the next call loads again.
const FrameworkSecrets& FrameworkSecrets::Get() {
  static const FrameworkSecrets secrets = LoadSecrets();
  return secrets;
}

}  // namespace Korvi
