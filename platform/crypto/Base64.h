#pragma once
// Standard base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", "=" padding).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  static std::string Encode(std::string_view bytes);
  /// Appends Encode(bytes) to `out`. A text encoded in pieces reads as one when every
  /// piece but the last is a multiple of three bytes long.
  static void Append(std::string& out, std::span<const std::uint8_t> bytes);

  /// Decodes strictly: whitespace is skipped, anything else outside the alphabet,
  /// a length that is not a multiple of four, or padding before the end throws
  /// std::invalid_argument. Stored records and cipher texts come from outside,
  /// so a malformed one must fail loudly rather than decode to something else.
  static std::vector<std::uint8_t> Decode(std::string_view text);
};

}  // namespace engine
