#pragma once
// Text-level cipher, digest and encoding helpers.
//
// Cipher text forms: with a given IV, base64 of the cipher bytes; with a fresh
// IV, base64 of the 16 IV bytes, "|", base64 of the cipher bytes. The URL-safe
// form replaces "+" "/" "=" by "-" "_" "," over the whole result ("|" stays);
// that is not the common URL-safe base64, but it is what the backend speaks.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Korvi {

class ConvertUtil {
 public:
  using Bytes = std::vector<std::uint8_t>;

  /// The framework's AES key (32 bytes) and fixed IV (16 bytes), from the settings asset.
  static const Bytes& KORVI_AES_KEY();
  static const Bytes& KORVI_AES_IV();

  /// Encrypt / Decrypt under KORVI_AES_KEY.
  static std::string EncryptData(std::string_view data, std::span<const std::uint8_t> iv = {}, bool safeBase64 = false);
  static std::string DecryptData(std::string_view data, std::span<const std::uint8_t> iv = {}, bool safeBase64 = false);

  /// AES-256-CBC with PKCS7 over the UTF-8 bytes of `data`. An empty `data`
  /// gives "". An empty `iv` draws 16 non-zero random bytes and puts them in
  /// front of the result.
  static std::string Encrypt(std::string_view data, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                             bool safeBase64);
  /// Reverses Encrypt. Throws std::invalid_argument for text that is not
  /// base64, Korvi::FormatError for a fresh-IV text without "|", and
  /// engine::CryptoError when the padding does not check out.
  static std::string Decrypt(std::string_view data, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                             bool safeBase64);

  /// 32 lower-case hexadecimal digits of the MD5 digest of the UTF-8 bytes.
  static std::string MD5(std::string_view text);
  static std::string MD5(std::istream& stream);
  /// The same text as MD5(text); kept under its own name for its callers.
  static std::string MD5Sum(std::string_view text);
  /// The first four digest bytes as a little-endian signed integer.
  static std::int32_t MD5HashToInt(std::string_view text);

  static std::string StringToBase64(std::string_view data, bool safeBase64 = false);
  static std::string Base64ToString(std::string_view data, bool safeBase64 = false);
  static std::string StringToWebSafeBase64(std::string_view data);
  static std::string Base64ToWebSafeBase64(std::string_view base64);
  static std::string WebSafeBase64ToBase64(std::string_view text);
  static std::string JsonToBase64(const nlohmann::ordered_json& dictionary);

  /// "User#" + the first 3 and the last 4 characters (UTF-16 units) of pid.
  /// Throws Korvi::ArgumentOutOfRangeError for a pid shorter than 4.
  static std::string CreateNick(std::string_view pid);

  static float ConvertSpeedH2M(float kmsSpeed) { return kmsSpeed * 4.0f / 120.0f; }
  static float ConvertSpeedM2H(float blockSpeed) { return blockSpeed * 120.0f * 0.25f; }
};

}  // namespace Korvi
