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

std::string ApiCipher::Encode(std::string_view text, const Key& key) { return Encode({text}, key); }

std::string ApiCipher::Encode(std::initializer_list<std::string_view> parts, const Key& key) {
  std::size_t size = 0;
  for (auto part : parts) size += part.size();
  if (size == 0) return {};
  engine::Rijndael256 cipher(key);
  // Enciphered and written a piece at a time through a buffer that stays in cache, rather
  // than as a cipher text the size of the input: a 64 KB synchronisation body is sent on the
  // main thread. A piece is whole blocks and a multiple of three bytes (three blocks), so
  // that the pieces' base64 reads as the whole's; the last is zero-padded.
  constexpr std::size_t kBlock = engine::Rijndael256::kBlockSize, kPiece = 48 * kBlock;
  static_assert(kPiece % 3 == 0);
  const std::size_t blocks = (size + kBlock - 1) / kBlock;
  std::string out;
  out.reserve((blocks * kBlock + 2) / 3 * 4);
  std::uint8_t piece[kPiece];
  auto part = parts.begin();
  std::size_t partAt = 0;  // bytes of *part already taken
  for (std::size_t at = 0; at < size; at += kPiece) {
    const std::size_t n = std::min(kPiece, size - at), padded = (n + kBlock - 1) / kBlock * kBlock;
    for (std::size_t filled = 0; filled < n;) {
      const std::size_t take = std::min(n - filled, part->size() - partAt);
      if (take > 0) std::memcpy(piece + filled, part->data() + partAt, take);
      filled += take;
      partAt += take;
      if (partAt == part->size()) ++part, partAt = 0;
    }
    std::memset(piece + n, 0, padded - n);
    cipher.EncryptBlocks(piece, padded / kBlock);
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
