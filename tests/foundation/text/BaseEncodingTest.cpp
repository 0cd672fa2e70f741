/*
 * Runs byte arrays through the text encoders and back, and compares short inputs with known texts.
 * Helpers turn literals into the span that Encode takes and the byte vector that Decode returns,
 * so a round trip can be compared directly. Malformed text has to raise an exception, and the
 * class of that exception is part of what is checked. One test forks a child process that is
 * barred from making threads, to show that the parallel option of the generic radix encoders does
 * not start them.
 */
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <random>
#include <system_error>

#include "foundation/runtime/Errors.h"
#include "foundation/text/BaseEncoding.h"

using namespace Korvi;
using namespace Korvi::BaseEncoding;

namespace {

// Borrows the characters without copying, so the span is valid only while the text behind it
// lives. V makes an owning copy instead.
std::span<const std::uint8_t> B(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
Bytes V(std::string_view s) { return Bytes(s.begin(), s.end()); }

struct Vector {
  const char* plain;
  const char* encoded;
};

// From here on this process cannot make a thread: clone and clone3 fail with EPERM.
bool ForbidNewThreads() {
  // The jump offsets count the instructions to skip. A match on clone skips two and a match on
  // clone3 skips one, so both land on the EPERM return; other calls fall through to ALLOW. Adding
  // an instruction in between means adjusting both offsets.
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 2, 0),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA)),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  // The no-new-privileges flag has to be set first, since the kernel refuses a filter from an
  // unprivileged process without it. An installed filter cannot be removed, so call this in a
  // process that is about to end.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

}  // namespace

TEST(Base32, Rfc4648Vectors) {
  Base32 base;
  for (const auto& v :
       {Vector{"", ""}, Vector{"f", "MY======"}, Vector{"fo", "MZXQ===="}, Vector{"foo", "MZXW6==="},
        Vector{"foob", "MZXW6YQ="}, Vector{"fooba", "MZXW6YTB"}, Vector{"foobar", "MZXW6YTBOI======"}}) {
    EXPECT_EQ(base.Encode(B(v.plain)), v.encoded) << v.plain;
    EXPECT_EQ(base.Decode(v.encoded), V(v.plain)) << v.encoded;
  }
  // Line breaks inside the text are skipped, even in the middle of an eight-character group.
  EXPECT_EQ(base.DecodeToString("MZXW\r\n6YTB\nOI======"), "foobar");
}

TEST(Base64, Rfc4648VectorsSerialAndParallel) {
  for (bool parallel : {false, true}) {
    Base64 base(Base64::DefaultAlphabet, u'=', parallel);
    for (const auto& v : {Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="}, Vector{"foo", "Zm9v"},
                          Vector{"foob", "Zm9vYg=="}, Vector{"fooba", "Zm9vYmE="}, Vector{"foobar", "Zm9vYmFy"}}) {
      EXPECT_EQ(base.Encode(B(v.plain)), v.encoded) << v.plain;
      EXPECT_EQ(base.Decode(v.encoded), V(v.plain)) << v.encoded;
    }
    // Long enough for many groups. Since 7 is odd, i * 7 passes through all 256 byte values, so
    // bytes above 0x7F are covered as well.
    std::string big(3000, 'x');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    EXPECT_EQ(base.Decode(base.Encode(B(big))), V(big));
  }
}

TEST(BaseDecoders, ForeignCharactersAndPaddingOnlyRaiseInsteadOfReadingOutsideTheTable) {
  Base32 b32;
  Base64 b64;
  Base91 b91;
  Base256 b256;
  EXPECT_THROW(b32.Decode("\xE2\x82\xAC"), OutOfRangeError);  // the euro sign is above every alphabet code
  EXPECT_THROW(b64.Decode("Zg\xC3\xA9="), OutOfRangeError);
  EXPECT_THROW(b91.Decode("\xE2\x82\xAC"), OutOfRangeError);
  EXPECT_THROW(b256.Decode("\xE2\x82\xAC"), OutOfRangeError);
  // Text made of padding alone is an error, unlike empty text, which decodes to no bytes.
  EXPECT_THROW(b32.Decode("========"), OutOfRangeError);
  EXPECT_THROW(b64.Decode("=="), OutOfRangeError);
  EXPECT_EQ(b256.Decode(" "), Bytes{255});  // inside the table, outside the alphabet
}

TEST(Base85, ZeroGroupsMarkersAndErrors) {
  Base85 plain;
  // A whole group of four zero bytes is shortened to a single z instead of five characters.
  EXPECT_EQ(plain.Encode(Bytes{0, 0, 0, 0}), "z");
  Base85 marked(Base85::DefaultAlphabet, u'\0', true);
  EXPECT_EQ(marked.Encode(Bytes{0, 0, 0, 0}), "<~z~>");
  EXPECT_EQ(plain.Encode(B("Man ")), "9jqo^");
  // The last sample is built with an explicit length, because a plain literal would end at its
  // first zero byte. It puts a z group in front of a partial group of one byte.
  for (const std::string& s :
       std::vector<std::string>{"", "a", "ab", "abc", "abcd", "abcde", std::string("\0\0\0\0x", 5)}) {
    EXPECT_EQ(plain.Decode(plain.Encode(B(s))), V(s)) << s;
    EXPECT_EQ(marked.Decode(marked.Encode(B(s))), V(s)) << s;
  }
  // With markers switched on, text without <~ and ~> is refused.
  EXPECT_THROW(marked.Decode("9jqo^"), GeneralError);
  // A z stands for a whole group, so it may not appear after the first character of another one.
  EXPECT_THROW(plain.Decode("9jzqo"), GeneralError);
  // The sixth character starts a group that ends at once. A partial group of n bytes is written as
  // n + 1 characters, so one character alone cannot stand for a byte.
  EXPECT_THROW(plain.Decode("9jqo^9"), GeneralError);
}

TEST(Base91AndZBase32, RoundTripsAndKnownTexts) {
  Base91 b91;
  EXPECT_EQ(b91.Encode(Bytes{}), "");
  EXPECT_EQ(b91.Encode(B("test")), "fPNKd");
  ZBase32 z;
  // Eight bits need two characters of five bits, and y is the digit for zero.
  EXPECT_EQ(z.Encode(Bytes{0}), "yy");
  // A fixed seed gives the same bytes on every run, so a failure can be repeated from the printed
  // length.
  std::mt19937 rng(7);
  for (int len = 0; len < 40; ++len) {
    Bytes data(static_cast<std::size_t>(len));
    for (auto& b : data) b = static_cast<std::uint8_t>(rng());
    EXPECT_EQ(b91.Decode(b91.Encode(data)), data) << len;
    EXPECT_EQ(z.Decode(z.Encode(data)), data) << len;
    Base256 b256;
    EXPECT_EQ(b256.Decode(b256.Encode(data)), data) << len;
  }
}

TEST(BaseN, Radix62BlocksAndRoundTrips) {
  const std::u16string alphabet = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  BaseN n62(alphabet);
  // Five characters give 62^5 = 916132832 combinations, which covers 2^29 = 536870912 but not
  // 2^30.
  EXPECT_EQ(n62.BlockBitsCount, 29);
  EXPECT_EQ(n62.BlockCharsCount, 5);
  int chars = 0;
  // Looks for the block that packs the most bits per character within the given bit limit, and
  // returns the character count through chars. Ten characters carry 59 bits, or 5.9 each, against
  // 5.8 for the 29-bit block.
  EXPECT_EQ(Base::GetOptimalBitsCount(62, chars, 64), 59);
  EXPECT_EQ(chars, 10);
  EXPECT_EQ(Base::GetOptimalBitsCount(10, chars, 32), 23);
  EXPECT_EQ(chars, 7);
  // Radix 16 carries exactly 4 bits per character at any block length, and the shortest block is
  // the one returned.
  EXPECT_EQ(Base::GetOptimalBitsCount(16, chars, 32), 4);
  EXPECT_EQ(chars, 1);
  BaseN reversed(alphabet, 32, true);
  BaseBigN big(alphabet);
  BaseBigN compressed(alphabet, 64, false, false, true);
  BaseN parallel(alphabet, 32, false, true);
  std::mt19937 rng(11);
  for (int len = 0; len <= 40; ++len) {
    // -1 asks for random bytes; 0 and 255 fill the array with the smallest and largest byte, where
    // lost leading zeros or a carry would show.
    for (int fill : {-1, 0, 255}) {
      Bytes data(static_cast<std::size_t>(len));
      for (auto& b : data) b = fill < 0 ? static_cast<std::uint8_t>(rng()) : static_cast<std::uint8_t>(fill);
      EXPECT_EQ(n62.Decode(n62.Encode(data)), data) << len << " " << fill;
      EXPECT_EQ(reversed.Decode(reversed.Encode(data)), data) << len << " " << fill;
      EXPECT_EQ(big.Decode(big.Encode(data)), data) << len << " " << fill;
      EXPECT_EQ(parallel.Decode(parallel.Encode(data)), data) << len << " " << fill;
      if (fill != 0) {
        EXPECT_EQ(compressed.Decode(compressed.Encode(data)).size(), data.size()) << len;
      }
    }
  }
}

TEST(BaseNDeathTest, ParallelGenericRadixEncodersStartNoThreads) {
  // Blocks of 29 bits share output bytes, so they must not be decoded side by side. A child
  // process that cannot make threads encodes and decodes with the parallel option set.
  const std::u16string alphabet = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  Bytes data(4096);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // The expected text comes from the serial encoder in the parent, before the child gives up the
  // right to make threads.
  const std::string serial = BaseN(alphabet).Encode(data);
  // The block runs in a child process, so the filter never limits the test program itself. An exit
  // code other than 0 fails the test; 3 means that the filter could not be installed.
  EXPECT_EXIT(
      {
        if (!ForbidNewThreads()) _exit(3);
        int failed = 0;
        try {
          BaseN n(alphabet, 32, false, true);
          BaseBigN big(alphabet, 64, false, true);
          failed += n.Encode(data) != serial || n.Decode(serial) != data;
          failed += big.Decode(big.Encode(data)) != data;
        } catch (const std::system_error&) {
          _exit(2);  // a thread was asked for
        }
        _exit(failed);  // no exit handlers: they may want threads of their own
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(BaseConstructors, CheckTheAlphabet) {
  try {
    // 26 letters and 5 digits make 31 characters, one too few.
    Base32 bad(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ23456");
    ADD_FAILURE();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Base string should contain 32 chars");
  }
  // The length is right here, but A appears twice, so decoding it would be ambiguous. The next
  // line refuses a padding character that is also a digit.
  EXPECT_THROW(Base32(u"AACDEFGHIJKLMNOPQRSTUVWXYZ234567"), ArgumentError);
  EXPECT_THROW(Base32(Base32::DefaultAlphabet, u'A'), ArgumentError);
  EXPECT_EQ(Base::Lcm(5, 8), 40u);
  EXPECT_EQ(Base::LogBase2(1), 0);
  // The logarithm is rounded down: 2^5 = 32 fits into 62 and 2^6 = 64 does not.
  EXPECT_EQ(Base::LogBaseN(62, 2), 5);
  // Zero counts as a power of two here, so a caller for whom that matters must test for zero
  // first.
  EXPECT_TRUE(Base::IsPowerOf2(0));
}

TEST(Base27, PositionalDigitsOverAList) {
  Base27 abc({u'a', u'b', u'c'});
  EXPECT_EQ(abc.Encode(0), "a");
  // 5 = 1 * 3 + 2, which gives the digits b and c, most significant first.
  EXPECT_EQ(abc.Encode(5), "bc");
  EXPECT_EQ(abc.Decode("bc"), 5);
  // b gives 1 * 3 and the unknown z adds -1, so the result is 2 and no exception is raised.
  EXPECT_EQ(abc.Decode("bz"), 2);  // an unknown character adds -1
  EXPECT_EQ(abc.Decode(abc.Encode(INT64_MAX)), INT64_MAX);
  EXPECT_THROW(abc.Encode(-1), OutOfRangeError);
  EXPECT_THROW(Base27({u'a'}), ArgumentError);
  EXPECT_EQ(StringGenerator::GetAlphabet(3), u"!\"#");
  // The characters from ! to ~ are 94. The 95th skips the control codes and the no-break space and
  // lands on U+00A1.
  EXPECT_EQ(StringGenerator::GetAlphabet(95).back(), u'\xA1');
  const std::string r = StringGenerator::GetRandom(20, true);
  EXPECT_EQ(r.size(), 20u);
  EXPECT_EQ(r.find_first_not_of(StringGenerator::LettersAndDigits), std::string::npos);
}
