#include "online/service/ApiCipher.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Rijndael256.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsTrimmedSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string ApiCipher::ToTransport(std::string base64) {
  // Selects rather than branches: the loop runs over whole cipher texts, many bytes at a time.
  for (auto& c : base64) c = c == '+' ? '-' : c == '/' ? '_' : c == '=' ? ',' : c;
  return base64;
}

std::string ApiCipher::FromTransport(std::string_view text) {
  std::string out(text);
  for (auto& c : out) {
    if (c == '-') c = '+';
    else if (c == '_') c = '/';
    else if (c == ',') c = '=';
  }
  return out;
}

std::string ApiCipher::Encode(std::string_view text, const Key& key) {
  if (text.empty()) return {};
  engine::Rijndael256 cipher(key);
  // Enciphered and written a piece at a time through a buffer that stays in cache, rather
  // than as a cipher text the size of the input: a 64 KB synchronisation body is sent on the
  // main thread. A piece is whole blocks and a multiple of three bytes (three blocks), so
  // that the pieces' base64 reads as the whole's; the last is zero-padded.
  constexpr std::size_t kPiece = 48 * engine::Rijndael256::kBlockSize;
  static_assert(kPiece % 3 == 0);
  const std::size_t blocks = (text.size() + engine::Rijndael256::kBlockSize - 1) / engine::Rijndael256::kBlockSize;
  std::string out;
  out.reserve((blocks * engine::Rijndael256::kBlockSize + 2) / 3 * 4);
  std::uint8_t piece[kPiece];
  for (std::size_t at = 0; at < text.size(); at += kPiece) {
    const std::size_t n = std::min(kPiece, text.size() - at);
    const std::size_t padded = (n + engine::Rijndael256::kBlockSize - 1) / engine::Rijndael256::kBlockSize *
                               engine::Rijndael256::kBlockSize;
    std::memcpy(piece, text.data() + at, n);
    std::memset(piece + n, 0, padded - n);
    cipher.EncryptBlocks(piece, padded / engine::Rijndael256::kBlockSize);
    engine::Base64::Append(out, {piece, padded});
  }
  return ToTransport(std::move(out));
}

std::string ApiCipher::Decode(std::string_view text, const Key& key) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = engine::Base64::Decode(FromTransport(text));
  } catch (const std::invalid_argument&) {
    throw Error("ApiCipher: the text is not base64");
  }
  if (bytes.size() % engine::Rijndael256::kBlockSize != 0) {
    throw Error("ApiCipher: the cipher text is not a whole number of blocks");
  }
  engine::Rijndael256 cipher(key);
  auto plain = cipher.DecryptEcb(bytes);
  auto begin = std::find_if_not(plain.begin(), plain.end(), IsTrimmedSpace);
  auto end = std::find_if_not(plain.rbegin(), std::make_reverse_iterator(begin), IsTrimmedSpace).base();
  return std::string(begin, end);
}
