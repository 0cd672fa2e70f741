#pragma once
// The backend envelope's cipher: Rijndael with 256-bit blocks and a 16-byte key
// in ECB mode with zero padding, written as base64 whose "+", "/" and "=" become
// "-", "_" and ",". Both sides of the conversation use this one class: the
// client in GameService and the local backend under testing/.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

class ApiCipher {
 public:
  using Key = std::array<std::uint8_t, 16>;

  /// The empty text for an empty input; never fails otherwise.
  static std::string Encode(std::string_view text, const Key& key);
  /// Encode of the parts written one after another, without joining them first.
  static std::string Encode(std::initializer_list<std::string_view> parts, const Key& key);

  /// The deciphered text with white space trimmed at both ends; the zero bytes of
  /// the padding are not white space and stay. Throws ApiCipher::Error for text
  /// that is not base64 after the replacements or not a whole number of blocks.
  static std::string Decode(std::string_view text, const Key& key);

  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static std::string ToTransport(std::string base64);
  static std::string FromTransport(std::string_view text);
};
