#pragma once
// Rijndael as its authors defined it, with a 256-bit block (Nb = 8), not the
// AES subset that fixes the block at 128 bits. The backend envelope needs it and
// no library on the platform offers it. Keys of 16, 24 or 32 bytes are accepted;
// with a 256-bit block every key size runs 14 rounds.
//
// Only ECB over whole blocks is offered, with the zero padding the envelope
// uses: the caller that needs another mode builds it on EncryptBlock.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Rijndael256 {
 public:
  static constexpr std::size_t kBlockSize = 32;
  static constexpr int kRounds = 14;

  /// Expands the key. Throws std::invalid_argument for a key that is not 16, 24 or 32 bytes long.
  explicit Rijndael256(std::span<const std::uint8_t> key);

  void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

  /// Enciphers `blocks` whole blocks in place, each on its own (ECB), through the
  /// processor's AES instructions where it has them.
  void EncryptBlocks(std::uint8_t* data, std::size_t blocks) const;

  /// Zero-pads to the next multiple of 32 bytes (nothing when already a
  /// multiple; no bytes for an empty input) and enciphers each block on its own.
  std::vector<std::uint8_t> EncryptEcbZeroPadded(std::span<const std::uint8_t> plain) const;

  /// Deciphers each block; the zero padding stays. Throws std::invalid_argument
  /// when the length is not a whole number of blocks.
  std::vector<std::uint8_t> DecryptEcb(std::span<const std::uint8_t> cipher) const;

 private:
  // Round key bytes, one 32-byte block per round, laid out like the state.
  std::array<std::uint8_t, kBlockSize*(kRounds + 1)> roundKeys_{};
  // The same keys as column words (byte r of a word is row r), for the table rounds.
  std::array<std::uint32_t, 8 * (kRounds + 1)> roundWords_{};
};

}  // namespace engine
