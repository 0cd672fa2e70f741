#include "online/service/ApiKeyObfuscator.h"

#include <algorithm>
#include <stdexcept>

namespace {

// When one of the two chunks is the shorter last one, both runs take its length.
void SwapChunks(std::vector<std::uint8_t>& block, std::size_t a, std::size_t b) {
  const std::size_t n = block.size();
  const std::size_t a0 = a * ApiKeyObfuscator::kChunk, b0 = b * ApiKeyObfuscator::kChunk;
  // A 256-byte block has 13 chunks, the last starting at 240 with 16 bytes; swapping it with chunk
  // 0 moves bytes 0 to 15 and leaves 16 to 19.
  const std::size_t len = std::min({ApiKeyObfuscator::kChunk, n - a0, n - b0});
  std::swap_ranges(block.begin() + static_cast<long>(a0), block.begin() + static_cast<long>(a0 + len),
                   block.begin() + static_cast<long>(b0));
}

void Check(const std::vector<std::uint8_t>& d, const std::vector<int>& o) {
  // The last key byte sits at 17 * 15 = 255, so 256 bytes is the least that holds them all.
  if (d.size() < 256) throw std::invalid_argument("ApiKeyObfuscator: the block is shorter than 256 bytes");
  const std::size_t chunks = (d.size() + ApiKeyObfuscator::kChunk - 1) / ApiKeyObfuscator::kChunk;
  if (o.size() > chunks) throw std::invalid_argument("ApiKeyObfuscator: the table is longer than the block");
  for (int v : o) {
    if (v < 0 || static_cast<std::size_t>(v) >= chunks) {
      throw std::invalid_argument("ApiKeyObfuscator: the table names a chunk outside the block");
    }
  }
}

}  // namespace

std::vector<std::uint8_t> ApiKeyObfuscator::DeObfuscate(const std::vector<std::uint8_t>& d, const std::vector<int>& o,
                                                        int k) {
  Check(d, o);
  std::vector<std::uint8_t> block = d;
  // Swaps may touch the same chunk repeatedly, so they only cancel out in reverse order. An empty
  // table swaps nothing.
  for (std::size_t i = o.size(); i-- > 0;) SwapChunks(block, i, static_cast<std::size_t>(o[i]));
  const auto mask = static_cast<std::uint8_t>(k & 0xff);
  for (auto& b : block) b ^= mask;
  return block;
}

std::array<std::uint8_t, 16> ApiKeyObfuscator::GetES(const std::vector<std::uint8_t>& d, const std::vector<int>& o,
                                                     int k) {
  auto block = DeObfuscate(d, o, k);
  std::array<std::uint8_t, 16> key{};
  for (std::size_t j = 0; j < key.size(); ++j) key[j] = block[kStride * j];
  std::fill(block.begin(), block.end(), 0);
  return key;
}

ApiKeyForm ApiKeyObfuscator::Obfuscate(const std::array<std::uint8_t, 16>& key, std::vector<std::uint8_t> filler,
                                       std::vector<int> o, int k) {
  Check(filler, o);
  for (std::size_t j = 0; j < key.size(); ++j) filler[kStride * j] = key[j];
  const auto mask = static_cast<std::uint8_t>(k & 0xff);
  for (auto& b : filler) b ^= mask;
  for (std::size_t i = 0; i < o.size(); ++i) SwapChunks(filler, i, static_cast<std::size_t>(o[i]));
  return ApiKeyForm{std::move(filler), std::move(o), k};
}
