#pragma once
// Choices of a column from 0 to 4 packed four bits a cell: b0 marks a written
// cell, b1..b3 encode the column. The bit array grows by doubling.

#include <cstdint>
#include <string>
#include <vector>

class PlayDropLog {
 public:
  PlayDropLog();
  /// Bit i from bit (i mod 8) of byte (i div 8); the written cells are the
  /// leading ones whose b0 is set.
  explicit PlayDropLog(const std::vector<std::uint8_t>& bytes);

  /// Writes one cell for a column 0 to 4; any other value changes nothing.
  void Add(int col);
  void Next();
  int length() const { return count; }
  std::string ToString() const;
  std::vector<std::uint8_t> ToBytes() const;
  /// Base64 of ToBytes with "-", "_" and "," for "+", "/" and "=".
  std::string ToBase64() const;

  std::vector<bool> bits;
  int count = 0;
  int bIndex = 0;
  int size = 0;
  std::vector<bool> checker = std::vector<bool>(4);
};
