/*
 * Packs a sequence of column choices into a growing bit array and turns it into digits, bytes or
 * transport text. Add writes at bIndex and Next then moves on, keeping bIndex at four times count.
 * ToString stops at the first unmarked cell, while ToBytes sizes its output by bIndex.
 */
#include "online/logs/PlayDropLog.h"

#include "online/service/ApiCipher.h"
#include "platform/crypto/Base64.h"

PlayDropLog::PlayDropLog() : bits(20), size(5) {}

PlayDropLog::PlayDropLog(const std::vector<std::uint8_t>& bytes) : bits(bytes.size() * 8) {
  for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = (bytes[i / 8] >> (i % 8)) & 1;
  size = static_cast<int>(bits.size() / 4);
  while (count < size && bits[static_cast<std::size_t>(count) * 4]) ++count;
  bIndex = 4 * count;
}

void PlayDropLog::Add(int col) {
  static const int kBits[5][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}};  // b1, b2, b3
  if (col < 0 || col > 4) return;
  // A log loaded with every cell written has no room for the next one: grow first.
  if (static_cast<std::size_t>(bIndex) + 4 > bits.size()) {
    // A log loaded from no bytes has count 0, and doubling that would give no room, so 1 stands
    // in.
    size = 2 * (count > 0 ? count : 1);
    bits.resize(static_cast<std::size_t>(size) * 4);
  }
  const auto at = static_cast<std::size_t>(bIndex);
  // Column 3 as the first cell sets bits 0, 2 and 3, which ToBytes packs as 1 + 4 + 8 = 13.
  bits[at] = true;
  bits[at + 1] = kBits[col][0];
  bits[at + 2] = kBits[col][1];
  bits[at + 3] = kBits[col][2];
  Next();
}

void PlayDropLog::Next() {
  count += 1;
  // Growing as soon as the last cell fills leaves room for the next Add; 8 * count bits are 2 *
  // count cells.
  if (count == size) {
    size = 2 * count;
    bits.resize(static_cast<std::size_t>(8 * count));
  }
  bIndex += 4;
}

std::string PlayDropLog::ToString() const {
  std::string out;
  for (std::size_t cell = 0; cell * 4 < bits.size(); ++cell) {
    const std::size_t b = cell * 4;
    if (!bits[b]) break;
    auto bit = [&](std::size_t k) { return b + k < bits.size() && bits[b + k]; };
    if (bit(1)) out += '4';
    else if (bit(2) && bit(3)) out += '3';
    else if (bit(2)) out += '2';
    else if (bit(3)) out += '1';
    else out += '0';
  }
  return out;
}

std::vector<std::uint8_t> PlayDropLog::ToBytes() const {
  // Rounds up to whole bytes: three cells are 12 bits and need 2 bytes.
  std::vector<std::uint8_t> out(static_cast<std::size_t>((bIndex + 7) / 8), 0);
  for (std::size_t i = 0; i < out.size() * 8 && i < bits.size(); ++i) {
    if (bits[i]) out[i / 8] = static_cast<std::uint8_t>(out[i / 8] | (1u << (i % 8)));
  }
  return out;
}

std::string PlayDropLog::ToBase64() const { return ApiCipher::ToTransport(engine::Base64::Encode(ToBytes())); }
