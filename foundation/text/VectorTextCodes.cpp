/*
 * Writes vectors and rotations as short separated texts: each component is turned into text by
 * itself, then Join puts the separator between them. The plain, rounded and compact forms differ
 * only in how a component is prepared. The rotation form builds on the compact vector form and
 * then swaps three common yaws for one-digit codes, which StringExtension::ToQuaternion reads
 * back.
 */
#include "foundation/text/VectorTextCodes.h"

#include <cmath>

#include "foundation/runtime/Checked.h"
#include "foundation/text/CompositeFormat.h"
#include "foundation/text/NumberFormatter.h"
#include "foundation/text/NumberParser.h"

namespace Korvi {
namespace {

std::string General(float f) { return NumberFormatter::Format(f, "", Culture::Invariant()); }

// Rounds through text: fixed-point with `precision` decimals, read back as a float.
float RoundedThroughText(float c, int precision) {
  // Precision 2 makes the format "F2", so 1.256 becomes "1.26" and is read back as a float. The
  // caller writes that float in the general form, which drops trailing zeros: 1.5 gives "1.5", not
  // "1.50".
  const std::string format = FormatComposite("F{0}", std::array<Value, 1>{Value(precision)}, Culture::Invariant());
  return NumberParser::ParseFloat(NumberFormatter::Format(c, format, Culture::Invariant()), Culture::Invariant());
}

std::string Join(std::initializer_list<std::string> parts, std::string_view separator) {
  std::string out;
  // A flag rather than a test for empty out, because an empty first part must still be followed by
  // its separator: "", "90", "" gives ",90,".
  bool first = true;
  for (const auto& p : parts) {
    if (!first) out += separator;
    out += p;
    first = false;
  }
  return out;
}

std::string Int(int v) { return NumberFormatter::Format(v, "", Culture::Invariant()); }

}  // namespace

std::string VectorTextCodes::CompactPart(float c, bool zeroIsNull) {
  const float s = c * 1000.0f;
  // The product is already rounded to float before it is widened; multiplying in double could
  // round differently near a half. Passing through an integer also removes a negative zero:
  // -0.0004 gives n = 0 and the zero text, never "-0".
  const int n = RoundToInt32(static_cast<double>(s));
  const float p = static_cast<float>(n) * 0.001f;
  if (p == 0.0f) return zeroIsNull ? std::string() : std::string("0");
  return General(p);
}

std::string VectorTextCodes::ToStringCode(engine::Vector3 v, std::string_view sep) {
  return Join({General(v.x), General(v.y), General(v.z)}, sep);
}
std::string VectorTextCodes::ToStringCode(engine::Vector3 v, int precision, std::string_view sep) {
  return Join({General(RoundedThroughText(v.x, precision)), General(RoundedThroughText(v.y, precision)),
               General(RoundedThroughText(v.z, precision))},
              sep);
}
std::string VectorTextCodes::ToStringCodeRound(engine::Vector3 v, std::string_view sep) {
  return Join({Int(RoundToInt32(v.x)), Int(RoundToInt32(v.y)), Int(RoundToInt32(v.z))}, sep);
}
std::string VectorTextCodes::ToStringCodeRound(engine::Vector3 v, int x, int y, int z, std::string_view sep) {
  // The offsets are added after rounding: 1.6 with offset 3 gives 2 + 3 = 5.
  return Join(
      {Int(WrapAdd(RoundToInt32(v.x), x)), Int(WrapAdd(RoundToInt32(v.y), y)), Int(WrapAdd(RoundToInt32(v.z), z))},
      sep);
}
std::string VectorTextCodes::ToStringCodeCompact(engine::Vector3 v, std::string_view sep, bool zeroIsNull) {
  const std::string text =
      Join({CompactPart(v.x, zeroIsNull), CompactPart(v.y, zeroIsNull), CompactPart(v.z, zeroIsNull)}, sep);
  // Three empty parts leave just the two separators; without zeroIsNull a zero vector keeps its
  // digits, as in "0,0,0".
  if (zeroIsNull && text == std::string(sep) + std::string(sep)) return {};
  return text;
}

std::string VectorTextCodes::ToStringCode(engine::Vector2 v, std::string_view sep) {
  return Join({General(v.x), General(v.y)}, sep);
}
std::string VectorTextCodes::ToStringCode(engine::Vector2 v, int precision, std::string_view sep) {
  return Join({General(RoundedThroughText(v.x, precision)), General(RoundedThroughText(v.y, precision))}, sep);
}
std::string VectorTextCodes::ToStringCodeRound(engine::Vector2 v, std::string_view sep) {
  return Join({Int(RoundToInt32(v.x)), Int(RoundToInt32(v.y))}, sep);
}
std::string VectorTextCodes::ToStringCodeRound(engine::Vector2 v, int x, int y, std::string_view sep) {
  return Join({Int(WrapAdd(RoundToInt32(v.x), x)), Int(WrapAdd(RoundToInt32(v.y), y))}, sep);
}
std::string VectorTextCodes::ToStringCodeCompact(engine::Vector2 v, std::string_view sep, bool zeroIsNull) {
  const std::string text = Join({CompactPart(v.x, zeroIsNull), CompactPart(v.y, zeroIsNull)}, sep);
  if (zeroIsNull && text == sep) return {};
  return text;
}

std::string VectorTextCodes::ToStringCodeCompact(engine::Quaternion r) {
  engine::Vector3 e = r.eulerAngles();
  // fmod keeps the sign of its first operand, so two turns are added first to bring negative
  // angles up: -90 becomes 630, then 270.
  auto wrap = [](float a) { return std::fmod(a + 720.0f, 360.0f); };
  e = {wrap(e.x), wrap(e.y), wrap(e.z)};
  const std::string code = ToStringCodeCompact(e, ",", true);
  if (code == ",,") return {};
  // 90000 * 0.001f lands one float step above 90, which shows in the seventh digit. At 180 the
  // same noise falls beyond the digits written, and 270 comes out exact, so those need one
  // spelling each. The empty x and z parts ensure that a tilted rotation keeps its full code.
  if (code == ",90," || code == ",90.00001,") return "1";
  if (code == ",180,") return "2";
  if (code == ",270,") return "3";
  return code;
}

}  // namespace Korvi
