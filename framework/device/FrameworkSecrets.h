#pragma once
// The framework's built-in secrets: the constant of the preference-store tag
// secret, and the AES key and fixed IV of the string cipher. They are read
// once from the settings asset "FrameworkSecrets" and never written to a log.

#include <cstdint>
#include <string>
#include <vector>

namespace Korvi {

struct FrameworkSecrets {
  std::string prefsTagSecret;        // 27 ASCII characters ending in "_"
  std::vector<std::uint8_t> aesKey;  // 32 bytes
  std::vector<std::uint8_t> aesIv;   // 16 bytes

  /// Loaded on first use; throws std::runtime_error (without the values) when
  /// the asset is missing or a value has the wrong length.
  static const FrameworkSecrets& Get();
};

}  // namespace Korvi
