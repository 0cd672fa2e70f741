/*
 * Checks a Rijndael cipher with 32-byte blocks, first against frozen vectors and then against
 * libmcrypt on random input, followed by its padding and length rules. AES fixes the block at 16
 * bytes, so AES test vectors do not apply here. The frozen vectors run without libmcrypt, while
 * the random comparison fails, and is not skipped, when the library cannot be used.
 */
#include "platform/crypto/Rijndael256.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes two digits per byte and drops an odd last digit: "abc" gives the single byte 0xab.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Writes the high half of each byte first and in lower case, the form the vectors are stored in,
// so results can be compared as text: 0x0f becomes "0f".
std::string ToHex(const Bytes& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Debian's libmcrypt serves as an independent implementation of the same
// cipher. It is loaded at run time so that only this test depends on it.
class Mcrypt {
 public:
  // When the library or one of its functions is not found, the pointer concerned stays null and
  // ok() reports it. RTLD_NOW resolves the library's symbols here, so a broken library fails at
  // loading and not in the middle of a test.
  Mcrypt() {
    lib_ = dlopen("libmcrypt.so.4", RTLD_NOW);
    if (!lib_) return;
    open_ = reinterpret_cast<OpenFn>(dlsym(lib_, "mcrypt_module_open"));
    init_ = reinterpret_cast<InitFn>(dlsym(lib_, "mcrypt_generic_init"));
    enc_ = reinterpret_cast<CryptFn>(dlsym(lib_, "mcrypt_generic"));
    dec_ = reinterpret_cast<CryptFn>(dlsym(lib_, "mdecrypt_generic"));
    deinit_ = reinterpret_cast<HandleFn>(dlsym(lib_, "mcrypt_generic_deinit"));
    close_ = reinterpret_cast<HandleFn>(dlsym(lib_, "mcrypt_module_close"));
  }
  ~Mcrypt() {
    if (lib_) dlclose(lib_);
  }
  // Has to be true before Run is called, because Run uses the pointers without checking them.
  bool ok() const { return open_ && init_ && enc_ && dec_ && deinit_ && close_; }

  // Takes key and data by value, since the C functions want writable pointers and the cipher
  // overwrites data in place; the changed copy is the result. The data must be whole 32-byte
  // blocks. ECB uses no iv, hence the null in the init call.
  Bytes Run(bool encrypt, Bytes key, Bytes data) const {
    void* td = open_(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("ecb"), nullptr);
    // The empty result cannot equal the expected text, which is at least one block long here, so a
    // failed open shows up as a mismatch.
    if (!td || td == reinterpret_cast<void*>(-1)) return {};
    init_(td, key.data(), static_cast<int>(key.size()), nullptr);
    (encrypt ? enc_ : dec_)(td, data.data(), static_cast<int>(data.size()));
    // Ends the cipher state before the module is closed, as td is no longer valid after the close.
    deinit_(td);
    close_(td);
    return data;
  }

 private:
  using OpenFn = void* (*)(char*, char*, char*, char*);
  using InitFn = int (*)(void*, void*, int, void*);
  using CryptFn = int (*)(void*, void*, int);
  using HandleFn = int (*)(void*);
  void* lib_ = nullptr;
  OpenFn open_ = nullptr;
  InitFn init_ = nullptr;
  CryptFn enc_ = nullptr, dec_ = nullptr;
  HandleFn deinit_ = nullptr, close_ = nullptr;
};

// One vector in hex: a key of 16, 24 or 32 bytes, and a plain and a cipher text of exactly one
// 32-byte block.
struct KnownAnswer {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Vectors taken from libmcrypt's rijndael-256 once and frozen here, so that a
// change of either implementation is caught even where the library is absent.
const KnownAnswer kKnownAnswers[] = {
    {"00000000000000000000000000000000", "0000000000000000000000000000000000000000000000000000000000000000",
     "a693b288df7dae5b1757640276439230db77c4cd7a871e24d6162e54af434891"},
    {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff",
     "eb9b069f4395bb77bc033550eb43e012714f3da49dd026c3b30c4c585c49c1cd"},
    {"000102030405060708090a0b0c0d0e0f1011121314151617",
     "0123456789abcdeffedcba98765432100123456789abcdeffedcba9876543210", "c6a45b1ca2e4d7e05ad4fcacfdb382ff40aea39d9a8aae43921cf9702bdaf784"},
    {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100", "55a81a77be7046ec0c9b00d754d2a2daa7166ffaf846b809a7211cafe3c82a54"},
};

TEST(Rijndael256, MatchesKnownAnswerVectorsForEveryKeySize) {
  for (const auto& v : kKnownAnswers) {
    engine::Rijndael256 cipher(FromHex(v.key));
    // EncryptBlock and DecryptBlock get bare pointers without a size, so both output buffers must
    // already hold a full block.
    Bytes plain = FromHex(v.plain), out(32), back(32);
    cipher.EncryptBlock(plain.data(), out.data());
    EXPECT_EQ(ToHex(out), v.cipher) << "key " << v.key;
    cipher.DecryptBlock(out.data(), back.data());
    EXPECT_EQ(back, plain) << "key " << v.key;
  }
}

TEST(Rijndael256, AgreesWithLibmcryptOnRandomKeysAndTexts) {
  Mcrypt oracle;
  ASSERT_TRUE(oracle.ok()) << "libmcrypt (libmcrypt-dev) is needed as the reference implementation";
  // The seed is fixed and the standard defines this generator's output, so a failing round number
  // leads to the same key and text again.
  std::mt19937 rng(20261226);
  // Key sizes repeat every 3 rounds and block counts every 11, so 33 rounds meet each pairing
  // once. Round 13, for example, uses a 24-byte key and 3 blocks.
  for (int round = 0; round < 60; ++round) {
    const std::size_t keySizes[] = {16, 24, 32};
    Bytes key(keySizes[round % 3]);
    for (auto& b : key) b = static_cast<std::uint8_t>(rng());
    // Up to eleven blocks: the processor's path enciphers four at a time, then the rest.
    Bytes plain(32 * (1 + round % 11));
    for (auto& b : plain) b = static_cast<std::uint8_t>(rng());
    engine::Rijndael256 cipher(key);
    Bytes ours = cipher.EncryptEcbZeroPadded(plain);
    // The text is already whole blocks, so zero padding adds nothing and both results have the
    // same length. The two lines below check decryption both ways: ours on our text, then the
    // library's on our text.
    ASSERT_EQ(ours, oracle.Run(true, key, plain)) << "round " << round;
    ASSERT_EQ(cipher.DecryptEcb(ours), plain);
    ASSERT_EQ(oracle.Run(false, key, ours), plain);
  }
}

TEST(Rijndael256, ZeroPadsToWholeBlocksAndKeepsPaddingOnDecrypt) {
  engine::Rijndael256 cipher(Bytes(16, 7));
  // Lengths round up to a multiple of 32, so 33 becomes 64. Whole blocks and empty input gain
  // nothing, unlike the AES wrapper's padding, which adds a block.
  struct Case {
    std::size_t in, out;
  } cases[] = {{0, 0}, {1, 32}, {31, 32}, {32, 32}, {33, 64}, {64, 64}, {65, 96}};
  for (auto c : cases) {
    Bytes plain(c.in, 'a');
    Bytes enc = cipher.EncryptEcbZeroPadded(plain);
    EXPECT_EQ(enc.size(), c.out) << c.in;
    Bytes dec = cipher.DecryptEcb(enc);
    // Zero padding cannot be told from data, so decryption returns the padded length and a caller
    // must know the real one. This check stops the test before the comparisons below could read
    // past a shorter result.
    ASSERT_EQ(dec.size(), c.out);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), dec.begin()));
    EXPECT_TRUE(std::all_of(dec.begin() + static_cast<long>(c.in), dec.end(), [](auto b) { return b == 0; }));
  }
}

TEST(Rijndael256, RefusesBadKeyLengthsAndPartialBlocks) {
  // Probes just beside the accepted lengths 16 and 32, as well as an empty and a short key.
  for (std::size_t n : {0u, 8u, 15u, 17u, 31u, 33u}) {
    EXPECT_THROW(engine::Rijndael256{Bytes(n)}, std::invalid_argument) << n;
  }
  engine::Rijndael256 cipher(Bytes(16));
  EXPECT_THROW(cipher.DecryptEcb(Bytes(31)), std::invalid_argument);
  EXPECT_THROW(cipher.DecryptEcb(Bytes(33)), std::invalid_argument);
  // Empty input is zero whole blocks and therefore no error, while 31 and 33 bytes leave a partial
  // block.
  EXPECT_TRUE(cipher.DecryptEcb(Bytes{}).empty());
}

}  // namespace
