/*
 * Turns numbers into text under standard specifiers such as "N2" and custom patterns such as
 * "#,##0.0#". Apart from a few direct paths, a value is first reduced to a sign, decimal digits
 * and a scale, then ParseSpec tells the two kinds of format apart, and FormatNum or FormatCustom
 * rounds the digits and lays them out. Rounding comes before layout and before the sign is chosen,
 * because the layout helpers only cut or pad digits. The culture supplies the signs, the decimal
 * mark and the grouping.
 */
#include "foundation/text/NumberFormatter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/runtime/Errors.h"

namespace Korvi {
namespace {

// The kind of the source value, which decides the default precision of "G" and whether "D" is
// accepted.
enum class Kind { Integer, Float, Double, Decimal };

// A number as decimal digits: value = 0.d1d2d3... x 10^scale, d without
// leading or trailing zeros; an empty d is zero.
struct Num {
  bool neg = false;
  std::string d;
  // Position of the decimal mark counted from the start of d: 12.5 is "125" with scale 2, 1200 is
  // "12" with scale 4, and 0.05 is "5" with scale -1.
  int scale = 0;
  bool zero() const { return d.empty(); }
};

// Restores the form the other helpers rely on. A dropped leading zero moves the mark, so the scale
// falls with it, while a dropped trailing zero leaves the value as it was. Zero ends with no
// digits and scale 0.
void Normalize(Num& n) {
  std::size_t lead = 0;
  while (lead < n.d.size() && n.d[lead] == '0') ++lead;
  if (lead) {
    n.d.erase(0, lead);
    n.scale -= static_cast<int>(lead);
  }
  while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
  if (n.d.empty()) n.scale = 0;
}

// Takes a whole number's digits without a sign, so the scale starts as their count: "1200" becomes
// "12" with scale 4, and "0" becomes the empty zero.
Num FromMagnitude(std::string digits, bool neg) {
  Num n;
  n.neg = neg;
  n.scale = static_cast<int>(digits.size());
  n.d = std::move(digits);
  Normalize(n);
  return n;
}

// Adds one unit in the last kept digit. When every digit is 9, or none is left, a new leading 1 is
// put in front and the scale grows: "999" with scale 2 (99.9) becomes "1" with scale 3, which is
// 100.
void Increment(Num& n) {
  for (std::size_t i = n.d.size(); i-- > 0;) {
    if (n.d[i] == '9') {
      n.d[i] = '0';
      continue;
    }
    ++n.d[i];
    Normalize(n);
    return;
  }
  n.d.insert(n.d.begin(), '1');
  ++n.scale;
  Normalize(n);
}

// Keeps `count` leading digits, rounding half away from zero.
void KeepDigits(Num& n, int count) {
  // A negative count means the rounding position lies more than one place above the first digit,
  // so the value is less than half a unit there and becomes zero: 0.04 at 0 decimals has count -1.
  if (count < 0) {
    n.d.clear();
    n.scale = 0;
    return;
  }
  if (static_cast<std::size_t>(count) >= n.d.size()) return;
  // The first dropped digit alone decides. Count 0 is valid too: 0.5 at 0 decimals drops its "5",
  // is left with no digits, and Increment turns that into 1.
  const bool up = n.d[static_cast<std::size_t>(count)] >= '5';
  n.d.resize(static_cast<std::size_t>(count));
  if (up)
    Increment(n);
  else
    Normalize(n);
}

void RoundSignificant(Num& n, int digits) { KeepDigits(n, digits); }
void RoundDecimals(Num& n, int decimals) {
  if (n.zero()) return;
  // Digits to keep are those before the mark plus the decimals: 1234.567 has scale 4, so 2
  // decimals keep 6 digits and give 1234.57.
  KeepDigits(n, n.scale + decimals);
}

// The exact decimal value of a double, taken to at most `precision` significant digits.
Num FromDouble(double v, int precision) {
  Num n;
  n.neg = std::signbit(v);
  if (v == 0) {
    n.neg = false;
    return n;
  }
  char buf[80];
  // Scientific form puts one digit before the mark, so the scale is the printed exponent plus one:
  // 1234.5 prints as 1.2345 with exponent 3 and gets scale 4. Only digit characters are copied, so
  // the mark that the C locale prints does not matter.
  std::snprintf(buf, sizeof buf, "%.40e", std::fabs(v));
  const char* e = std::strchr(buf, 'e');
  for (const char* p = buf; p < e; ++p)
    if (*p >= '0' && *p <= '9') n.d += *p;
  n.scale = std::atoi(e + 1) + 1;
  Normalize(n);
  RoundSignificant(n, precision);
  return n;
}

// Shortest round-trip digits of a double or float.
template <class F>
Num Shortest(F v) {
  Num n;
  n.neg = std::signbit(v);
  if (v == 0) {
    n.neg = false;
    return n;
  }
  char buf[64];
  // to_chars writes no terminator, so one is stored after its result before strchr and atoi read
  // the buffer.
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  *r.ptr = 0;
  const char* e = std::strchr(buf, 'e');
  for (const char* p = buf; p < e; ++p)
    if (*p >= '0' && *p <= '9') n.d += *p;
  n.scale = std::atoi(e + 1) + 1;
  Normalize(n);
  return n;
}

// The digits before the mark, filled with zeros where the scale goes past the stored digits: "12"
// with scale 4 gives "1200". A value below 1 gives an empty text, and the caller decides whether
// to show a "0".
std::string IntegerDigits(const Num& n) {
  if (n.scale <= 0) return {};
  std::string s = n.d.substr(0, std::min<std::size_t>(n.d.size(), static_cast<std::size_t>(n.scale)));
  if (static_cast<int>(s.size()) < n.scale) s.append(static_cast<std::size_t>(n.scale) - s.size(), '0');
  return s;
}

// The digit at decimal position i (0 = first after the mark).
char FractionDigit(const Num& n, int i) {
  // A negative index is a zero between the mark and the first stored digit: 0.05 has scale -1, so
  // position 0 reads '0' and position 1 reads '5'.
  const int idx = n.scale + i;
  return idx >= 0 && idx < static_cast<int>(n.d.size()) ? n.d[static_cast<std::size_t>(idx)] : '0';
}

void AppendGrouped(std::string& out, std::string_view digits, const Culture& c) {
  const auto& sizes = c.numberGroupSizes;
  if (sizes.empty() || digits.size() <= static_cast<std::size_t>(sizes[0]) || sizes[0] <= 0) {
    out += digits;
    return;
  }
  // Mark the group boundaries from the right.
  std::vector<std::size_t> cuts;  // positions (from the left) where a separator goes before
  std::size_t pos = digits.size();
  std::size_t gi = 0;
  int size = sizes[0];
  // The comparison is strict, so no separator lands before the first digit: "123456" is cut once,
  // at 3. With sizes {3}, "1234567" is cut at 4 and 1, giving 1,234,567; with {3, 0} the size
  // becomes 0 after the first cut and leaves 1234,567.
  while (size > 0 && pos > static_cast<std::size_t>(size)) {
    pos -= static_cast<std::size_t>(size);
    cuts.push_back(pos);
    if (gi + 1 < sizes.size()) size = sizes[++gi];
  }
  std::size_t start = 0;
  for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
    out.append(digits.substr(start, *it - start));
    out += c.numberGroupSeparator;
    start = *it;
  }
  out.append(digits.substr(start));
}

// minDigits only pads with zeros and never shortens: 5 with a minimum of 3 gives "E+005". A
// negative exponent always gets its sign, a positive one only with plusSign.
void AppendExponent(std::string& out, int exp, char letter, int minDigits, bool plusSign, const Culture& c) {
  out += letter;
  if (exp < 0)
    out += c.negativeSign;
  else if (plusSign)
    out += c.positiveSign;
  std::string e = std::to_string(exp < 0 ? -exp : exp);
  if (static_cast<int>(e.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - e.size(), '0');
  out += e;
}

struct Spec {
  bool standard = false;
  char letter = 'G';
  // -1 means no precision was written, which differs from an explicit 0: "N" takes the culture's
  // digit count, "N0" shows none.
  int precision = -1;
};

// One letter with at most two digits is a standard specifier, and an empty format counts as "G".
// Everything else is left non-standard and treated as a custom pattern, so "N10" is standard but
// "N100" is a pattern. Whether the letter is supported is checked later by the formatters.
Spec ParseSpec(std::string_view f) {
  Spec s;
  if (f.empty()) {
    s.standard = true;
    return s;
  }
  const char l = f[0];
  if (!((l >= 'A' && l <= 'Z') || (l >= 'a' && l <= 'z'))) return s;
  if (f.size() > 3) return s;
  for (std::size_t i = 1; i < f.size(); ++i)
    if (f[i] < '0' || f[i] > '9') return s;
  s.standard = true;
  s.letter = l;
  if (f.size() > 1) s.precision = std::atoi(std::string(f.substr(1)).c_str());
  return s;
}

// Must be called after rounding: -0.001 at two decimals has become zero by then and shows as
// "0.00" without a sign.
std::string Signed(const Num& n, std::string body, const Culture& c) {
  if (n.neg && !n.zero()) return c.negativeSign + body;
  return body;
}

// Expects n already rounded to the same number of decimals, since digits past them are simply not
// written.
std::string FixedBody(const Num& n, int decimals, bool grouped, const Culture& c) {
  std::string out;
  std::string ip = IntegerDigits(n);
  if (ip.empty()) ip = "0";
  if (grouped)
    AppendGrouped(out, ip, c);
  else
    out += ip;
  if (decimals > 0) {
    out += c.numberDecimalSeparator;
    for (int i = 0; i < decimals; ++i) out += FractionDigit(n, i);
  }
  return out;
}

std::string GeneralBody(const Num& n, int precision, bool neverScientific, char expLetter, const Culture& c) {
  const int exp10 = n.zero() ? 0 : n.scale - 1;
  std::string out;
  // Plain notation covers exponents from -4 up to precision - 1: 0.0001 stays plain and 0.00001
  // becomes "1E-05"; with precision 15, 1e15 becomes "1E+15". Zero counts as exponent 0 and takes
  // this branch, so the scientific part below can rely on a first digit.
  if (neverScientific || (exp10 > -5 && exp10 < precision)) {
    std::string ip = IntegerDigits(n);
    out += ip.empty() ? "0" : ip;
    const int fracStart = std::max(n.scale, 0);
    if (static_cast<int>(n.d.size()) > fracStart) {
      out += c.numberDecimalSeparator;
      if (n.scale < 0) out.append(static_cast<std::size_t>(-n.scale), '0');
      out += n.d.substr(static_cast<std::size_t>(fracStart));
    }
    return out;
  }
  out += n.d[0];
  if (n.d.size() > 1) {
    out += c.numberDecimalSeparator;
    out += n.d.substr(1);
  }
  AppendExponent(out, exp10, expLetter, 2, true, c);
  return out;
}

// ---- custom formats -------------------------------------------------------

std::vector<std::string> SplitSections(std::string_view f) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char ch = f[i];
    if (quote) {
      if (ch == quote) quote = 0;
      sections.back() += ch;
    } else if (ch == '\'' || ch == '"') {
      quote = ch;
      sections.back() += ch;
    } else if (ch == '\\' && i + 1 < f.size()) {
      sections.back() += ch;
      sections.back() += f[++i];
    } else if (ch == ';' && sections.size() < 3) {
      sections.emplace_back();
    } else {
      sections.back() += ch;
    }
  }
  return sections;
}

struct CustomShape {
  int intZeros = 0;         // '0' placeholders from the first '0' to the mark
  int intPlaceholders = 0;  // every placeholder before the mark
  int fracZeros = 0;        // placeholders after the mark up to the last '0'
  int fracPlaceholders = 0;
  bool hasPoint = false;
  bool grouping = false;
  int scaleThousands = 0;
  int percents = 0;
  bool hasExponent = false;  // "E+00", "e0", "E-000": scientific with this many exponent digits
  bool exponentPlus = false;
  int exponentZeros = 0;
};

// An exponent part at f[i]: "E" or "e", an optional sign, one or more "0". Gives its length or 0.
std::size_t ExponentAt(std::string_view f, std::size_t i, bool& plus, int& zeros) {
  if (f[i] != 'E' && f[i] != 'e') return 0;
  std::size_t k = i + 1;
  plus = false;
  if (k < f.size() && (f[k] == '+' || f[k] == '-')) plus = f[k++] == '+';
  zeros = 0;
  while (k < f.size() && f[k] == '0') {
    ++zeros;
    ++k;
  }
  // Without a zero after the letter there is no exponent part, so the "e" of an ordinary word
  // stays literal.
  return zeros ? k - i : 0;
}

// First pass over a section: counts placeholders and scaling marks so that the value can be scaled
// and rounded before anything is written. It must skip quotes, escapes and exponent parts the same
// way as the writing loop in FormatCustomSection, or the counts would not match the output.
CustomShape Analyse(std::string_view f) {
  CustomShape s;
  char quote = 0;
  bool seenIntZero = false;
  int pendingCommas = 0;
  bool afterPlaceholder = false;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char ch = f[i];
    if (quote) {
      if (ch == quote) quote = 0;
      continue;
    }
    switch (ch) {
      case '\'':
      case '"':
        quote = ch;
        break;
      case '\\':
        ++i;
        break;
      case '0':
      case '#':
        // A comma's meaning depends on what follows it. Followed by another integer placeholder it
        // turns grouping on, as in "#,##0"; directly before the mark or at the end it divides by
        // 1000, so "0,.0" shows 1234567 as 1234.6.
        if (pendingCommas && afterPlaceholder) s.grouping = true;
        pendingCommas = 0;
        afterPlaceholder = true;
        if (!s.hasPoint) {
          ++s.intPlaceholders;
          if (ch == '0') seenIntZero = true;
          if (seenIntZero) ++s.intZeros;
        } else {
          ++s.fracPlaceholders;
          // A later '0' makes the '#' places before it mandatory as well: ".#0" has two required
          // fraction digits.
          if (ch == '0') s.fracZeros = s.fracPlaceholders;
        }
        break;
      case '.':
        if (!s.hasPoint) {
          s.hasPoint = true;
          s.scaleThousands += pendingCommas;
          pendingCommas = 0;
        }
        break;
      case ',':
        if (!s.hasPoint) ++pendingCommas;
        break;
      case '%':
        ++s.percents;
        break;
      case 'E':
      case 'e': {
        bool plus = false;
        int zeros = 0;
        if (!s.hasExponent) {
          if (const std::size_t len = ExponentAt(f, i, plus, zeros)) {
            s.hasExponent = true;
            s.exponentPlus = plus;
            s.exponentZeros = zeros;
            // Steps over the exponent's sign and zeros, which would otherwise be counted as digit
            // placeholders.
            i += len - 1;
          }
        }
        break;
      }
      default:
        break;
    }
  }
  if (!s.hasPoint) s.scaleThousands += pendingCommas;
  return s;
}

std::string FormatCustomSection(Num n, std::string_view f, bool writeSign, const Culture& c) {
  const CustomShape s = Analyse(f);
  // Percent and thousands marks only move the decimal mark: 0.25 under "0%" gains 2 in scale and
  // shows as 25%. This must precede rounding, which works on the digits as shown.
  n.scale += 2 * s.percents - 3 * s.scaleThousands;
  if (n.zero()) n.scale = 0;
  int exponent = 0;
  if (s.hasExponent && !n.zero()) {
    // As many integer digits as the format has integer placeholders (at least one).
    const int intDigits = std::max(1, s.intPlaceholders);
    // For 1234.5 under "0.00E+00" the scale 4 is set to 1 and the exponent becomes 3, giving
    // 1.23E+03.
    exponent = n.scale - intDigits;
    n.scale = intDigits;
    RoundDecimals(n, s.fracPlaceholders);
    if (n.scale > intDigits) {  // rounding carried into a new digit (9.995 -> 10.00)
      n.scale -= 1;
      exponent += 1;
    }
  } else {
    RoundDecimals(n, s.fracPlaceholders);
  }
  std::string ip = IntegerDigits(n);
  // Zero and pure fractions have no integer digits here, so "#" shows nothing for 0, while "000"
  // shows 5 as "005".
  if (static_cast<int>(ip.size()) < s.intZeros) ip.insert(0, static_cast<std::size_t>(s.intZeros) - ip.size(), '0');
  // Fraction digits shown: all up to the last significant one, at least fracZeros.
  int fracShown = s.fracZeros;
  // Looks back from the last optional place for a digit other than zero: under "0.0##", 1.5 shows
  // one decimal and 1.25 shows two.
  for (int i = s.fracPlaceholders; i > s.fracZeros; --i)
    if (FractionDigit(n, i - 1) != '0') {
      fracShown = i;
      break;
    }

  std::string digitsOut;  // integer digits with grouping, emitted at the first integer placeholder
  if (s.grouping)
    AppendGrouped(digitsOut, ip, c);
  else
    digitsOut = ip;

  std::string out;
  // The sign goes ahead of all literals, so -5 under "$0" gives "-$5". It is tested after
  // rounding, so a value rounded to zero has none.
  if (writeSign && n.neg && !n.zero()) out += c.negativeSign;
  char quote = 0;
  bool pointSeen = false;
  bool intEmitted = false;
  int fracIndex = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    const char ch = f[i];
    if (quote) {
      if (ch == quote)
        quote = 0;
      else
        out += ch;
      continue;
    }
    switch (ch) {
      case '\'':
      case '"':
        quote = ch;
        break;
      case '\\':
        if (i + 1 < f.size()) out += f[++i];
        break;
      case '0':
      case '#':
        if (!pointSeen) {
          if (!intEmitted) {
            out += digitsOut;
            intEmitted = true;
          }
        } else {
          if (fracIndex < fracShown) out += FractionDigit(n, fracIndex);
          ++fracIndex;
        }
        break;
      case '.':
        if (!pointSeen) {
          pointSeen = true;
          // A pattern such as ".00" has no integer placeholder, so the integer digits come out at
          // the mark: 12.5 gives "12.50" and 0.5 gives ".50".
          if (!intEmitted) {
            out += digitsOut;
            intEmitted = true;
          }
          // The mark appears only when a fraction digit follows: 3 under "0.##" is "3", not "3.".
          if (fracShown > 0) out += c.numberDecimalSeparator;
        } else {
          out += ch;
        }
        break;
      case ',':
        break;
      case '%':
        out += '%';
        break;
      case 'E':
      case 'e': {
        bool plus = false;
        int zeros = 0;
        const std::size_t len = s.hasExponent ? ExponentAt(f, i, plus, zeros) : 0;
        if (!len) {
          out += ch;
          break;
        }
        // The integer digits must come before the exponent even when the pattern has no
        // placeholder ahead of it.
        if (!intEmitted) {
          out += digitsOut;
          intEmitted = true;
        }
        AppendExponent(out, exponent, ch, zeros, plus, c);
        i += len - 1;
        break;
      }
      default:
        out += ch;
        break;
    }
  }
  if (!intEmitted && s.intPlaceholders == 0 && !pointSeen && s.fracPlaceholders == 0) {
    // A format without placeholders writes only its literals.
  }
  return out;
}

std::string FormatCustom(const Num& n, std::string_view f, const Culture& c) {
  const auto sections = SplitSections(f);
  if (sections.size() == 1) return FormatCustomSection(n, sections[0], true, c);
  // Decide the section by the value's sign and zeroness after the first section's rounding.
  Num probe = n;
  const CustomShape s0 = Analyse(sections[0]);
  probe.scale += 2 * s0.percents - 3 * s0.scaleThousands;
  RoundDecimals(probe, s0.fracPlaceholders);
  // With "0.0;-0.0;zero", 0.04 rounds to nothing under the first section and is written as "zero".
  if (probe.zero() && sections.size() == 3 && !sections[2].empty())
    return FormatCustomSection(n, sections[2], false, c);
  // The negative section carries its own marking, so no sign is added: -5 under "0;(0)" gives
  // "(5)". If that section is empty, the first one is used with the sign.
  if (n.neg && !n.zero() && !sections[1].empty()) return FormatCustomSection(n, sections[1], false, c);
  return FormatCustomSection(n, sections[0], true, c);
}

std::string FormatNum(Num n, Kind kind, std::string_view format, const Culture& c) {
  const Spec s = ParseSpec(format);
  if (!s.standard) return FormatCustom(n, format, c);
  switch (s.letter) {
    case 'N':
    case 'n': {
      const int dec = s.precision < 0 ? c.numberDecimalDigits : s.precision;
      RoundDecimals(n, dec);
      return Signed(n, FixedBody(n, dec, true, c), c);
    }
    case 'F':
    case 'f': {
      const int dec = s.precision < 0 ? c.numberDecimalDigits : s.precision;
      RoundDecimals(n, dec);
      return Signed(n, FixedBody(n, dec, false, c), c);
    }
    case 'E':
    case 'e': {
      const int dec = s.precision < 0 ? 6 : s.precision;
      // One digit stands before the mark, so dec + 1 are kept: 12345 under "E2" gives 1.23E+004.
      // Missing digits are written as zeros.
      RoundSignificant(n, dec + 1);
      std::string out(1, n.zero() ? '0' : n.d[0]);
      if (dec > 0) {
        out += c.numberDecimalSeparator;
        for (int i = 1; i <= dec; ++i) out += i < static_cast<int>(n.d.size()) ? n.d[static_cast<std::size_t>(i)] : '0';
      }
      AppendExponent(out, n.zero() ? 0 : n.scale - 1, s.letter, 3, true, c);
      return Signed(n, out, c);
    }
    case 'G':
    case 'g': {
      int p = s.precision;
      // An integer with no precision, or precision 0, shows all its digits and never an exponent;
      // "G3" rounds 123456 to 1.23E+05.
      const bool neverSci = kind == Kind::Integer && p <= 0;
      if (p <= 0) p = kind == Kind::Float ? 7 : kind == Kind::Double ? 15 : kind == Kind::Decimal ? 29 : 0;
      if (p > 0) RoundSignificant(n, p);
      return Signed(n, GeneralBody(n, p, neverSci, s.letter == 'g' ? 'e' : 'E', c), c);
    }
    case 'D':
    case 'd': {
      if (kind != Kind::Integer) throw FormatError("Format specifier was invalid.");
      std::string ip = IntegerDigits(n);
      if (ip.empty()) ip = "0";
      // The padding counts digits only, so -42 under "D5" becomes "-00042".
      if (static_cast<int>(ip.size()) < s.precision)
        ip.insert(0, static_cast<std::size_t>(s.precision) - ip.size(), '0');
      return Signed(n, ip, c);
    }
    default:
      throw FormatError("Format specifier was invalid.");
  }
}

std::string Hex(std::uint64_t bits, char letter, int precision) {
  char buf[32];
  std::snprintf(buf, sizeof buf, letter == 'X' ? "%llX" : "%llx", static_cast<unsigned long long>(bits));
  std::string s(buf);
  if (static_cast<int>(s.size()) < precision) s.insert(0, static_cast<std::size_t>(precision) - s.size(), '0');
  return s;
}

// Hex prints the two's-complement bits cut to the type's own width in bytes; other formats use the
// magnitude and the sign flag.
std::string FormatInteger(std::uint64_t magnitude, bool neg, std::uint64_t bits, std::size_t width,
                          std::string_view format, const Culture& c) {
  const Spec s = ParseSpec(format);
  if (s.standard && (s.letter == 'X' || s.letter == 'x')) {
    // A one-byte -1 arrives with all 64 bits set and is cut to "FF". Width 8 needs its own case,
    // because shifting a 64-bit value by 64 is undefined.
    const std::uint64_t mask = width >= 8 ? ~0ull : ((1ull << (8 * width)) - 1);
    return Hex(bits & mask, s.letter, s.precision);
  }
  if (s.standard && (s.letter == 'R' || s.letter == 'r')) throw FormatError("Format specifier was invalid.");
  return FormatNum(FromMagnitude(std::to_string(magnitude), neg), Kind::Integer, format, c);
}

template <class F>
std::string FormatFloating(F v, std::string_view format, const Culture& c, Kind kind) {
  // NaN and infinities return before the format is parsed, so even an unsupported specifier does
  // not throw for them.
  if (std::isnan(v)) return c.nanSymbol;
  if (std::isinf(v)) return v > 0 ? c.positiveInfinitySymbol : c.negativeInfinitySymbol;
  const Spec s = ParseSpec(format);
  const int base = kind == Kind::Float ? 7 : 15;
  if (s.standard && (s.letter == 'R' || s.letter == 'r')) {
    Num n = Shortest(v);
    // The digits are already final here; p only sets where scientific notation begins. A double
    // with 16 or 17 digits gets 17, so 1234567890123456 stays plain.
    const int p = static_cast<int>(n.d.size()) <= base ? base : base + 2;
    return Signed(n, GeneralBody(n, p, false, 'E', c), c);
  }
  if (s.standard && (s.letter == 'D' || s.letter == 'd' || s.letter == 'X' || s.letter == 'x'))
    throw FormatError("Format specifier was invalid.");
  // Digits are limited before the format is applied: the float 123456789 keeps 7, so "N0" shows
  // 123,456,800. Only "G" with a larger precision raises the limit.
  int precision = base;
  if (s.standard && (s.letter == 'G' || s.letter == 'g') && s.precision > base) precision = s.precision;
  return FormatNum(FromDouble(static_cast<double>(v), precision), kind, format, c);
}

}  // namespace

std::string NumberFormatter::FormatSigned(std::int64_t v, std::size_t width, std::string_view format,
                                          const Culture& c) {
  // Negating after the unsigned cast also works for the smallest int64, whose magnitude does not
  // fit in the signed type.
  const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  if (format.empty()) return (v < 0 ? c.negativeSign : std::string()) + std::to_string(mag);
  if (format == "N0") {  // the counting labels' format, every frame: one allocation
    std::string out;
    out.reserve(32);
    AppendN0(out, v, c);
    return out;
  }
  return FormatInteger(mag, v < 0, static_cast<std::uint64_t>(v), width, format, c);
}

std::string NumberFormatter::FormatUnsigned(std::uint64_t v, std::size_t width, std::string_view format,
                                            const Culture& c) {
  if (format.empty()) return std::to_string(v);
  return FormatInteger(v, false, v, width, format, c);
}

std::string NumberFormatter::Format(double v, std::string_view format, const Culture& c) {
  return FormatFloating(v, format, c, Kind::Double);
}

std::string NumberFormatter::Format(float v, std::string_view format, const Culture& c) {
  return FormatFloating(v, format, c, Kind::Float);
}

std::string NumberFormatter::Format(const BigInteger& v, std::string_view format, const Culture& c) {
  const Spec s = ParseSpec(format);
  if (s.standard && (s.letter == 'X' || s.letter == 'x' || s.letter == 'R' || s.letter == 'r'))
    throw FormatError("Format specifier was invalid.");
  const bool neg = v.sign() < 0;
  if (format.empty()) return (neg ? c.negativeSign : std::string()) + (neg ? BigInteger(-v) : v).str();
  return FormatNum(FromMagnitude((neg ? BigInteger(-v) : v).str(), neg), Kind::Integer, format, c);
}

std::string NumberFormatter::Format(const Decimal& v, std::string_view format, const Culture& c) {
  const Spec s = ParseSpec(format);
  const BigInteger m = v.Mantissa();
  const bool neg = m.sign() < 0;
  if (format.empty() || (s.standard && (s.letter == 'G' || s.letter == 'g') && s.precision <= 0)) {
    // The general form keeps the scale's trailing zeros (1.50 stays "1.50").
    std::string digits = (neg ? BigInteger(-m) : m).str();
    const auto scale = static_cast<std::size_t>(v.Scale());
    if (scale > 0) {
      // Zeros are added until one digit stands before the mark: mantissa 5 with scale 2 becomes
      // "005", then "0.05".
      if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
      digits.insert(digits.size() - scale, c.numberDecimalSeparator);
    }
    return (v.IsNegative() ? c.negativeSign : std::string()) + digits;
  }
  if (s.standard && (s.letter == 'D' || s.letter == 'd' || s.letter == 'X' || s.letter == 'x' || s.letter == 'R'))
    throw FormatError("Format specifier was invalid.");
  Num n = FromMagnitude((neg ? BigInteger(-m) : m).str(), neg);
  // FromMagnitude read the mantissa as a whole number, so the decimal's scale is taken off here:
  // 150 with scale 2 goes from scale 3 to 1, which is 1.5. Zero keeps scale 0.
  if (!n.zero()) n.scale -= v.Scale();
  return FormatNum(n, Kind::Decimal, format, c);
}

// Appends to out without clearing it, so a caller can reuse a buffer. The result must match what
// FormatNum gives for "N0", since FormatSigned sends that format here.
void NumberFormatter::AppendN0(std::string& out, std::int64_t v, const Culture& c) {
  char digits[24];
  std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  int len = 0;
  // Digits are stored lowest first, and the loop runs at least once so that 0 yields "0". A 64-bit
  // magnitude has at most 20 digits, which fits the array.
  do {
    digits[len++] = static_cast<char>('0' + mag % 10);
    mag /= 10;
  } while (mag);
  if (v < 0) out += c.negativeSign;
  const auto& sizes = c.numberGroupSizes;
  // Walk from the most significant digit, writing a separator at each group boundary.
  // Boundaries counted from the right: sizes[0], then sizes[1], ... with the last repeating.
  bool boundary[24] = {};
  if (!sizes.empty() && sizes[0] > 0) {
    int pos = 0;
    std::size_t gi = 0;
    int size = sizes[0];
    while (size > 0 && len - pos > size) {
      pos += size;
      // Index pos has exactly pos digits to its right, so the separator follows that digit:
      // 1234567 marks 3 and 6.
      boundary[pos] = true;
      if (gi + 1 < sizes.size()) size = sizes[++gi];
    }
  }
  for (int i = len - 1; i >= 0; --i) {
    out += digits[i];
    if (i > 0 && boundary[i]) out += c.numberGroupSeparator;
  }
}

}  // namespace Korvi
