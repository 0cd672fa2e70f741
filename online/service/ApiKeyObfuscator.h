#pragma once
// The backend key is shipped only in a scrambled form: a byte block `d` of at
// least 256 bytes, a table `o` of 20-byte chunk positions and a mask `k` whose
// low byte is used. The key is rebuilt from it at every use and never kept.

#include <array>
#include <cstdint>
#include <vector>

struct ApiKeyForm {
  std::vector<std::uint8_t> d;
  std::vector<int> o;
  int k = 0;
};

class ApiKeyObfuscator {
 public:
  static constexpr std::size_t kChunk = 20;
  static constexpr std::size_t kStride = 17;

  /// Undoes the chunk swaps (from the table's last position down to 0) and the
  /// mask. Throws std::invalid_argument for a block shorter than 256 bytes or a
  /// table that names a chunk outside the block.
  static std::vector<std::uint8_t> DeObfuscate(const std::vector<std::uint8_t>& d, const std::vector<int>& o, int k);

  /// The key: the bytes at offsets 0, 17, ..., 255 of the de-obfuscated block.
  static std::array<std::uint8_t, 16> GetES(const std::vector<std::uint8_t>& d, const std::vector<int>& o, int k);

  /// The inverse, for provisioning a key: `filler` (at least 256 bytes) gives the
  /// other bytes of the block.
  static ApiKeyForm Obfuscate(const std::array<std::uint8_t, 16>& key, std::vector<std::uint8_t> filler,
                              std::vector<int> o, int k);
};
