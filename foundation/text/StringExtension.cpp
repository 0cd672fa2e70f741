/*
 * Converts short configuration-like strings into vectors, rotations, colors and number lists, and
 * cuts strings by UTF-16 units. The vector, rotation and color readers share one route: answer the
 * empty text, look in a cache keyed by the raw text, parse on a miss, then store the result.
 * Components are split at commas and read by ParseCodeFloat, whose grammar does not depend on any
 * culture. A text that raises an error is not stored, because the store comes after parsing.
 */
#include "foundation/text/StringExtension.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundation/collections/LRUCache.h"
#include "foundation/runtime/Errors.h"
#include "foundation/runtime/Utf16.h"
#include "foundation/text/NumberParser.h"

namespace Korvi {
namespace {

constexpr int kCacheSize = 100;

// Each result type has its own cache because the key is the bare text: "1,2,3" is one value as a
// vector and another as a rotation.
LRUCache<std::string, engine::Vector3>& Vector3Lookup() {
  static LRUCache<std::string, engine::Vector3> cache(kCacheSize);
  return cache;
}
LRUCache<std::string, engine::Vector2>& Vector2Lookup() {
  static LRUCache<std::string, engine::Vector2> cache(kCacheSize);
  return cache;
}
LRUCache<std::string, engine::Quaternion>& QuaternionLookup() {
  static LRUCache<std::string, engine::Quaternion> cache(kCacheSize);
  return cache;
}
LRUCache<std::string, engine::Color>& ColorLookup() {
  static LRUCache<std::string, engine::Color> cache(kCacheSize);
  return cache;
}

// The loop runs one step past the end so that the last part is pushed as well. Empty parts are
// kept: "1,,3" gives three parts and an empty text gives one. The parts are views into s, so the
// caller's text must outlive them.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == ',') {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Only a truly empty part counts as 0; a part made of spaces goes to ParseCodeFloat and raises
// FormatError.
float Part(std::string_view p) { return p.empty() ? 0.0f : StringExtension::ParseCodeFloat(p); }

// Euler angles in radians, in the engine's z, x, y order.
engine::Quaternion EulerRadians(float x, float y, float z) {
  // A unit quaternion for a turn about one axis, which is why the angle is halved. The order of
  // the product below matters, since quaternion multiplication does not commute.
  auto axis = [](float rad, float ax, float ay, float az) {
    const float s = std::sin(rad * 0.5f), c = std::cos(rad * 0.5f);
    return engine::Quaternion{ax * s, ay * s, az * s, c};
  };
  return axis(y, 0, 1, 0) * axis(x, 1, 0, 0) * axis(z, 0, 0, 1);
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts "#" with 3, 4, 6 or 8 hex digits, or a color name in any ASCII letter case. White space
// is not trimmed, and out is written only on success.
bool ParseHtmlColor(std::string_view s, engine::Color& out) {
  struct Named {
    const char* name;
    engine::Color32 c;
  };
  static const Named names[] = {
      {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
      {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
      {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
      {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}},    {"grey", {128, 128, 128, 255}},
      {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},      {"brown", {165, 42, 42, 255}},
      {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},         {"olive", {128, 128, 0, 255}},
      {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},        {"aqua", {0, 255, 255, 255}},
      {"magenta", {255, 0, 255, 255}},
  };
  if (!s.empty() && s[0] == '#') {
    const std::string_view h = s.substr(1);
    std::vector<int> d;
    for (char c : h) {
      const int v = Hex(c);
      if (v < 0) return false;
      d.push_back(v);
    }
    // Alpha starts opaque because the 3 and 6 digit forms never write the fourth channel.
    std::uint8_t ch[4] = {0, 0, 0, 255};
    if (d.size() == 3 || d.size() == 4) {
      // Multiplying by 17 doubles the digit: "8" is 8 * 17 = 136, the same as "88", and "f"
      // reaches the full 255.
      for (std::size_t i = 0; i < d.size(); ++i) ch[i] = static_cast<std::uint8_t>(d[i] * 17);
    } else if (d.size() == 6 || d.size() == 8) {
      for (std::size_t i = 0; i < d.size() / 2; ++i) ch[i] = static_cast<std::uint8_t>(d[2 * i] * 16 + d[2 * i + 1]);
    } else {
      return false;
    }
    out = engine::Color32(ch[0], ch[1], ch[2], ch[3]);
    return true;
  }
  // Only the input is lowered, so the names in the table must stay in lower case to be found.
  std::string lower(s);
  for (auto& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  for (const auto& n : names) {
    if (lower == n.name) {
      out = n.c;
      return true;
    }
  }
  return false;
}

}  // namespace

// Checks the grammar by hand and copies the accepted characters into clean, which std::from_chars
// then converts. A leading "+" is dropped on the way because from_chars does not accept one.
float StringExtension::ParseCodeFloat(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && IsSpace(s[i])) ++i;
  while (n > i && IsSpace(s[n - 1])) --n;
  std::string clean;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') clean += '-';
    ++i;
  }
  bool digits = false;
  while (i < n && s[i] >= '0' && s[i] <= '9') {
    clean += s[i++];
    digits = true;
  }
  if (i < n && s[i] == '.') {
    clean += s[i++];
    while (i < n && s[i] >= '0' && s[i] <= '9') {
      clean += s[i++];
      digits = true;
    }
  }
  // From here on clean holds at least one digit, which makes the clean[0] reads below valid.
  if (!digits) throw FormatError("Input string was not in a correct format.");
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    clean += 'e';
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) clean += s[i++];
    bool expDigits = false;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
      clean += s[i++];
      expDigits = true;
    }
    if (!expDigits) throw FormatError("Input string was not in a correct format.");
  }
  // Anything left after the number is an error, so "1.5f" and "1 2" are both refused.
  if (i != n) throw FormatError("Input string was not in a correct format.");
  // Puts a zero before a bare mark: ".5" becomes "0.5" and "-.5" becomes "-0.5".
  if (clean[0] == '.' || (clean[0] == '-' && clean.size() > 1 && clean[1] == '.'))
    clean.insert(clean[0] == '-' ? 1 : 0, "0");
  double d = 0;
  const auto r = std::from_chars(clean.data(), clean.data() + clean.size(), d);
  if (r.ec == std::errc::result_out_of_range) {
    if (clean.find("e-") != std::string::npos) return 0.0f;
    throw OverflowError("Value was either too large or too small for a Single.");
  }
  if (r.ec != std::errc() || r.ptr != clean.data() + clean.size())
    throw FormatError("Input string was not in a correct format.");
  // The range is checked while the value is still a double, since converting one beyond the float
  // range is undefined. "1e39" stops here.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    throw OverflowError("Value was either too large or too small for a Single.");
  return static_cast<float>(d);
}

engine::Vector3 StringExtension::ToVector3(std::string_view str) {
  if (str.empty() || str == "0") return engine::Vector3::zero();
  auto& cache = Vector3Lookup();
  const std::string key(str);
  if (cache.Has(key)) return cache.Get(key);
  // The one-digit shorthands are quarter turns in degrees on the y component. They have no comma,
  // so the split below would reject them for having too few parts.
  if (str == "1") return {0, 90, 0};
  if (str == "2") return {0, 180, 0};
  if (str == "3") return {0, 270, 0};
  const auto parts = Split(str);
  // Three parts are required and later ones are ignored: "1,2" raises, while "1,2,3,4" gives (1,
  // 2, 3).
  if (parts.size() < 3) throw OutOfRangeError();
  const engine::Vector3 v{Part(parts[0]), Part(parts[1]), Part(parts[2])};
  cache.Add(key, v);
  return v;
}

engine::Vector3 StringExtension::ToVector3(std::string_view str, engine::Vector3 v) {
  if (str.empty()) return v;
  auto& cache = Vector3Lookup();
  const std::string key(str);
  if (cache.Has(key)) return cache.Get(key);
  const auto parts = Split(str);
  // On a cache miss, v supplies each component that is absent or empty: "5,,7" with v = (1, 2, 3)
  // gives (5, 2, 7). No part count is required here, and no shorthands are handled, so "1" sets x
  // to 1.
  if (parts.size() > 0 && !parts[0].empty()) v.x = ParseCodeFloat(parts[0]);
  if (parts.size() > 1 && !parts[1].empty()) v.y = ParseCodeFloat(parts[1]);
  if (parts.size() > 2 && !parts[2].empty()) v.z = ParseCodeFloat(parts[2]);
  cache.Add(key, v);
  return v;
}

engine::Vector2 StringExtension::ToVector2(std::string_view str) {
  if (str.empty() || str == "0") return engine::Vector2::zero();
  auto& cache = Vector2Lookup();
  const std::string key(str);
  if (cache.Has(key)) return cache.Get(key);
  // The same quarter-turn shorthands as in ToVector3, again placed in y.
  if (str == "1") return {0, 90};
  if (str == "2") return {0, 180};
  if (str == "3") return {0, 270};
  const auto parts = Split(str);
  if (parts.size() < 2) throw OutOfRangeError();
  const engine::Vector2 v{Part(parts[0]), Part(parts[1])};
  cache.Add(key, v);
  return v;
}

engine::Vector2 StringExtension::ToVector2(std::string_view str, engine::Vector2 v) {
  if (str.empty()) return v;
  auto& cache = Vector2Lookup();
  const std::string key(str);
  if (cache.Has(key)) return cache.Get(key);
  const auto parts = Split(str);
  // Missing or empty parts keep the value from v, so ",4" changes only y.
  if (parts.size() > 0 && !parts[0].empty()) v.x = ParseCodeFloat(parts[0]);
  if (parts.size() > 1 && !parts[1].empty()) v.y = ParseCodeFloat(parts[1]);
  cache.Add(key, v);
  return v;
}

engine::Quaternion StringExtension::ToQuaternion(std::string_view str) {
  if (str.empty() || str == "0") return engine::Quaternion::identity();
  auto& cache = QuaternionLookup();
  const std::string key(str);
  if (cache.Has(key)) return cache.Get(key);
  // The shorthands are the y turns of 90, 180 and 270 degrees, written directly in radians.
  if (str == "1") return EulerRadians(0, 1.5707964f, 0);
  if (str == "2") return EulerRadians(0, 3.1415927f, 0);
  if (str == "3") return EulerRadians(0, 4.712389f, 0);
  const auto parts = Split(str);
  if (parts.size() < 3) throw OutOfRangeError();
  constexpr float kDeg2Rad = 0.017453292f;
  // The text holds degrees while EulerRadians wants radians. "0,90,0" therefore gives about (0,
  // 0.707, 0, 0.707), the same turn as "1".
  const engine::Quaternion q =
      EulerRadians(Part(parts[0]) * kDeg2Rad, Part(parts[1]) * kDeg2Rad, Part(parts[2]) * kDeg2Rad);
  cache.Add(key, q);
  return q;
}

engine::Color StringExtension::ToColor(std::string_view str) {
  if (str.empty()) return {0, 0, 0, 0};
  auto& cache = ColorLookup();
  const std::string key(str);
  if (cache.Has(key)) return cache.Get(key);
  engine::Color c{0, 0, 0, 0};
  // Unreadable text yields transparent black instead of an error. That result is cached too, so a
  // bad text is not parsed again while its entry remains.
  if (!ParseHtmlColor(str, c)) c = {0, 0, 0, 0};
  cache.Add(key, c);
  return c;
}

std::vector<float> StringExtension::ToFloatArray(std::string_view str) {
  std::vector<float> out;
  // Unlike the vector readers, no part may be empty here: "1,,2" and an empty text both raise
  // FormatError.
  for (const auto& p : Split(str)) out.push_back(ParseCodeFloat(p));
  return out;
}

std::vector<int> StringExtension::ToIntArray(std::string_view str) {
  const auto parts = Split(str);
  std::vector<int> out;
  // A comma decides the meaning: "12,3" gives {12, 3}, while "123" without one is read digit by
  // digit as {1, 2, 3}. An empty text gives an empty list, and a sign is accepted only in the
  // comma form.
  if (parts.size() > 1) {
    for (const auto& p : parts) out.push_back(NumberParser::ParseInteger<int>(p, Culture::Invariant()));
    return out;
  }
  for (char16_t u : Utf16::FromUtf8(str)) {
    if (u < u'0' || u > u'9') throw FormatError("Input string was not in a correct format.");
    out.push_back(u - u'0');
  }
  return out;
}

std::string StringExtension::Reverse(std::string_view str) { return Utf16::ReverseUnits(str); }

std::string StringExtension::Left(std::string_view str, int length) {
  if (str.empty()) return std::string(str);
  // A negative length counts by its magnitude, so -2 keeps two units. Widening first matters
  // because the magnitude of the smallest int does not fit in an int.
  const long long l = std::llabs(static_cast<long long>(length));
  const std::size_t units = Utf16::Length(str);
  if (static_cast<unsigned long long>(l) < units) return Utf16::Substring(str, 0, static_cast<std::size_t>(l));
  return std::string(str);
}

std::string StringExtension::Right(std::string_view str, int length) {
  if (str.empty()) return std::string(str);
  const long long l = std::llabs(static_cast<long long>(length));
  // Lengths are in UTF-16 units, not bytes. For "hello" and 3, the cut starts at unit 5 - 3 = 2
  // and gives "llo"; a length at or above the total returns the whole text.
  const std::size_t units = Utf16::Length(str);
  if (static_cast<unsigned long long>(l) < units)
    return Utf16::Substring(str, units - static_cast<std::size_t>(l), static_cast<std::size_t>(l));
  return std::string(str);
}

std::string StringExtension::EnsureNotStartWith(std::string_view str, std::string_view start) {
  // Removes the prefix once only: "aab" without "a" is "ab", which still starts with it. An empty
  // prefix leaves the text as it is.
  if (!str.empty() && str.substr(0, start.size()) == start) return std::string(str.substr(start.size()));
  return std::string(str);
}

}  // namespace Korvi
