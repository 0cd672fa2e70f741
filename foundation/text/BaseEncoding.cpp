/*
 * Turns bytes into text over a chosen alphabet and back, for several fixed formats and for
 * alphabets of arbitrary size. The Base constructor validates the alphabet and builds the reverse
 * table that the decoders of its subclasses query through Inv. The fixed formats pack bits with
 * their own loops, while BaseN and BaseBigN pick a block size and share EncodeBlocks and
 * DecodeBlocks, one with 64-bit block values and the other with big integers. Text is handled as
 * 16-bit units inside and converted from and to UTF-8 at the edges. A number codec and two string
 * generators at the end stand apart from the Base classes.
 */
#include "foundation/text/BaseEncoding.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <random>
#include <thread>

#include "foundation/runtime/Checked.h"
#include "foundation/runtime/Errors.h"
#include "foundation/runtime/Utf16.h"
#include "foundation/text/CompositeFormat.h"

namespace Korvi::BaseEncoding {
namespace {

std::u16string Units(std::string_view text) { return Utf16::FromUtf8(text); }
std::string Text(const std::u16string& units) { return Utf16::ToUtf8(units); }

// Bit access with bit 0 the most significant bit of byte 0.
std::uint64_t GetBits(std::span<const std::uint8_t> data, std::size_t pos, int count) {
  // Collects `count` bits with the first one read ending up most significant: from the byte 0xB0
  // (10110000), three bits at position 0 give 101, which is 5. The caller must keep the range
  // inside `data` and `count` at 64 or less.
  std::uint64_t v = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t bit = pos + static_cast<std::size_t>(i);
    v = (v << 1) | ((data[bit / 8] >> (7 - bit % 8)) & 1u);
  }
  return v;
}
void SetBits(Bytes& data, std::size_t pos, int count, std::uint64_t v) {
  for (int i = 0; i < count; ++i) {
    const std::size_t bit = pos + static_cast<std::size_t>(i);
    const unsigned b = static_cast<unsigned>((v >> (count - 1 - i)) & 1u);
    // Only 1 bits are written, so the target bits must be zero beforehand; the decoders pass
    // freshly zeroed buffers. Bits of v above `count` are ignored.
    if (b) data[bit / 8] = static_cast<std::uint8_t>(data[bit / 8] | (1u << (7 - bit % 8)));
  }
}
BigInteger GetBigBits(std::span<const std::uint8_t> data, std::size_t pos, int count) {
  // The same walk as GetBits, with a value type that lifts the 64-bit limit on `count`.
  BigInteger v = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t bit = pos + static_cast<std::size_t>(i);
    v = (v << 1) | ((data[bit / 8] >> (7 - bit % 8)) & 1u);
  }
  return v;
}
void SetBigBits(Bytes& data, std::size_t pos, int count, const BigInteger& v) {
  for (int i = 0; i < count; ++i) {
    const std::size_t bit = pos + static_cast<std::size_t>(i);
    if (boost::multiprecision::bit_test(v, static_cast<unsigned>(count - 1 - i)))
      data[bit / 8] = static_cast<std::uint8_t>(data[bit / 8] | (1u << (7 - bit % 8)));
  }
}

// Runs body(first, last) over [0, blocks) in up to hardware-concurrency ranges and joins.
template <class F>
void ForRanges(std::size_t blocks, bool parallel, F&& body) {
  // With fewer than two blocks there is nothing to split, so the body runs on the calling thread,
  // as it does when parallel work is off.
  if (!parallel || blocks < 2) {
    body(std::size_t{0}, blocks);
    return;
  }
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  const std::size_t ranges = std::min<std::size_t>(blocks, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::future<void>> jobs;
  for (std::size_t i = 0; i < ranges; ++i) {
    // Integer scaling gives adjoining ranges without gaps or overlap: 10 blocks in 4 ranges become
    // 0-2, 2-5, 5-7 and 7-10, each end excluded.
    const std::size_t first = i * blocks / ranges, last = (i + 1) * blocks / ranges;
    jobs.push_back(std::async(std::launch::async, [&body, first, last] { body(first, last); }));
  }
  // get() waits and rethrows what a range threw, such as OutOfRangeError from Inv. If one throws,
  // the destructors of the remaining futures still wait for their tasks, so `body`, captured by
  // reference, outlives them all.
  for (auto& j : jobs) j.get();
}

std::u16string RemoveLineBreaks(std::string_view text) {
  std::u16string out;
  for (char16_t u : Units(text))
    if (u != u'\r' && u != u'\n') out += u;
  return out;
}

}  // namespace

// ---- Base ----

Base::Base(std::uint32_t charsCount, std::u16string_view alphabet, char16_t special, bool parallel) {
  if (alphabet.size() != charsCount)
    throw ArgumentError(Format("Base string should contain {0} chars", charsCount), "alphabet");
  // Two equal characters would make decoding ambiguous, since the reverse table has one slot per
  // character code.
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    for (std::size_t j = i + 1; j < alphabet.size(); ++j)
      if (alphabet[i] == alphabet[j]) throw ArgumentError("Base string should contain distinct chars", "alphabet");
  // StripPadding removes trailing `special` characters, so one that was also a digit would take
  // data with it.
  if (alphabet.find(special) != std::u16string_view::npos)
    throw ArgumentError("Base string should not contain special char", "special");
  CharsCount = charsCount;
  Alphabet = std::u16string(alphabet);
  Special = special;
  Parallel = parallel;
  // LogBase2 rounds down, so this layout is exact only for powers of two: 32 characters give 5
  // bits, a 40-bit block and 8 characters. Subclasses with other sizes replace both block counts
  // in their own constructors.
  const int b = LogBase2(charsCount);
  BlockBitsCount = static_cast<int>(Lcm(static_cast<std::uint64_t>(b), 8));
  // An alphabet of 0 or 1 characters gives b = 0, and Lcm then returns 0. BaseN and BaseBigN
  // reject such sizes only after this constructor has run, so it must get through them without
  // dividing by zero.
  BlockCharsCount = b == 0 ? 0 : BlockBitsCount / b;
  char16_t maxCode = 0;
  for (char16_t c : Alphabet) maxCode = std::max(maxCode, c);
  // The table is indexed directly by character code up to the highest one in use; codes in between
  // that are not in the alphabet keep -1.
  InvAlphabet.assign(Alphabet.empty() ? 0 : static_cast<std::size_t>(maxCode) + 1, -1);
  for (std::size_t i = 0; i < Alphabet.size(); ++i) InvAlphabet[Alphabet[i]] = static_cast<int>(i);
}

int Base::Inv(char16_t c) const {
  // Unknown characters have two outcomes: a code above the table raises OutOfRangeError, while a
  // gap inside it returns -1. Callers must handle the -1 themselves; Base91 and ZBase32 skip such
  // characters.
  if (c >= InvAlphabet.size()) throw OutOfRangeError();
  return InvAlphabet[c];
}

std::string Base::EncodeString(std::string_view text) {
  // The UTF-8 bytes are encoded as they stand, with no conversion to 16-bit units.
  return Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Base::DecodeToString(std::string_view text) {
  // Line breaks are dropped here and not in Decode, so wrapped text is accepted through this path.
  // The decoded bytes are returned without a check that they form valid UTF-8.
  const Bytes bytes = Decode(Utf16::ToUtf8(RemoveLineBreaks(text)));
  return std::string(bytes.begin(), bytes.end());
}

std::uint64_t Base::Lcm(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t hi = std::max(a, b), lo = std::min(a, b);
  // Tries multiples of the larger number: for 6 and 8 it tests 8, 16 and then 24, which 6 divides.
  // The search succeeds by i = lo at the latest; with lo = 0 the loop does not run and the result
  // is 0.
  for (std::uint64_t i = 1; i <= lo; ++i)
    if ((hi * i) % lo == 0) return hi * i;
  return lo;
}

int Base::LogBase2(std::uint64_t x) {
  int r = 0;
  // Counts halvings, so the result is the logarithm rounded down (85 gives 6), and both 0 and 1
  // give 0.
  while (x > 1) {
    x >>= 1;
    ++r;
  }
  return r;
}

int Base::LogBaseN(std::uint64_t x, std::uint64_t n) {
  // A base of 1 would keep the loop below running forever, and a base of 0 would divide by zero.
  if (n < 2) return 0;
  int r = 0;
  while (x >= n) {
    x /= n;
    ++r;
  }
  return r;
}

int Base::GetOptimalBitsCount(std::uint32_t charsCount, int& charsCountInBits, int maxBitsCount, int radix) {
  // Characters needed per base-`radix` digit. Multiplied by i and rounded up, it gives the
  // characters that can hold any i-digit value.
  const double a = std::log(static_cast<double>(radix)) / std::log(static_cast<double>(charsCount));
  double best = 0;
  int bestBits = 0;
  charsCountInBits = 0;
  // Searches for the block length that stores the most digits per character. For 85 characters,
  // radix 2 and a limit of 64, 32 bits fit 5 characters, a ratio of 6.4 that no other length
  // beats. If the limit lies below the starting length, both results stay 0.
  for (int i = LogBaseN(charsCount, static_cast<std::uint64_t>(radix)); i <= maxBitsCount; ++i) {
    const int d = static_cast<int>(std::ceil(a * i));
    if (d <= 0) continue;
    const double ratio = static_cast<double>(i) / d;
    // The strict comparison keeps the shortest block among equals: 64 bits in 10 characters also
    // reach 6.4 but do not replace 32 in 5.
    if (ratio > best) {
      best = ratio;
      bestBits = i;
      charsCountInBits = d;
    }
  }
  return bestBits;
}

int Base::GetOptimalBitsCount2(std::uint32_t charsCount, int& charsCountInBits, int maxBitsCount, bool base2BitsCount) {
  const double a = std::log(2.0) / std::log(static_cast<double>(charsCount));
  double best = 0;
  int bestBits = 0;
  charsCountInBits = 0;
  for (int i = LogBase2(charsCount); i <= maxBitsCount; ++i) {
    // The same search as above with radix 2, except that this flag restricts it to blocks of whole
    // bytes.
    if (base2BitsCount && i % 8 != 0) continue;
    const int d = static_cast<int>(std::ceil(a * i));
    if (d <= 0) continue;
    const double ratio = static_cast<double>(i) / d;
    if (ratio > best) {
      best = ratio;
      bestBits = i;
      charsCountInBits = d;
    }
  }
  return bestBits;
}

std::size_t Base::StripPadding(std::u16string& s) const {
  std::size_t p = 0;
  // Shortens the caller's string in place and returns how many characters went. Base32 needs that
  // count to size its output; Base64 works from the remaining length alone.
  while (!s.empty() && s.back() == Special) {
    s.pop_back();
    ++p;
  }
  // Text made of nothing but padding is an error, while empty text passes and returns 0.
  if (s.empty() && p > 0) throw OutOfRangeError();
  return p;
}

// ---- Base32 ----

const char16_t* const Base32::DefaultAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

Base32::Base32(std::u16string_view alphabet, char16_t special) : Base(32, alphabet, special) {}

std::string Base32::Encode(std::span<const std::uint8_t> data) {
  std::u16string out;
  // Both tables are indexed by the bytes in a short last group. k bytes hold 8k bits and need that
  // divided by 5, rounded up: 1 byte takes 2 characters, and 6 pads complete the 8.
  static constexpr int kCharsForBytes[] = {0, 2, 4, 5, 7};
  static constexpr int kPads[] = {0, 6, 4, 3, 1};
  for (std::size_t g = 0; g < data.size(); g += 5) {
    const std::size_t k = std::min<std::size_t>(5, data.size() - g);
    std::uint64_t v = 0;
    // Missing bytes count as zeros, so v has 40 bits for a short group too and the shifts below
    // stay the same. The single byte 0x66 yields the digits 12 and 24, which the default alphabet
    // writes as MY followed by six pads.
    for (std::size_t i = 0; i < 5; ++i) v = (v << 8) | (i < k ? data[g + i] : 0u);
    const int chars = k == 5 ? 8 : kCharsForBytes[k];
    for (int c = 0; c < chars; ++c) out += Alphabet[(v >> (35 - 5 * c)) & 31u];
    if (k < 5) out.append(static_cast<std::size_t>(kPads[k]), Special);
  }
  return Text(out);
}

Bytes Base32::Decode(std::string_view text) {
  std::u16string s = Units(text);
  const std::size_t p = StripPadding(s);
  // The reverse of kPads: the number of pads tells how many of the last group's 5 bytes are
  // absent.
  const std::size_t shortBy = p == 6 ? 4 : p == 4 ? 3 : p == 3 ? 2 : p == 1 ? 1 : 0;
  // Rounds up to whole groups, then takes off the absent bytes: MY with 6 pads gives (2 + 4 + 7) /
  // 8 * 5 - 4 = 1 byte.
  const std::size_t total = (s.size() + shortBy + 7) / 8 * 5 - shortBy;
  Bytes out(total, 0);
  std::size_t bit = 0;
  for (char16_t c : s) {
    const std::uint64_t v = static_cast<std::uint64_t>(Inv(c)) & 31u;
    // Stopping at total * 8 discards the zero bits the encoder added to fill its last character;
    // two characters carry 10 bits, of which one byte uses 8.
    for (int i = 4; i >= 0 && bit < total * 8; --i, ++bit)
      if ((v >> i) & 1u) out[bit / 8] = static_cast<std::uint8_t>(out[bit / 8] | (1u << (7 - bit % 8)));
  }
  return out;
}

// ---- Base64 ----

const char16_t* const Base64::DefaultAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

Base64::Base64(std::u16string_view alphabet, char16_t special, bool parallel) : Base(64, alphabet, special, parallel) {}

std::string Base64::Encode(std::span<const std::uint8_t> data) {
  const std::size_t groups = data.size() / 3;
  // Sized up front so that each group has its own four slots and parallel ranges can write without
  // locking.
  std::u16string out(groups * 4, u'\0');
  ForRanges(groups, Parallel, [&](std::size_t first, std::size_t last) {
    for (std::size_t g = first; g < last; ++g) {
      const std::uint32_t v = (data[3 * g] << 16) | (data[3 * g + 1] << 8) | data[3 * g + 2];
      for (int c = 0; c < 4; ++c) out[4 * g + static_cast<std::size_t>(c)] = Alphabet[(v >> (18 - 6 * c)) & 63u];
    }
  });
  const std::size_t rest = data.size() - groups * 3;
  // One leftover byte becomes 2 characters and 2 pads, two bytes become 3 characters and 1 pad.
  // The byte 0x66 gives the digits 25 and 32, so Zg== in the default alphabet.
  if (rest) {
    std::uint32_t v = static_cast<std::uint32_t>(data[3 * groups]) << 16;
    if (rest == 2) v |= static_cast<std::uint32_t>(data[3 * groups + 1]) << 8;
    out += Alphabet[(v >> 18) & 63u];
    out += Alphabet[(v >> 12) & 63u];
    if (rest == 2) out += Alphabet[(v >> 6) & 63u];
    out.append(3 - rest, Special);
  }
  return Text(out);
}

Bytes Base64::Decode(std::string_view text) {
  std::u16string s = Units(text);
  StripPadding(s);
  // The size follows from the data characters alone, so text without its padding decodes as well:
  // 2 characters hold 12 bits and give 1 byte, 3 hold 18 and give 2.
  const std::size_t total = s.size() * 6 / 8;
  Bytes out(total, 0);
  const std::size_t groups = s.size() / 4;
  ForRanges(groups, Parallel, [&](std::size_t first, std::size_t last) {
    for (std::size_t g = first; g < last; ++g) {
      std::uint32_t v = 0;
      for (int c = 0; c < 4; ++c)
        v = (v << 6) | (static_cast<std::uint32_t>(Inv(s[4 * g + static_cast<std::size_t>(c)])) & 63u);
      for (int b = 0; b < 3; ++b)
        out[3 * g + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v >> (16 - 8 * b));
    }
  });
  const std::size_t restChars = s.size() - groups * 4;
  std::uint32_t v = 0;
  for (std::size_t c = 0; c < restChars; ++c) v = (v << 6) | (static_cast<std::uint32_t>(Inv(s[4 * groups + c])) & 63u);
  const std::size_t restBytes = total - groups * 3;
  // Moves the leftover characters to the top of a 24-bit group, so the byte shifts match those of
  // full groups. For Zg, 1632 shifted left by 12 is 0x660000, and its top byte is 0x66.
  v <<= 6 * (4 - restChars);
  for (std::size_t b = 0; b < restBytes; ++b) out[3 * groups + b] = static_cast<std::uint8_t>(v >> (16 - 8 * b));
  return out;
}

// ---- Base85 ----

const char16_t* const Base85::DefaultAlphabet =
    u"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstu";

Base85::Base85(std::u16string_view alphabet, char16_t special, bool prefixPostfix)
    : Base(85, alphabet, special), PrefixPostfix(prefixPostfix) {
  // Replaces the 24 bits in 4 characters that Base derives from the rounded-down logarithm of 85.
  BlockBitsCount = 32;
  BlockCharsCount = 5;
}

std::string Base85::Encode(std::span<const std::uint8_t> data) {
  std::u16string out;
  if (PrefixPostfix) out += u"<~";
  const std::size_t groups = data.size() / 4;
  for (std::size_t g = 0; g < groups; ++g) {
    std::uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v = (v << 8) | data[4 * g + static_cast<std::size_t>(b)];
    // Only a full group of four zero bytes is shortened to z. A short last group must not be,
    // because the decoder expands each z to four bytes.
    if (v == 0) {
      out += u'z';
      continue;
    }
    for (int d = 0; d < 5; ++d) out += Alphabet[(v / Pow85[d]) % 85];
  }
  const std::size_t k = data.size() - groups * 4;
  if (k) {
    std::uint32_t v = 0;
    // A group of k bytes is filled with zeros but written with only k + 1 digits, which is how the
    // decoder learns its length.
    for (std::size_t b = 0; b < 4; ++b) v = (v << 8) | (b < k ? data[4 * groups + b] : 0u);
    for (std::size_t d = 0; d < k + 1; ++d) out += Alphabet[(v / Pow85[d]) % 85];
  }
  if (PrefixPostfix) out += u"~>";
  return Text(out);
}

Bytes Base85::Decode(std::string_view text) {
  std::u16string s = Units(text);
  if (PrefixPostfix) {
    // The minimum of 4 keeps the two markers from sharing a character: <~> alone would pass both
    // comparisons.
    if (s.size() < 4 || s.compare(0, 2, u"<~") != 0 || s.compare(s.size() - 2, 2, u"~>") != 0)
      throw GeneralError("ASCII85 encoded data should begin with '<~' and end with '~>'");
    s = s.substr(2, s.size() - 4);
  }
  Bytes out;
  std::uint32_t value = 0;
  int pos = 0;
  for (char16_t c : s) {
    // Handled before the lookup, because z lies above the highest code in the default alphabet and
    // Inv would throw. It stands for a whole block and so may appear only between blocks.
    if (c == u'z') {
      if (pos != 0) throw GeneralError("The character 'z' is invalid inside an ASCII85 block.");
      out.insert(out.end(), 4, 0);
      continue;
    }
    // Unsigned arithmetic wraps, as the original's does, for characters outside the alphabet.
    value += static_cast<std::uint32_t>(Inv(c)) * Pow85[pos];
    if (++pos == 5) {
      for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(value >> (24 - 8 * b)));
      value = 0;
      pos = 0;
    }
  }
  // One base-85 digit cannot hold a byte, and the encoder writes at least two for a partial block.
  if (pos == 1) throw GeneralError("The last block of ASCII85 data cannot be a single byte.");
  if (pos > 1) {
    // The digits the encoder left out make the value too small, so one unit of the last digit read
    // is added before cutting to whole bytes. The byte 0x01 is written as digits 0 and 27; 27 *
    // 614125 = 16581375 has top byte 0, but adding 614125 gives 17195500 with top byte 1.
    value += Pow85[pos - 1];
    for (int b = 0; b < pos - 1; ++b) out.push_back(static_cast<std::uint8_t>(value >> (24 - 8 * b)));
  }
  return out;
}

// ---- Base91 ----

const char16_t* const Base91::DefaultAlphabet =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,./:;<=>?@[]^_`{|}~\"";

Base91::Base91(std::u16string_view alphabet, char16_t special) : Base(91, alphabet, special) {
  // Replaces the counts Base derives. These are nominal, since a pair of characters carries 13 or
  // 14 bits.
  BlockBitsCount = 13;
  BlockCharsCount = 2;
}

std::string Base91::Encode(std::span<const std::uint8_t> data) {
  std::u16string out;
  std::uint32_t b = 0;
  int n = 0;
  for (std::uint8_t byte : data) {
    b |= static_cast<std::uint32_t>(byte) << n;
    n += 8;
    // Waits for at least 14 bits, because the step below may take that many.
    if (n > 13) {
      std::uint32_t v = b & 8191;
      // Two characters offer 91 * 91 = 8281 values, 89 more than 13 bits need. When the low 13
      // bits are 88 or less, a 14th bit is taken too, and the largest result, 88 + 8192 = 8280,
      // still fits.
      if (v > 88) {
        b >>= 13;
        n -= 13;
      } else {
        v = b & 16383;
        b >>= 14;
        n -= 14;
      }
      out += Alphabet[v % 91];
      out += Alphabet[v / 91];
    }
  }
  // At most 13 bits are left here. A single character is enough only when 7 bits or fewer remain
  // and their value is at most 90.
  if (n) {
    out += Alphabet[b % 91];
    if (n > 7 || b > 90) out += Alphabet[b / 91];
  }
  return Text(out);
}

Bytes Base91::Decode(std::string_view text) {
  Bytes out;
  // Holds the first digit of a pair; -1 means none is waiting.
  int v = -1;
  std::uint32_t b = 0;
  int n = 0;
  for (char16_t c : Units(text)) {
    const int d = Inv(c);
    if (d < 0) continue;
    if (v < 0) {
      v = d;
      continue;
    }
    v += d * 91;
    b |= static_cast<std::uint32_t>(v) << n;
    // Repeats the encoder's test on the low 13 bits to learn whether the pair carried 13 or 14
    // bits.
    n += (v & 8191) > 88 ? 13 : 14;
    // A pair adds at least 13 bits, so one byte is always ready. At most 7 bits stay in b for the
    // next pair.
    do {
      out.push_back(static_cast<std::uint8_t>(b & 255));
      b >>= 8;
      n -= 8;
    } while (n > 7);
    v = -1;
  }
  // An odd last character completes exactly one more byte with the bits still held in b.
  if (v != -1) out.push_back(static_cast<std::uint8_t>((b | static_cast<std::uint32_t>(v) << n) & 255));
  return out;
}

// ---- Base256 ----

const std::u16string& Base256::DefaultAlphabet() {
  // The three parts hold 1, 92 and 163 characters, 256 in total, leaving out the double quote and
  // the codes from 0x7F to 0x9F. The string is built on first use and lives on, so the returned
  // reference stays valid.
  static const std::u16string alphabet = [] {
    std::u16string a;
    a += u'\x21';
    for (char16_t c = 0x23; c <= 0x7E; ++c) a += c;
    for (char16_t c = 0xA0; c <= 0x142; ++c) a += c;
    return a;
  }();
  return alphabet;
}

Base256::Base256() : Base256(DefaultAlphabet()) {}
Base256::Base256(std::u16string_view alphabet, char16_t special) : Base(256, alphabet, special) {}

std::string Base256::Encode(std::span<const std::uint8_t> data) {
  std::u16string out;
  out.reserve(data.size());
  // One character per byte, though the characters from 0xA0 up in the default alphabet take two
  // bytes each in the UTF-8 result.
  for (std::uint8_t b : data) out += Alphabet[b];
  return Text(out);
}

Bytes Base256::Decode(std::string_view text) {
  Bytes out;
  for (char16_t c : Units(text)) out.push_back(static_cast<std::uint8_t>(Inv(c)));
  return out;
}

// ---- ZBase32 ----

const char16_t* const ZBase32::DefaultAlphabet = u"ybndrfg8ejkmcpqxot1uwisza345h769";

ZBase32::ZBase32(std::u16string_view alphabet, char16_t special) : Base(32, alphabet, special) {}

std::string ZBase32::Encode(std::span<const std::uint8_t> data) {
  const std::u16string_view alphabet = DefaultAlphabet;
  std::u16string out;
  const std::size_t bits = data.size() * 8;
  for (std::size_t pos = 0; pos < bits; pos += 5) {
    const int take = static_cast<int>(std::min<std::size_t>(5, bits - pos));
    // A short last group is moved to the top of its 5 bits and no padding is written: 0xFF gives
    // the digits 31 and 28, so 9h.
    const std::uint64_t v = GetBits(data, pos, take) << (5 - take);
    out += alphabet[v];
  }
  return Text(out);
}

Bytes ZBase32::Decode(std::string_view text) {
  Bytes out;
  std::vector<int> group;
  auto flush = [&] {
    // Emits whole bytes only and drops the filler bits: two characters give 10 bits, and for the
    // digits 31 and 28 the value 1020 shifted right by 2 is 255 again.
    const int bits = static_cast<int>(group.size()) * 5;
    std::uint64_t v = 0;
    for (int d : group) v = (v << 5) | static_cast<std::uint64_t>(d);
    for (int b = 0; b < bits / 8; ++b) out.push_back(static_cast<std::uint8_t>(v >> (bits - 8 - 8 * b)));
    group.clear();
  };
  for (char16_t c : Units(text)) {
    const int d = Inv(c);
    // Skipped characters do not enter the group, so separators inside the table's range do not
    // disturb the grouping of eight.
    if (d < 0) continue;
    group.push_back(d);
    if (group.size() == 8) flush();
  }
  if (!group.empty()) flush();
  return out;
}

// ---- generic radix ----

namespace {

// Block layout shared by BaseN and BaseBigN.
struct Layout {
  // A block of `bits` data bits is written as `chars` digits of the alphabet.
  int bits;   // B
  int chars;  // C
};

}  // namespace

namespace {

template <class V, class InvFn>
V ReadDigits(const std::u16string& s, std::size_t at, int count, std::uint32_t n, bool reverse, InvFn inv) {
  V value = 0;
  // Reads from the most significant digit down. In normal order that digit is last in the text, so
  // the digits 3, 2 in base 10 read as 23; `reverse` puts it first.
  for (int j = count - 1; j >= 0; --j) {
    const std::size_t pos = at + static_cast<std::size_t>(reverse ? count - 1 - j : j);
    // A block that runs past the end of the text is an error, not a shorter number.
    if (pos >= s.size()) throw OutOfRangeError();
    const int d = inv(s[pos]);
    if constexpr (std::is_same_v<V, BigInteger>)
      value = value * n + d;
    else
      value = WrapAdd<V>(WrapMul<V>(value, n), static_cast<V>(static_cast<std::int64_t>(d)));
  }
  return value;
}

template <class V>
void WriteDigits(std::u16string& out, std::size_t at, int count, V value, std::uint32_t n, bool reverse,
                 const std::u16string& alphabet) {
  // Writes exactly `count` digits, including zeros at the top, because the decoder finds blocks by
  // position. The least significant digit goes first unless `reverse` is set.
  for (int k = 0; k < count; ++k) {
    const auto digit = static_cast<std::size_t>(value % n);
    value /= n;
    out[at + static_cast<std::size_t>(reverse ? count - 1 - k : k)] = alphabet[digit];
  }
}

// Encodes with block layout L; V is the block value type.
template <class V, class GetFn>
std::u16string EncodeBlocks(std::span<const std::uint8_t> data, Layout L, std::uint32_t n, bool reverse,
                            const std::u16string& alphabet, GetFn get) {
  const std::size_t total = data.size() * 8;
  const std::size_t mainBlocks = total / static_cast<std::size_t>(L.bits);
  const int tailBits = static_cast<int>(total - mainBlocks * static_cast<std::size_t>(L.bits));
  // The tail gets its proportional share of characters, rounded up. With 32 bits in 5 characters,
  // 5 input bytes leave 8 tail bits, and (8 * 5 + 31) / 32 gives 2 characters, 7 in all.
  const int tailChars = static_cast<int>((static_cast<long long>(tailBits) * L.chars + L.bits - 1) / L.bits);
  std::u16string out(mainBlocks * static_cast<std::size_t>(L.chars) + static_cast<std::size_t>(tailChars), u'\0');
  for (std::size_t b = 0; b < mainBlocks; ++b) {
    const V v = get(data, b * static_cast<std::size_t>(L.bits), L.bits);
    WriteDigits<V>(out, b * static_cast<std::size_t>(L.chars), L.chars, v, n, reverse, alphabet);
  }
  if (tailChars) {
    const V v = get(data, mainBlocks * static_cast<std::size_t>(L.bits), tailBits);
    WriteDigits<V>(out, mainBlocks * static_cast<std::size_t>(L.chars), tailChars, v, n, reverse, alphabet);
  }
  return out;
}

template <class V, class InvFn, class SetFn>
Bytes DecodeBlocks(const std::u16string& s, Layout L, std::uint32_t n, bool reverse, InvFn inv, SetFn set) {
  if (s.empty()) return {};
  // Estimates the bit count from the text length and rounds it down to whole bytes: 7 characters
  // at 32 bits in 5 give 32 * 6 / 5 + 8 = 46, so 40 bits.
  long long total = (static_cast<long long>(L.bits) * static_cast<long long>(s.size() - 1)) / L.chars + 8;
  total -= total % 8;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const long long mainBlocks = total / L.bits;
    const int tailBits = static_cast<int>(total - mainBlocks * L.bits);
    const int tailChars = static_cast<int>((static_cast<long long>(tailBits) * L.chars + L.bits - 1) / L.bits);
    const std::size_t tailAt = static_cast<std::size_t>(mainBlocks) * static_cast<std::size_t>(L.chars);
    // The tail is read before the main blocks because its value decides whether the estimated
    // length holds.
    const V tail = tailChars ? ReadDigits<V>(s, tailAt, tailChars, n, reverse, inv) : V(0);
    bool fits;
    if constexpr (std::is_same_v<V, BigInteger>)
      fits = tail < (BigInteger(1) << tailBits);
    else
      fits = tailBits >= 64 || tail < (V(1) << tailBits);
    // A tail value too big for its bits means the estimate was short, so the layout is worked out
    // once more with one extra byte. The second pass is taken without another retry.
    if (!fits && attempt == 0) {
      total += 8;
      continue;
    }
    Bytes out(static_cast<std::size_t>(total / 8), 0);
    for (std::size_t b = 0; b < static_cast<std::size_t>(mainBlocks); ++b) {
      const V v = ReadDigits<V>(s, b * static_cast<std::size_t>(L.chars), L.chars, n, reverse, inv);
      set(out, b * static_cast<std::size_t>(L.bits), L.bits, v);
    }
    if (tailChars) set(out, static_cast<std::size_t>(mainBlocks) * static_cast<std::size_t>(L.bits), tailBits, tail);
    return out;
  }
  return {};
}

}  // namespace

// Passes a NUL as the special character, so an alphabet containing NUL is refused by Base. The
// block limit is capped at 64 because a block's value is held in a uint64_t.
BaseN::BaseN(std::u16string_view alphabet, std::uint32_t blockMaxBitsCount, bool reverseOrder, bool parallel)
    : Base(static_cast<std::uint32_t>(alphabet.size()), alphabet, u'\0', parallel),
      BlockMaxBitsCount(std::min<std::uint32_t>(blockMaxBitsCount, 64)),
      ReverseOrder(reverseOrder) {
  // Must come before the block search, which divides by the logarithm of the alphabet size, and
  // that is 0 for one character.
  if (alphabet.size() < 2) throw ArgumentError("Base string should contain at least 2 chars", "alphabet");
  int chars = 0;
  BlockBitsCount = GetOptimalBitsCount(CharsCount, chars, static_cast<int>(BlockMaxBitsCount));
  BlockCharsCount = chars;
}

std::string BaseN::Encode(std::span<const std::uint8_t> data) {
  if (data.empty()) return {};
  return Text(EncodeBlocks<std::uint64_t>(data, {BlockBitsCount, BlockCharsCount}, CharsCount, ReverseOrder, Alphabet,
                                          GetBits));
}

Bytes BaseN::Decode(std::string_view text) {
  auto inv = [this](char16_t c) { return Inv(c); };
  auto set = [](Bytes& out, std::size_t pos, int count, std::uint64_t v) { SetBits(out, pos, count, v); };
  return DecodeBlocks<std::uint64_t>(Units(text), {BlockBitsCount, BlockCharsCount}, CharsCount, ReverseOrder, inv,
                                     set);
}

BaseBigN::BaseBigN(std::u16string_view alphabet, std::uint32_t blockMaxBitsCount, bool reverseOrder, bool parallel,
                   bool maxCompression)
    : Base(static_cast<std::uint32_t>(alphabet.size()), alphabet, u'\0', parallel),
      ReverseOrder(reverseOrder),
      BlockMaxBitsCount(blockMaxBitsCount),
      MaxCompression(maxCompression) {
  if (alphabet.size() < 2) throw ArgumentError("Base string should contain at least 2 chars", "alphabet");
  int chars = 0;
  // The block limit is not capped at 64 as in BaseN, since block values here are big integers.
  BlockBitsCount = GetOptimalBitsCount(CharsCount, chars, static_cast<int>(BlockMaxBitsCount));
  BlockCharsCount = chars;
}

std::string BaseBigN::Encode(std::span<const std::uint8_t> data) {
  if (data.empty()) return {};
  Layout L{BlockBitsCount, BlockCharsCount};
  // Treats the whole input as one block, which wastes at most part of one character. Two bytes
  // over 85 characters need 16 * 0.156, rounded up to 3 characters.
  if (MaxCompression) {
    L.bits = static_cast<int>(data.size() * 8);
    L.chars = static_cast<int>(std::ceil(L.bits * std::log(2.0) / std::log(static_cast<double>(CharsCount))));
  }
  return Text(EncodeBlocks<BigInteger>(data, L, CharsCount, ReverseOrder, Alphabet, GetBigBits));
}

Bytes BaseBigN::Decode(std::string_view text) {
  const std::u16string s = Units(text);
  if (s.empty()) return {};
  auto inv = [this](char16_t c) { return Inv(c); };
  auto set = [](Bytes& out, std::size_t pos, int count, const BigInteger& v) { SetBigBits(out, pos, count, v); };
  if (MaxCompression) {
    const int chars = static_cast<int>(s.size());
    // Recovers the length from the character count: 3 characters of 85 hold 19.2 bits, cut to 16,
    // so two bytes. Text too short to hold a byte returns empty.
    int bits = static_cast<int>(std::floor(chars * std::log2(static_cast<double>(CharsCount))));
    bits -= bits % 8;
    if (bits <= 0) return {};
    const BigInteger v = ReadDigits<BigInteger>(s, 0, chars, CharsCount, ReverseOrder, inv);
    Bytes out(static_cast<std::size_t>(bits / 8), 0);
    SetBigBits(out, 0, bits, v);
    return out;
  }
  return DecodeBlocks<BigInteger>(s, {BlockBitsCount, BlockCharsCount}, CharsCount, ReverseOrder, inv, set);
}

// ---- Base27 ----

Base27::Base27(std::vector<char16_t> chars)
    : chars_(std::move(chars)), size_(static_cast<std::int64_t>(chars_.size())) {
  // With one character the search for the highest power in Encode would multiply by 1 and never
  // end.
  if (size_ < 2) throw ArgumentError("At least two characters are needed.", "chars");
}

std::string Base27::Encode(std::int64_t num) const {
  if (num < 0) throw OutOfRangeError();
  std::int64_t p = 1;
  // Raises p to the largest power of the size that does not exceed num. Dividing num instead of
  // testing p * size_ keeps p from overflowing. With 27 characters, 30 gives p = 27 and the digits
  // 1 and 3.
  if (num >= size_)
    while (num / p >= size_) p *= size_;
  std::u16string out;
  while (true) {
    out += chars_[static_cast<std::size_t>(num / p)];
    // Leaving before the division keeps p from reaching 0. Zero passes through once and yields the
    // first character.
    if (p == 1) break;
    num %= p;
    p /= size_;
  }
  return Utf16::ToUtf8(out);
}

std::int64_t Base27::Decode(std::string_view text) const {
  std::int64_t result = 0;
  for (char16_t c : Utf16::FromUtf8(text)) {
    const auto it = std::find(chars_.begin(), chars_.end(), c);
    const std::int64_t d = it == chars_.end() ? -1 : static_cast<std::int64_t>(it - chars_.begin());
    // Most significant digit first: with 27 characters, 1 and 3 give 1 * 27 + 3 = 30. Results
    // beyond 64 bits wrap, and empty text gives 0.
    result = WrapAdd(WrapMul(result, size_), d);
  }
  return result;
}

// ---- StringGenerator ----

std::u16string StringGenerator::GetAlphabet(int charsCount) {
  std::u16string out;
  // The counter is wider than 16 bits because a char16_t would wrap after 0xFFFF and the loop
  // could run forever. If the codes run out, the result is shorter than asked.
  for (std::uint32_t code = 0; code <= 0xFFFF && static_cast<int>(out.size()) < charsCount; ++code) {
    const auto c = static_cast<char16_t>(code);
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    // The result starts at 0x21 and jumps from 0x7E to 0xA1, as the codes between are controls or
    // white space.
    if (!control && !Utf16::IsWhiteSpace(c)) out += c;
  }
  return out;
}

std::string StringGenerator::GetRandom(int size, bool onlyLettersAndDigits) {
  // Each call seeds its own generator, so calls share no state and need no locking.
  std::mt19937 rng(std::random_device{}());
  std::string out;
  for (int i = 0; i < size; ++i) {
    // Both distributions include their end values: indexes 0 to 61 in the first case, and ASCII
    // from the space (32) to the tilde (126) in the second.
    if (onlyLettersAndDigits)
      out += LettersAndDigits[std::uniform_int_distribution<int>(0, 61)(rng)];
    else
      out += static_cast<char>(std::uniform_int_distribution<int>(32, 126)(rng));
  }
  return out;
}

}  // namespace Korvi::BaseEncoding
