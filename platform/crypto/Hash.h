#pragma once
// Message digests over OpenSSL: MD5 (tamper tags, install ids, cache names)
// and SHA-1 (text seeds). Neither is used where collision resistance matters.

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Hash {
 public:
  using Md5Digest = std::array<std::uint8_t, 16>;
  using Sha1Digest = std::array<std::uint8_t, 20>;

  static Md5Digest Md5(std::span<const std::uint8_t> bytes);
  static Md5Digest Md5(std::string_view text);  // the text's bytes as they are (UTF-8)
  /// Reads the stream to its end. Throws std::runtime_error when the stream fails before its end.
  static Md5Digest Md5(std::istream& stream);

  static Sha1Digest Sha1(std::span<const std::uint8_t> bytes);
  static Sha1Digest Sha1(std::string_view text);

  /// Two lower-case hexadecimal digits per byte.
  static std::string ToHex(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
