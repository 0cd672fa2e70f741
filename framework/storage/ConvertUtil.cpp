/*
 * Turns text into cipher text, digests and base64 forms and back, by joining the engine's crypto
 * primitives. EncryptData and DecryptData supply the framework key and pass on to Encrypt and
 * Decrypt, which handle the IV and the optional character swap. The reading side undoes the steps
 * in reverse order: swap back, split off the IV, decode, decrypt. Both sides must therefore be
 * given the same key, the same safeBase64 flag and the same choice of passing an IV or leaving it
 * empty.
 */
#include "framework/storage/ConvertUtil.h"

#include <cstring>

#include "foundation/runtime/Errors.h"
#include "foundation/runtime/Utf16.h"
#include "framework/device/FrameworkSecrets.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hash.h"
#include "platform/crypto/SecureRandom.h"

namespace Korvi {
namespace {

// A view without a copy, so the text must outlive the returned span.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Replace(std::string_view text, char from, char to) {
  std::string out(text);
  for (char& c : out)
    if (c == from) c = to;
  return out;
}

}  // namespace

const ConvertUtil::Bytes& ConvertUtil::KORVI_AES_KEY() { return FrameworkSecrets::Get().aesKey; }
const ConvertUtil::Bytes& ConvertUtil::KORVI_AES_IV() { return FrameworkSecrets::Get().aesIv; }

std::string ConvertUtil::EncryptData(std::string_view data, std::span<const std::uint8_t> iv, bool safeBase64) {
  return Encrypt(data, KORVI_AES_KEY(), iv, safeBase64);
}

std::string ConvertUtil::DecryptData(std::string_view data, std::span<const std::uint8_t> iv, bool safeBase64) {
  return Decrypt(data, KORVI_AES_KEY(), iv, safeBase64);
}

std::string ConvertUtil::Encrypt(std::string_view data, std::span<const std::uint8_t> key,
                                 std::span<const std::uint8_t> iv, bool safeBase64) {
  // Empty input skips the cipher, so it yields neither an IV nor a padding block; Decrypt maps ""
  // back to "".
  if (data.empty()) return "";
  std::string result;
  // Declared outside the if because iv is a span that will point into it and is still used for the
  // encryption below.
  Bytes fresh;
  if (iv.empty()) {
    fresh = engine::SecureRandom::NonZeroBytes(16);
    iv = fresh;
    // Sends the IV along, since the reader needs it. For 5 bytes of data, 16 IV bytes give 24
    // characters, the bar one, and the single padded 16-byte block 24 more: 49 in all.
    result = engine::Base64::Encode(fresh) + "|";
  }
  result += engine::Base64::Encode(engine::Aes::EncryptCbc(key, iv, BytesOf(data)));
  return safeBase64 ? Base64ToWebSafeBase64(result) : result;
}

std::string ConvertUtil::Decrypt(std::string_view data, std::span<const std::uint8_t> key,
                                 std::span<const std::uint8_t> iv, bool safeBase64) {
  if (data.empty()) return "";
  // The swap must be undone before decoding, and it leaves the bar in place for the split.
  std::string text = safeBase64 ? WebSafeBase64ToBase64(data) : std::string(data);
  std::string_view cipherText = text;
  Bytes readIv;
  if (iv.empty()) {
    // The bar is not in the base64 alphabet, so the first one found is the separator.
    auto bar = text.find('|');
    if (bar == std::string::npos) throw FormatError("cipher text carries no IV");
    readIv = engine::Base64::Decode(std::string_view(text).substr(0, bar));
    cipherText = std::string_view(text).substr(bar + 1);
    // readIv lives to the end of the function, which keeps this span valid for the decryption.
    iv = readIv;
  }
  Bytes plain = engine::Aes::DecryptCbc(key, iv, engine::Base64::Decode(cipherText));
  return std::string(plain.begin(), plain.end());
}

std::string ConvertUtil::MD5(std::string_view text) { return engine::Hash::ToHex(engine::Hash::Md5(text)); }

std::string ConvertUtil::MD5(std::istream& stream) { return engine::Hash::ToHex(engine::Hash::Md5(stream)); }

std::string ConvertUtil::MD5Sum(std::string_view text) { return MD5(text); }

std::int32_t ConvertUtil::MD5HashToInt(std::string_view text) {
  auto digest = engine::Hash::Md5(text);
  // The first byte is the lowest: 01 02 00 00 gives 1 + 2 * 256 = 513, and ff ff ff ff gives -1.
  // Shifting by hand keeps the result the same on any byte order.
  std::uint32_t v = static_cast<std::uint32_t>(digest[0]) | (static_cast<std::uint32_t>(digest[1]) << 8) |
                    (static_cast<std::uint32_t>(digest[2]) << 16) | (static_cast<std::uint32_t>(digest[3]) << 24);
  return static_cast<std::int32_t>(v);  // two's complement reinterpretation, defined since C++20
}

std::string ConvertUtil::StringToBase64(std::string_view data, bool safeBase64) {
  if (data.empty()) return "";
  return safeBase64 ? StringToWebSafeBase64(data) : engine::Base64::Encode(data);
}

std::string ConvertUtil::Base64ToString(std::string_view data, bool safeBase64) {
  if (data.empty()) return "";
  Bytes bytes = engine::Base64::Decode(safeBase64 ? WebSafeBase64ToBase64(data) : std::string(data));
  return std::string(bytes.begin(), bytes.end());
}

std::string ConvertUtil::StringToWebSafeBase64(std::string_view data) {
  return Base64ToWebSafeBase64(engine::Base64::Encode(data));
}

// Three one-to-one swaps, so the change can be fully undone: "+/8=" becomes "-_8,".
std::string ConvertUtil::Base64ToWebSafeBase64(std::string_view base64) {
  return Replace(Replace(Replace(base64, '+', '-'), '/', '_'), '=', ',');
}

std::string ConvertUtil::WebSafeBase64ToBase64(std::string_view text) {
  return Replace(Replace(Replace(text, '-', '+'), '_', '/'), ',', '=');
}

// The dump is compact and keeps the insertion order of the keys, so equal content added in another
// order gives another text.
std::string ConvertUtil::JsonToBase64(const nlohmann::ordered_json& dictionary) {
  return StringToWebSafeBase64(dictionary.dump());
}

std::string ConvertUtil::CreateNick(std::string_view pid) {
  std::u16string units = Utf16::FromUtf8(pid);
  // Without this check the unsigned size() - 4 below would wrap round for a short pid. At exactly
  // 4 the two parts overlap: "abcd" gives "User#abcabcd".
  if (units.size() < 4) throw ArgumentOutOfRangeError("length", "pid must be at least 4 characters long");
  return "User#" + Utf16::ToUtf8(units.substr(0, 3)) + Utf16::ToUtf8(units.substr(units.size() - 4));
}

}  // namespace Korvi
