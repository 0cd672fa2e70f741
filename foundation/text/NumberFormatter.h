#pragma once
// Numbers to text in the original runtime's style. Every place that writes a
// number goes through here (never printf for stored or sent text).
//
// Standard formats (letter plus optional precision, case of E/X as given):
//   ""/"G"/"Gn"  general: floats to 7 significant digits, doubles to 15, integers exact;
//                scientific "1E-05" when the exponent is below -4 or not below the precision
//   "Nn"         grouping, n decimals (default 2)     "Fn"  fixed, n decimals, no grouping
//   "En"         d.ddd (n decimals, default 6) "E", sign, at least three exponent digits
//   "Dn"         integers only: at least n digits     "Xn"  built-in integers only: hexadecimal
//   "R"          doubles and floats: the shortest text that reads back the same value
// Anything else is a custom format: "0" and "#" placeholders, "." decimal mark,
// "," grouping (or, right before the mark or at the end, a division by 1000),
// "%" per cent, "E+00" / "e0" exponents, quoted 'literals' and \escapes, up to
// three ";" sections.
// Rounding is half away from zero on the value's digits (a double is first
// taken to 15 significant digits, a float to 7). An unknown standard letter,
// or "D"/"X" on a non-integer, raises FormatError.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/runtime/BigInteger.h"
#include "foundation/runtime/Decimal.h"
#include "foundation/text/Culture.h"

namespace Korvi {

class NumberFormatter {
 public:
  template <std::signed_integral T>
  static std::string Format(T v, std::string_view format = {}, const Culture& culture = Culture::Current()) {
    return FormatSigned(static_cast<std::int64_t>(v), sizeof(T), format, culture);
  }
  template <std::unsigned_integral T>
  requires(!std::same_as<T, bool>) static std::string
      Format(T v, std::string_view format = {}, const Culture& culture = Culture::Current()) {
    return FormatUnsigned(static_cast<std::uint64_t>(v), sizeof(T), format, culture);
  }
  static std::string Format(double v, std::string_view format = {}, const Culture& culture = Culture::Current());
  static std::string Format(float v, std::string_view format = {}, const Culture& culture = Culture::Current());
  static std::string Format(const BigInteger& v, std::string_view format = {},
                            const Culture& culture = Culture::Current());
  static std::string Format(const Decimal& v, std::string_view format = {},
                            const Culture& culture = Culture::Current());

  /// Appends the "N0" text of v to `out` without any other allocation than out's growth
  /// (the counting labels write one every frame).
  static void AppendN0(std::string& out, std::int64_t v, const Culture& culture = Culture::Current());

 private:
  static std::string FormatSigned(std::int64_t v, std::size_t width, std::string_view format, const Culture& c);
  static std::string FormatUnsigned(std::uint64_t v, std::size_t width, std::string_view format, const Culture& c);
};

}  // namespace Korvi
