#pragma once
// AES in CBC mode with PKCS7 padding, over OpenSSL. The whole message is
// transformed in one call; there is no streaming form because every caller
// enciphers short texts.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace engine {

/// A cipher text that does not decipher: wrong key or IV, damaged bytes, bad padding.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Aes {
 public:
  static constexpr std::size_t kBlockSize = 16;

  /// Enciphers `plain` under `key` (16, 24 or 32 bytes) and `iv` (16 bytes).
  /// The result is 1 to 16 bytes longer than the input (PKCS7 always pads).
  /// Throws std::invalid_argument for a key or IV of another length.
  static std::vector<std::uint8_t> EncryptCbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                              std::span<const std::uint8_t> plain);

  /// Reverses EncryptCbc. Throws CryptoError when the padding does not check out
  /// (which is what a wrong key or IV usually gives) or the length is not a
  /// multiple of the block size, std::invalid_argument for bad key or IV lengths.
  static std::vector<std::uint8_t> DecryptCbc(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                              std::span<const std::uint8_t> cipher);
};

}  // namespace engine
