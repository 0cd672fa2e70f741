/*
 * Pins the text formats that ConvertUtil produces: enciphered data, digests, base64 variants, JSON
 * records and nicknames. Encryption has two shapes: with a given IV the result is bare base64 and
 * repeatable, while with an empty IV a fresh one is put in front, separated by a bar. Decryption
 * has to be told the same IV choice and the same url-safe flag as the encryption, since the text
 * is parsed according to them.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "foundation/runtime/Errors.h"
#include "framework/storage/ConvertUtil.h"
#include "platform/crypto/Aes.h"

namespace Korvi {
namespace {

// Checks the alphabet and a length divisible by four, not where the padding stands; an empty text
// passes.
bool IsBase64(std::string_view text) {
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=')) return false;
  return text.size() % 4 == 0;
}

TEST(ConvertUtilTest, EmptyTextEnciphersToEmptyText) {
  // Empty input skips the cipher altogether: no padding block and, with no IV given, no IV prefix
  // either.
  EXPECT_EQ(ConvertUtil::EncryptData("", {}, false), "");
  EXPECT_EQ(ConvertUtil::EncryptData("", ConvertUtil::KORVI_AES_IV(), true), "");
  EXPECT_EQ(ConvertUtil::DecryptData("", {}, false), "");
}

TEST(ConvertUtilTest, FixedIvIsDeterministicAndRoundTrips) {
  const auto& iv = ConvertUtil::KORVI_AES_IV();
  std::string a = ConvertUtil::EncryptData("coins=120", iv, false);
  EXPECT_EQ(a, ConvertUtil::EncryptData("coins=120", iv, false));
  EXPECT_TRUE(IsBase64(a));
  EXPECT_EQ(a.find('|'), std::string::npos);
  EXPECT_EQ(ConvertUtil::DecryptData(a, iv, false), "coins=120");
}

TEST(ConvertUtilTest, FreshIvIsPrefixedAndDiffersEachCall) {
  std::string a = ConvertUtil::EncryptData("hello world", {}, false);
  std::string b = ConvertUtil::EncryptData("hello world", {}, false);
  EXPECT_NE(a, b);
  // 16 IV bytes become 24 base64 characters (six groups of three bytes, 24 / 3 = 8 would be too
  // few), so the bar stands at index 24.
  ASSERT_EQ(a.find('|'), 24u);
  EXPECT_TRUE(IsBase64(a.substr(0, 24)));
  EXPECT_EQ(ConvertUtil::DecryptData(a, {}, false), "hello world");
  EXPECT_EQ(ConvertUtil::DecryptData(b, {}, false), "hello world");
}

TEST(ConvertUtilTest, UrlSafeFormUsesDashUnderscoreAndComma) {
  // The characters to be replaced turn up by chance in a fresh IV and its cipher text, so one
  // round could pass without meeting them.
  for (int i = 0; i < 20; ++i) {
    std::string safe = ConvertUtil::EncryptData("a text of some length " + std::to_string(i), {}, true);
    EXPECT_EQ(safe.find_first_of("+/="), std::string::npos) << safe;
    ASSERT_EQ(safe.find('|'), 24u);
    EXPECT_EQ(safe.substr(22, 2), ",,");  // 16 IV bytes always end in two padding characters
    EXPECT_EQ(ConvertUtil::DecryptData(safe, {}, true), "a text of some length " + std::to_string(i));
  }
}

TEST(ConvertUtilTest, CipherLengthFollowsBlocks) {
  const auto& iv = ConvertUtil::KORVI_AES_IV();
  struct Case {
    std::string plain;
    // Padding is always added: 15 bytes fill one 16-byte block, 24 characters, but 16 bytes need a
    // second block, and 32 bytes make 44 characters. The last case is three characters but five
    // UTF-8 bytes, still one block.
    std::size_t base64Length;
  } cases[] = {{"a", 24}, {std::string(15, 'b'), 24}, {std::string(16, 'c'), 44}, {"\xc3\xa9t\xc3\xa9", 24}};
  for (const auto& c : cases) EXPECT_EQ(ConvertUtil::EncryptData(c.plain, iv, false).size(), c.base64Length) << c.plain;
}

TEST(ConvertUtilTest, DamagedCipherTextFails) {
  const auto& iv = ConvertUtil::KORVI_AES_IV();
  std::string good = ConvertUtil::EncryptData("value", iv, false);
  EXPECT_THROW(ConvertUtil::DecryptData("not base64!", iv, false), std::invalid_argument);
  // An empty IV makes decryption look for the prefix form, so bare cipher text fails on its format
  // before any deciphering.
  EXPECT_THROW(ConvertUtil::DecryptData(good, {}, false), FormatError);  // no "|"
  std::vector<std::uint8_t> otherIv(16, 'x');
  // The text fits in a single block, so the wrong IV must show up as a cipher error, not as
  // altered plain text.
  EXPECT_THROW(ConvertUtil::DecryptData(good, otherIv, false), engine::CryptoError);
}

TEST(ConvertUtilTest, DigestsAreLowerCaseHex) {
  EXPECT_EQ(ConvertUtil::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ConvertUtil::MD5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(ConvertUtil::MD5("abc"), ConvertUtil::MD5Sum("abc"));
  std::istringstream stream("abc");
  EXPECT_EQ(ConvertUtil::MD5(stream), "900150983cd24fb0d6963f7d28e17f72");
  // 90 01 50 98 read little-endian is 0x98500190, negative as a signed integer.
  EXPECT_EQ(ConvertUtil::MD5HashToInt("abc"), static_cast<std::int32_t>(0x98500190u));
}

TEST(ConvertUtilTest, Base64HelpersTreatEmptyAsEmptyAndUndoSubstitutions) {
  EXPECT_EQ(ConvertUtil::StringToBase64("", true), "");
  EXPECT_EQ(ConvertUtil::Base64ToString("", true), "");
  // The bits of FB FF split into 62, 63 and 60, which are "+", "/" and "8", plus one padding sign.
  // The two awkward characters and the padding thus appear in one short text; the url-safe form
  // turns them into "-", "_" and ",".
  EXPECT_EQ(ConvertUtil::StringToBase64("\xfb\xff", false), "+/8=");
  EXPECT_EQ(ConvertUtil::StringToBase64("\xfb\xff", true), "-_8,");
  EXPECT_EQ(ConvertUtil::Base64ToString("-_8,", true), "\xfb\xff");
  EXPECT_EQ(ConvertUtil::Base64ToString("+/8=", false), "\xfb\xff");
}

TEST(ConvertUtilTest, JsonToBase64WritesTheDictionaryInOrder) {
  nlohmann::ordered_json d;
  // The keys are added out of alphabetical order on purpose; a sorting JSON type would write "a"
  // first and change the stored text.
  d["b"] = 1;
  d["a"] = "x";
  EXPECT_EQ(ConvertUtil::Base64ToString(ConvertUtil::JsonToBase64(d), true), R"({"b":1,"a":"x"})");
}

TEST(ConvertUtilTest, CreateNickTakesFirstThreeAndLastFour) {
  EXPECT_EQ(ConvertUtil::CreateNick("abcdefghijkl"), "User#abcijkl");
  // The two parts may overlap: with four characters, "abc" is followed by the whole "abcd".
  EXPECT_EQ(ConvertUtil::CreateNick("abcd"), "User#abcabcd");
  // Characters are counted, not bytes. The two Korean syllables take three bytes each, so the
  // first three characters are both syllables and "x", and the last four are "xyz1".
  EXPECT_EQ(ConvertUtil::CreateNick("\xea\xb0\x80\xea\xb0\x81xyz1"), "User#\xea\xb0\x80\xea\xb0\x81xxyz1");
  // Three characters cannot supply the last four, so the call throws instead of giving a shorter
  // name.
  EXPECT_THROW(ConvertUtil::CreateNick("abc"), ArgumentOutOfRangeError);
}

TEST(ConvertUtilTest, SpeedConversions) {
  EXPECT_FLOAT_EQ(ConvertUtil::ConvertSpeedH2M(30.0f), 1.0f);
  EXPECT_FLOAT_EQ(ConvertUtil::ConvertSpeedM2H(1.0f), 30.0f);
}

}  // namespace
}  // namespace Korvi
