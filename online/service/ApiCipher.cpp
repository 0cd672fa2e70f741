#include "online/service/ApiCipher.h"

#include "platform/crypto/Base64.h"
#include "platform/crypto/Rijndael256.h"

#include <algorithm>

namespace {

bool IsTrimmedSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string ApiCipher::ToTransport(std::string base64) {
  for (auto& c : base64) {
    if (c == '+') c = '-';
    else if (c == '/') c = '_';
    else if (c == '=') c = ',';
  }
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
  auto bytes = cipher.EncryptEcbZeroPadded({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  return ToTransport(engine::Base64::Encode(bytes));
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
