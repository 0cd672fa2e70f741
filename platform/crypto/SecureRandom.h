#pragma once
// Bytes from the operating system's cryptographic random source (OpenSSL's
// RAND_bytes). Throws std::runtime_error when the source cannot deliver.

#include <cstdint>
#include <vector>

namespace engine {

class SecureRandom {
 public:
  static std::vector<std::uint8_t> Bytes(std::size_t count);
  /// Every byte in 1..255: some callers use the bytes where a zero would read as "absent".
  static std::vector<std::uint8_t> NonZeroBytes(std::size_t count);
};

}  // namespace engine
