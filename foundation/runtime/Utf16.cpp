/*
 * Converts between UTF-8 and UTF-16 and builds the unit-based text operations on that. DecodeOne
 * reads one code point at a time for both FromUtf8 and Length, so the two agree on how malformed
 * bytes count. Substring, reversal and case mapping convert to units, work there and go back
 * through ToUtf8, which replaces any surrogate half left without its partner. The one piece of
 * shared state is a locale object created on first use.
 */
#include "foundation/runtime/Utf16.h"

#include <locale.h>
#include <wctype.h>

#include "foundation/runtime/Errors.h"

namespace Korvi::Utf16 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i`, advancing it; malformed input yields U+FFFD.
char32_t DecodeOne(std::string_view s, std::size_t& i) {
  // The first byte is consumed whatever it is, so the callers' loops advance and end even on
  // malformed text.
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra;
  char32_t cp;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else
    return kReplacement;
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it starts the next decode: 0xE2 followed by 'A' gives
    // U+FFFD and then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // Smallest code point allowed for each count of continuation bytes. 0xC0 0x80 decodes to 0,
  // which is below 0x80, and is rejected as overlong.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

locale_t UnicodeLocale() {
  // Created once and kept for the life of the process. It is null if the locale cannot be made,
  // and MapUnit then leaves non-ASCII units unchanged.
  static locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l;
  }();
  return loc;
}

char16_t MapUnit(char16_t u, bool upper) {
  if (u >= 0xD800 && u <= 0xDFFF) return u;  // halves of a pair are left as they are
  if (u < 0x80) {
    if (upper && u >= 'a' && u <= 'z') return static_cast<char16_t>(u - 32);
    if (!upper && u >= 'A' && u <= 'Z') return static_cast<char16_t>(u + 32);
    return u;
  }
  locale_t loc = UnicodeLocale();
  if (loc == static_cast<locale_t>(0)) return u;
  const wint_t m = upper ? towupper_l(u, loc) : towlower_l(u, loc);
  // A mapping beyond 16 bits would not fit one unit, so the unit stays as it was.
  return m <= 0xFFFF ? static_cast<char16_t>(m) : u;
}

std::string MapCase(std::string_view utf8, bool upper) {
  std::u16string units = FromUtf8(utf8);
  for (auto& u : units) u = MapUnit(u, upper);
  return ToUtf8(units);
}

}  // namespace

std::u16string FromUtf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = DecodeOne(utf8, i);
    if (cp >= 0x10000) {
      // U+1F600 gives v = 0xF600 and the pair 0xD83D 0xDE00.
      const char32_t v = cp - 0x10000;
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t u = utf16[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::size_t Length(std::string_view utf8) {
  std::size_t n = 0, i = 0;
  while (i < utf8.size()) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {  // ASCII, one unit a byte
      ++n, ++i;
      continue;
    }
    n += DecodeOne(utf8, i) >= 0x10000 ? 2 : 1;
  }
  return n;
}

std::string Substring(std::string_view utf8, std::size_t start, std::size_t count) {
  const std::u16string units = FromUtf8(utf8);
  // Testing start first keeps the subtraction from wrapping, and subtracting avoids an overflow in
  // start + count. A range that cuts a surrogate pair leaves a lone half, which ToUtf8 writes as
  // U+FFFD.
  if (start > units.size() || count > units.size() - start)
    throw OutOfRangeError("Index and length must refer to a location within the string.");
  return ToUtf8(std::u16string_view(units).substr(start, count));
}

std::string ReverseUnits(std::string_view utf8) {
  std::u16string units = FromUtf8(utf8);
  // The low half now comes before the high half, so a single pair between other characters comes
  // back as two U+FFFD.
  std::u16string rev(units.rbegin(), units.rend());
  return ToUtf8(rev);
}

char16_t ToUpper(char16_t unit) { return MapUnit(unit, true); }
char16_t ToLower(char16_t unit) { return MapUnit(unit, false); }

std::string ToUpperUnits(std::string_view utf8) { return MapCase(utf8, true); }
std::string ToLowerUnits(std::string_view utf8) { return MapCase(utf8, false); }

bool IsWhiteSpace(char16_t c) noexcept {
  switch (c) {
    case u' ':
    case u'\t':
    case u'\n':
    case 0x0B:
    case 0x0C:
    case u'\r':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      // U+200B, just past this range, does not count as white space.
      return c >= 0x2000 && c <= 0x200A;
  }
}

}  // namespace Korvi::Utf16
