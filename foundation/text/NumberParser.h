#pragma once
// Text to numbers in the original runtime's styles, in a given culture.
//   Integer style: optional white space, one optional leading sign, decimal
//     digits only, optional white space.
//   Float style: white space, sign, digits with an optional decimal mark and
//     fraction, an optional exponent ("e"/"E", sign, digits), white space; with
//     `allowThousands` the culture's group separator may appear in the integer
//     digits. The culture's NaN and infinity symbols are accepted.
//   Number style (decimals): the float style without an exponent.
// Text that does not match raises FormatError; a value outside the type raises
// OverflowError.

#include <concepts>
#include <cstdint>
#include <limits>
#include <string_view>

#include "foundation/runtime/BigInteger.h"
#include "foundation/runtime/Decimal.h"
#include "foundation/runtime/Errors.h"
#include "foundation/text/Culture.h"

namespace Korvi {

class NumberParser {
 public:
  template <std::integral T>
  requires(!std::same_as<T, bool>) static T
      ParseInteger(std::string_view text, const Culture& culture = Culture::Current()) {
    bool negative = false;
    const std::uint64_t mag = ScanInteger(text, culture, negative);
    if constexpr (std::is_signed_v<T>) {
      constexpr auto maxMag = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
      if (negative) {
        if (mag > maxMag + 1) throw OverflowError(OverflowText<T>());
        return static_cast<T>(0 - static_cast<std::int64_t>(mag - 1) - 1);
      }
      if (mag > maxMag) throw OverflowError(OverflowText<T>());
      return static_cast<T>(mag);
    } else {
      if (negative && mag != 0) throw OverflowError(OverflowText<T>());
      if (mag > std::numeric_limits<T>::max()) throw OverflowError(OverflowText<T>());
      return static_cast<T>(mag);
    }
  }

  static double ParseDouble(std::string_view text, const Culture& culture = Culture::Current(),
                            bool allowThousands = true);
  /// Parsed as a double, then narrowed; beyond the float range raises OverflowError.
  static float ParseFloat(std::string_view text, const Culture& culture = Culture::Current(),
                          bool allowThousands = true);
  static Decimal ParseDecimal(std::string_view text, const Culture& culture = Culture::Current());
  /// "True" or "False" in any letter case, surrounding white space allowed; FormatError otherwise.
  static bool ParseBool(std::string_view text);

  /// The same grammars without raising: false when the text does not parse or overflows.
  static bool TryParseDouble(std::string_view text, double& out, const Culture& culture = Culture::Current(),
                             bool allowThousands = true);

 private:
  // Magnitude of an integer-style text; OverflowError above 2^64 - 1.
  static std::uint64_t ScanInteger(std::string_view text, const Culture& culture, bool& negative);
  template <class T>
  static const char* OverflowText() {
    if constexpr (std::is_same_v<T, std::int32_t>)
      return "Value was either too large or too small for an Int32.";
    else if constexpr (std::is_same_v<T, std::int64_t>)
      return "Value was either too large or too small for an Int64.";
    else
      return "Value was either too large or too small for the integer type.";
  }
};

}  // namespace Korvi
