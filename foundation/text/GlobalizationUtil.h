#pragma once
// The process-wide switch that forces "." as the decimal mark of the current
// culture while display texts keep the user's own culture, and parse/format
// shorthands for the invariant and the display culture. The game never sets the
// switch, so by default the display culture is the current culture.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/runtime/BigInteger.h"
#include "foundation/text/Culture.h"

namespace Korvi {

class GlobalizationUtil {
 public:
  static bool isFixedNumberDecimalSeparator() { return State().fixed; }
  static void isFixedNumberDecimalSeparator(bool v) { State().fixed = v; }
  static const std::optional<Culture>& currentCultureInfo() { return State().saved; }
  static void currentCultureInfo(std::optional<Culture> c) { State().saved = std::move(c); }

  /// Makes "." the current culture's decimal mark (unless it is already) and keeps
  /// the culture's own conventions as the display culture.
  static void FixNumberDecimalSeparator();
  static void _TestSetCultureInfo(std::optional<Culture> info, bool isFixedNumberDecimalSeparator);

  /// The saved culture when the switch is set, else the current culture.
  static const Culture& DisplayCulture();

 private:
  struct S {
    bool fixed = false;
    std::optional<Culture> saved;
  };
  static S& State() {
    static S s;
    return s;
  }
};

class GlobalizationExtension {
 public:
  /// Invariant-culture parses (float style with group separators): FormatError for
  /// text that is not a number, OverflowError beyond the type's range.
  static float ParseFloatIC(std::string_view text);
  static double ParseDoubleIC(std::string_view text);

  static std::string ToStringIC(float value, int precision);
  static std::string ToStringIC(float value);
  static std::string ToStringIC(float value, std::string_view format);

  static std::string ToStringC(int value);
  static std::string ToStringC(int value, std::string_view format);
  static std::string ToStringC(const BigInteger& value);
  static std::string ToStringC(const BigInteger& value, std::string_view format);
};

}  // namespace Korvi
