/*
 * Turns bytes into base64 text and back. Both Encode overloads end in Append, which writes digits
 * straight into the caller's string, while Decode first drops whitespace and then rebuilds up to
 * three bytes from each group of four characters. Decoding uses a table derived from the encoding
 * alphabet, so the two directions cannot disagree on a digit.
 */
#include "platform/crypto/Base64.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time. Characters outside it hold -1 rather than 0, because 0 is the
// valid value of 'A'.
constexpr std::array<std::int8_t, 256> MakeReverse() {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kReverse = MakeReverse();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  Append(out, bytes);
  return out;
}

void Base64::Append(std::string& out, std::span<const std::uint8_t> bytes) {
  const std::size_t at = out.size();
  // Filled with '=' up front, so the code below only overwrites digits: 4 bytes give (4 + 2) / 3 *
  // 4 = 8 characters, the last two staying as padding.
  out.resize(at + (bytes.size() + 2) / 3 * 4, '=');
  // Taken after the resize, which may move the string's buffer.
  char* o = out.data() + at;
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3, o += 4) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    o[0] = kAlphabet[(v >> 18) & 63];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = kAlphabet[(v >> 6) & 63];
    o[3] = kAlphabet[v & 63];
  }
  // One or two bytes left: two or three digits, the rest of the group stays "=".
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    o[0] = kAlphabet[(v >> 18) & 63];
    o[1] = kAlphabet[(v >> 12) & 63];
    if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];
  }
}

std::string Base64::Encode(std::string_view bytes) {
  return Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Base64::Decode(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!IsSpace(c)) clean.push_back(c);
  // Empty or all-whitespace text passes this check and decodes to no bytes.
  if (clean.size() % 4 != 0) throw std::invalid_argument("base64 text length is not a multiple of 4");

  std::vector<std::uint8_t> out;
  out.reserve(clean.size() / 4 * 3);
  for (std::size_t i = 0; i < clean.size(); i += 4) {
    const bool last = i + 4 == clean.size();
    int pad = 0;
    std::uint32_t v = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      char c = clean[i + j];
      if (c == '=') {
        // Padding is only allowed as the last one or two characters of the text.
        if (!last || j < 2) throw std::invalid_argument("misplaced base64 padding");
        ++pad;
        v <<= 6;
        continue;
      }
      // Catches a digit after padding inside the last group, as in "AA=A".
      if (pad != 0) throw std::invalid_argument("misplaced base64 padding");
      // Where char is signed, a byte above 0x7F would be a negative index without the cast.
      std::int8_t d = kReverse[static_cast<unsigned char>(c)];
      if (d < 0) throw std::invalid_argument("invalid base64 character");
      v = (v << 6) | static_cast<std::uint32_t>(d);
    }
    // Padding shifted in zero bits, so the first byte is at bits 16 to 23 whatever pad is: "TQ=="
    // gives v = 0x4D0000 and pad = 2, hence the single byte 0x4D.
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

}  // namespace engine
