/*
 * Reads numbers in two stages: a scanner checks the culture's grammar, then the digits it accepted
 * are converted to a value. ScanFloat rewrites the text as plain ASCII for the double, float and
 * decimal readers, while ScanInteger builds a 64-bit magnitude that the integer template in the
 * header checks against its target type. Signs, separators and special symbols come from the
 * Culture passed in. Text outside the grammar and values outside the range stay separate errors,
 * except in TryParseDouble, which answers false to both.
 */
#include "foundation/text/NumberParser.h"

#include <charconv>
#include <cmath>
#include <string>

#include "foundation/runtime/Utf16.h"

namespace Korvi {
namespace {

// Length in bytes of the white-space character at `i`, or 0.
std::size_t WhiteAt(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (c < 0x80) return 0;
  // Decode one multi-byte character and test it.
  std::size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 0;
  // A stray continuation byte or a four-byte lead leaves len at 0. A sequence cut off by the end
  // of the view is refused here too, before substr could silently shorten it.
  if (len == 0 || i + len > s.size()) return 0;
  const std::u16string u = Utf16::FromUtf8(s.substr(i, len));
  return u.size() == 1 && Utf16::IsWhiteSpace(u[0]) ? len : 0;
}

std::string_view Trim(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t w = WhiteAt(s, i);
    if (!w) break;
    i += w;
  }
  s.remove_prefix(i);
  // Trailing: scan back over ASCII and the multi-byte spaces.
  while (!s.empty()) {
    std::size_t start = s.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    // The character must reach exactly to the end of the view. Stray continuation bytes after a
    // shorter character therefore stay in place and fail the later digit checks.
    if (WhiteAt(s, start) == s.size() - start)
      s.remove_suffix(s.size() - start);
    else
      break;
  }
  return s;
}

bool Eat(std::string_view& s, std::string_view token) {
  // An empty token never matches. Without this test a culture with an empty group separator would
  // keep ScanFloat's digit loop running forever, since nothing would be consumed.
  if (!token.empty() && s.substr(0, token.size()) == token) {
    s.remove_prefix(token.size());
    return true;
  }
  return false;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Scans the float or number grammar into a plain ASCII number ("-123.45e6").
bool ScanFloat(std::string_view text, const Culture& c, bool allowThousands, bool allowExponent, std::string& out,
               int& special) {
  // The codes are 1 for plus infinity, 2 for minus infinity and 3 for NaN; with any of them, out
  // is left untouched. The symbols are compared before the sign is eaten, because the negative
  // infinity symbol may itself begin with the negative sign.
  special = 0;
  std::string_view s = Trim(text);
  if (s == c.nanSymbol) {
    special = 3;
    return true;
  }
  if (s == c.positiveInfinitySymbol) {
    special = 1;
    return true;
  }
  if (s == c.negativeInfinitySymbol) {
    special = 2;
    return true;
  }
  out.clear();
  if (Eat(s, c.negativeSign))
    out += '-';
  else
    Eat(s, c.positiveSign);
  bool digits = false;
  while (!s.empty()) {
    if (s[0] >= '0' && s[0] <= '9') {
      out += s[0];
      s.remove_prefix(1);
      digits = true;
      continue;
    }
    // A separator needs a digit before it, but group sizes are not checked: with "," as separator,
    // "1,2,3" reads as 123.
    if (allowThousands && digits && Eat(s, c.numberGroupSeparator)) continue;
    break;
  }
  if (Eat(s, c.numberDecimalSeparator)) {
    out += '.';
    while (!s.empty() && s[0] >= '0' && s[0] <= '9') {
      out += s[0];
      s.remove_prefix(1);
      digits = true;
    }
  }
  // One digit on either side of the mark is enough, so "5." and ".5" pass while "." or a lone sign
  // fails.
  if (!digits) return false;
  if (allowExponent && !s.empty() && (s[0] == 'e' || s[0] == 'E')) {
    std::string_view rest = s.substr(1);
    std::string exp = "e";
    if (Eat(rest, c.negativeSign))
      exp += '-';
    else
      Eat(rest, c.positiveSign);
    bool expDigits = false;
    while (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') {
      exp += rest[0];
      rest.remove_prefix(1);
      expDigits = true;
    }
    // An "e" without digits rejects the whole text, so "1e" is not read as 1.
    if (!expDigits) return false;
    out += exp;
    s = rest;
  }
  return s.empty();
}

}  // namespace

std::uint64_t NumberParser::ScanInteger(std::string_view text, const Culture& c, bool& negative) {
  std::string_view s = Trim(text);
  negative = false;
  if (Eat(s, c.negativeSign))
    negative = true;
  else
    Eat(s, c.positiveSign);
  if (s.empty()) throw FormatError();
  std::uint64_t v = 0;
  bool overflow = false;
  for (char ch : s) {
    if (ch < '0' || ch > '9') throw FormatError();
    // The builtins store the wrapped value, so only the flag remembers an overflow. Throwing waits
    // until the loop ends, so that a bad character after too many digits still gives FormatError.
    if (__builtin_mul_overflow(v, 10u, &v) || __builtin_add_overflow(v, static_cast<unsigned>(ch - '0'), &v))
      overflow = true;
  }
  if (overflow) throw OverflowError("Value was either too large or too small for the integer type.");
  return v;
}

bool NumberParser::TryParseDouble(std::string_view text, double& out, const Culture& c, bool allowThousands) {
  std::string ascii;
  int special = 0;
  if (!ScanFloat(text, c, allowThousands, true, ascii, special)) return false;
  if (special) {
    out = special == 3 ? std::nan("") : special == 1 ? HUGE_VAL : -HUGE_VAL;
    return true;
  }
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), out);
  if (r.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is an error.
    const bool tiny = ascii.find("e-") != std::string::npos;
    if (!tiny) return false;
    // The sign survives underflow: "-1e-400" becomes -0.0.
    out = ascii[0] == '-' ? -0.0 : 0.0;
    return true;
  }
  return r.ec == std::errc() && r.ptr == ascii.data() + ascii.size();
}

double NumberParser::ParseDouble(std::string_view text, const Culture& c, bool allowThousands) {
  std::string ascii;
  int special = 0;
  // This first scan exists to tell the errors apart. Once the grammar has matched, a false from
  // TryParseDouble is reported as a range error.
  if (!ScanFloat(text, c, allowThousands, true, ascii, special)) throw FormatError();
  double out = 0;
  if (!TryParseDouble(text, out, c, allowThousands))
    throw OverflowError("Value was either too large or too small for a Double.");
  return out;
}

float NumberParser::ParseFloat(std::string_view text, const Culture& c, bool allowThousands) {
  const double d = ParseDouble(text, c, allowThousands);
  // Infinity and NaN read from the culture's symbols pass through; only finite values beyond the
  // float range raise.
  if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    throw OverflowError("Value was either too large or too small for a Single.");
  return static_cast<float>(d);
}

Decimal NumberParser::ParseDecimal(std::string_view text, const Culture& c) {
  std::string ascii;
  int special = 0;
  if (!ScanFloat(text, c, true, false, ascii, special) || special) throw FormatError();
  const bool neg = !ascii.empty() && ascii[0] == '-';
  std::string digits;
  int scale = 0;
  bool point = false;
  // Drops the sign and the mark and counts the digits after the mark: "-12.50" gives digits "1250"
  // and scale 2, and the sign is applied again at the end.
  for (char ch : ascii) {
    if (ch == '.')
      point = true;
    else if (ch >= '0' && ch <= '9') {
      digits += ch;
      if (point) ++scale;
    }
  }
  while (scale > 28 && !digits.empty()) {
    digits.pop_back();
    --scale;
  }  // beyond 28 decimals: truncated
  // Read in base 10: the big-integer type's own text constructor takes a leading 0 as an octal prefix.
  BigInteger m = BigIntegerParse(digits.empty() ? std::string_view("0") : std::string_view(digits));
  return Decimal::FromParts(neg ? BigInteger(-m) : m, scale);
}

bool NumberParser::ParseBool(std::string_view text) {
  const std::string_view s = Trim(text);
  if (EqualsIgnoreCase(s, "True")) return true;
  if (EqualsIgnoreCase(s, "False")) return false;
  throw FormatError("String was not recognized as a valid Boolean.");
}

}  // namespace Korvi
