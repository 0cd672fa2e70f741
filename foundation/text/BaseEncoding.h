#pragma once
// Text encodings of byte arrays over configurable alphabets: RFC 4648 base32
// and base64, Ascii85, basE91, one character per byte, z-base-32, and two
// generic radix-N encoders (64-bit and big-integer blocks); a positional
// writer of 64-bit integers over a list of characters; and alphabet and random
// text generators.
//
// Alphabets are texts of 16-bit units. Decoders look every character up in the
// inverse alphabet, which covers the codes 0 to the largest alphabet code: a
// character above that raises OutOfRangeError (the lookup is checked, never a
// read outside the table); a character inside the range but not in the
// alphabet counts as -1 (basE91 and z-base-32 skip it). Text encodings other
// than UTF-8 are not offered.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/runtime/BigInteger.h"

namespace Korvi::BaseEncoding {

using Bytes = std::vector<std::uint8_t>;

class Base {
 public:
  virtual ~Base() = default;

  std::uint32_t CharsCount = 0;
  int BlockBitsCount = 0;
  int BlockCharsCount = 0;
  std::u16string Alphabet;
  char16_t Special = 0;
  bool Parallel = false;
  std::vector<int> InvAlphabet;

  double BitsPerChars() const { return static_cast<double>(BlockBitsCount) / BlockCharsCount; }

  virtual bool HasSpecial() const = 0;
  virtual std::string Encode(std::span<const std::uint8_t> data) = 0;
  virtual std::string EncodeString(std::string_view text);
  virtual Bytes Decode(std::string_view text) = 0;
  /// Removes every line break (CR LF, CR, LF), decodes, and reads the bytes as UTF-8.
  std::string DecodeToString(std::string_view text);

  static bool IsPowerOf2(std::uint64_t x) { return (x & (x - 1)) == 0; }
  static std::uint64_t Lcm(std::uint64_t a, std::uint64_t b);
  static int LogBase2(std::uint64_t x);
  static int LogBaseN(std::uint64_t x, std::uint64_t n);
  static int GetOptimalBitsCount(std::uint32_t charsCount, int& charsCountInBits, int maxBitsCount = 64, int radix = 2);
  static int GetOptimalBitsCount2(std::uint32_t charsCount, int& charsCountInBits, int maxBitsCount = 64,
                                  bool base2BitsCount = false);

 protected:
  /// Checks the alphabet: ArgumentError "Base string should contain {0} chars",
  /// "Base string should contain distinct chars", "Base string should not contain special char".
  Base(std::uint32_t charsCount, std::u16string_view alphabet, char16_t special, bool parallel = false);
  /// The digit of a unit: -1 outside the alphabet; OutOfRangeError above the table.
  int Inv(char16_t c) const;
  /// Drops the trailing padding units of `s` and returns how many there were. Padding with
  /// nothing before it raises OutOfRangeError: there is no last group to complete.
  std::size_t StripPadding(std::u16string& s) const;
};

class Base32 final : public Base {
 public:
  static const char16_t* const DefaultAlphabet;
  static constexpr char16_t DefaultSpecial = u'=';
  explicit Base32(std::u16string_view alphabet = DefaultAlphabet, char16_t special = DefaultSpecial);
  bool HasSpecial() const override { return true; }
  std::string Encode(std::span<const std::uint8_t> data) override;
  /// A text of padding only raises OutOfRangeError.
  Bytes Decode(std::string_view text) override;
};

class Base64 final : public Base {
 public:
  static const char16_t* const DefaultAlphabet;
  static constexpr char16_t DefaultSpecial = u'=';
  explicit Base64(std::u16string_view alphabet = DefaultAlphabet, char16_t special = DefaultSpecial,
                  bool parallel = false);
  bool HasSpecial() const override { return true; }
  std::string Encode(std::span<const std::uint8_t> data) override;
  /// A text of padding only raises OutOfRangeError.
  Bytes Decode(std::string_view text) override;
};

class Base85 final : public Base {
 public:
  static const char16_t* const DefaultAlphabet;
  static constexpr char16_t DefaultSpecial = u'\0';
  static constexpr std::uint32_t Pow85[5] = {52200625, 614125, 7225, 85, 1};
  static constexpr const char* Prefix = "<~";
  static constexpr const char* Postfix = "~>";
  bool PrefixPostfix = false;
  explicit Base85(std::u16string_view alphabet = DefaultAlphabet, char16_t special = DefaultSpecial,
                  bool prefixPostfix = false);
  bool HasSpecial() const override { return false; }
  std::string Encode(std::span<const std::uint8_t> data) override;
  Bytes Decode(std::string_view text) override;
};

class Base91 final : public Base {
 public:
  static const char16_t* const DefaultAlphabet;
  static constexpr char16_t DefaultSpecial = u'\0';
  explicit Base91(std::u16string_view alphabet = DefaultAlphabet, char16_t special = DefaultSpecial);
  bool HasSpecial() const override { return false; }
  std::string Encode(std::span<const std::uint8_t> data) override;
  Bytes Decode(std::string_view text) override;
};

class Base256 final : public Base {
 public:
  static const std::u16string& DefaultAlphabet();
  static constexpr char16_t DefaultSpecial = u'\0';
  Base256();
  explicit Base256(std::u16string_view alphabet, char16_t special = DefaultSpecial);
  bool HasSpecial() const override { return false; }
  std::string Encode(std::span<const std::uint8_t> data) override;
  Bytes Decode(std::string_view text) override;
};

class ZBase32 final : public Base {
 public:
  static const char16_t* const DefaultAlphabet;
  static constexpr char16_t DefaultSpecial = u'\0';
  explicit ZBase32(std::u16string_view alphabet = DefaultAlphabet, char16_t special = DefaultSpecial);
  bool HasSpecial() const override { return false; }
  /// Always writes with the default z-base-32 alphabet, whatever this object was given.
  std::string Encode(std::span<const std::uint8_t> data) override;
  Bytes Decode(std::string_view text) override;
};

/// Generic radix over 64-bit blocks (at most 64 bits per block).
///
/// The generic radix encoders start no threads: `Parallel` is accepted and kept, and every block
/// is done in order on the caller's thread. Their blocks need not end on a byte boundary, so two
/// blocks can write the same output byte, and this layer runs on the main thread.
class BaseN final : public Base {
 public:
  std::uint32_t BlockMaxBitsCount;
  bool ReverseOrder;
  BaseN(std::u16string_view alphabet, std::uint32_t blockMaxBitsCount = 32, bool reverseOrder = false,
        bool parallel = false);
  bool HasSpecial() const override { return false; }
  std::string Encode(std::span<const std::uint8_t> data) override;
  Bytes Decode(std::string_view text) override;
};

/// Generic radix over big-integer blocks; with maxCompression the whole input is one block.
class BaseBigN final : public Base {
 public:
  bool ReverseOrder;
  std::uint32_t BlockMaxBitsCount;
  bool MaxCompression;
  BaseBigN(std::u16string_view alphabet, std::uint32_t blockMaxBitsCount = 64, bool reverseOrder = false,
           bool parallel = false, bool maxCompression = false);
  bool HasSpecial() const override { return false; }
  std::string Encode(std::span<const std::uint8_t> data) override;
  Bytes Decode(std::string_view text) override;
};

/// A 64-bit integer in positional notation over a list of characters (no leading zero digit).
class Base27 {
 public:
  /// Fewer than two characters raise ArgumentError (one digit could never end the
  /// encoding's division loop).
  explicit Base27(std::vector<char16_t> chars);
  /// A negative number raises OutOfRangeError.
  std::string Encode(std::int64_t num) const;
  /// A character not in the list adds -1; the arithmetic wraps in 64 bits.
  std::int64_t Decode(std::string_view text) const;

 private:
  std::vector<char16_t> chars_;
  std::int64_t size_;
};

class StringGenerator {
 public:
  static constexpr const char* LettersAndDigits = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  /// The first charsCount units from code 0 that are neither control characters nor white space.
  static std::u16string GetAlphabet(int charsCount);
  /// Random printable text. Not for ids or secrets.
  static std::string GetRandom(int size, bool onlyLettersAndDigits);
};

}  // namespace Korvi::BaseEncoding
