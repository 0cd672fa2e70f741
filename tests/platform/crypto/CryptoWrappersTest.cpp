/*
 * Checks the hash, AES, Base64 and random wrappers against fixed expected values, round trips and
 * input they must refuse. Hash and cipher results are compared as hex text or decoded from it,
 * while the other cases work on plain bytes. Wrong key or iv sizes and malformed Base64 raise
 * std::invalid_argument, whereas ciphertext that cannot be decrypted raises engine::CryptoError.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hash.h"
#include "platform/crypto/SecureRandom.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two digits per byte, so "0f1a" gives 0x0f and 0x1a. The text needs an even length, as a
// single last digit would become a byte of its own; a pair that does not start with a hex digit
// makes stoi throw.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(HashTest, DigestsMatchPublishedVectors) {
  struct Case {
    std::string input, md5, sha1;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0", "c12252ceda8be8994d5fa0290a47231c1d16aae3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Hash::ToHex(engine::Hash::Md5(c.input)), c.md5) << c.input;
    EXPECT_EQ(engine::Hash::ToHex(engine::Hash::Sha1(c.input)), c.sha1) << c.input;
    // Reading uses a stream up, so each row builds its own for the stream overload.
    std::istringstream stream(c.input);
    EXPECT_EQ(engine::Hash::ToHex(engine::Hash::Md5(stream)), c.md5) << c.input;
  }
}

TEST(HashTest, StreamDigestCoversInputsLargerThanOneBuffer) {
  std::string big(200000, 'x');
  std::istringstream stream(big);
  // The in-memory digest is pinned by the vectors above and so can serve as the expected value
  // here.
  EXPECT_EQ(engine::Hash::Md5(stream), engine::Hash::Md5(big));
}

TEST(AesTest, MatchesStandardCbcVectorAndRoundTrips) {
  // AES-256-CBC, first block of the NIST SP 800-38A example.
  Bytes key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  Bytes iv = FromHex("000102030405060708090a0b0c0d0e0f");
  Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  Bytes cipher = engine::Aes::EncryptCbc(key, iv, plain);
  ASSERT_EQ(cipher.size(), 32u);  // a full block of padding follows an exact block
  // The published vector covers only the first block; the second one holds nothing but encrypted
  // padding.
  EXPECT_EQ(engine::Hash::ToHex(std::span(cipher).first(16)), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  EXPECT_EQ(engine::Aes::DecryptCbc(key, iv, cipher), plain);
}

TEST(AesTest, PaddingGivesWholeBlocks) {
  Bytes key(32, 7), iv(16, 9);
  struct Case {
    std::size_t plain, cipher;
  } cases[] = {{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}};
  for (const auto& c : cases) {
    Bytes plain(c.plain, 'a');
    Bytes cipher = engine::Aes::EncryptCbc(key, iv, plain);
    EXPECT_EQ(cipher.size(), c.cipher) << c.plain;
    EXPECT_EQ(engine::Aes::DecryptCbc(key, iv, cipher), plain);
  }
}

TEST(AesTest, RejectsBadParametersAndDamagedText) {
  Bytes key(32, 1), iv(16, 2);
  Bytes cipher = engine::Aes::EncryptCbc(key, iv, FromText("hello"));
  Bytes wrongKey(32, 3);
  // The ciphertext has no tag, so a wrong key shows up as broken padding. Key, iv and text are
  // fixed, which keeps the outcome the same on each run.
  EXPECT_THROW(engine::Aes::DecryptCbc(wrongKey, iv, cipher), engine::CryptoError);
  EXPECT_THROW(engine::Aes::DecryptCbc(key, iv, Bytes(15, 0)), engine::CryptoError);
  EXPECT_THROW(engine::Aes::EncryptCbc(Bytes(31, 0), iv, cipher), std::invalid_argument);
  EXPECT_THROW(engine::Aes::EncryptCbc(key, Bytes(8, 0), cipher), std::invalid_argument);
}

TEST(Base64Test, EncodesAndDecodesPublishedVectors) {
  // The one- and two-byte endings cover both padding forms. The last row reaches the two symbols
  // outside letters and digits: fb ff splits into 62, 63 and 60, which are '+', '/' and '8'.
  struct Case {
    std::string plain, encoded;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"},
               {"\xfb\xff", "+/8="}};
  for (const auto& c : cases) {
    EXPECT_EQ(engine::Base64::Encode(c.plain), c.encoded);
    EXPECT_EQ(engine::Base64::Decode(c.encoded), FromText(c.plain));
  }
}

TEST(Base64Test, RejectsMalformedText) {
  // In order: too little padding, too much padding, data after the padding, a foreign character,
  // padding in the middle, and the URL alphabet with '-' and '_'. A line break is not an error, as
  // the check after the loop shows.
  for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9*", "Zm=v", "-_8="}) {
    EXPECT_THROW(engine::Base64::Decode(bad), std::invalid_argument) << bad;
  }
  EXPECT_EQ(engine::Base64::Decode("Zm9v\nYmFy"), FromText("foobar"));
}

TEST(SecureRandomTest, NonZeroBytesNeverHoldZeroAndDiffer) {
  // A repeat among 50 draws of 64 bytes is practically impossible, so a smaller set means a broken
  // source. Uniform bytes would hold about 12 zeros in 3200, so the zero check would notice a
  // missing filter.
  std::set<Bytes> seen;
  for (int i = 0; i < 50; ++i) {
    Bytes b = engine::SecureRandom::NonZeroBytes(64);
    ASSERT_EQ(b.size(), 64u);
    for (auto v : b) ASSERT_NE(v, 0);
    seen.insert(b);
  }
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_TRUE(engine::SecureRandom::Bytes(0).empty());
}

}  // namespace
