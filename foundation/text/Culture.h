#pragma once
// A culture: the number-format conventions that the formatter and the parsers
// follow (decimal mark, group separator and sizes, signs, symbols).
// The current culture, for what is shown, is the player's: it is taken from
// the locale environment when first used (FromEnvironment). Stored and sent
// numbers always use Culture::Invariant() explicitly, whatever the locale.
// Main-thread setting: SetCurrent is for start-up and tests.

#include <string>
#include <string_view>
#include <vector>

namespace Korvi {

struct Culture {
  std::string name;  // "" for the invariant culture
  std::string numberDecimalSeparator = ".";
  std::string numberGroupSeparator = ",";
  /// Sizes from the decimal mark leftwards; the last repeats, a final 0 stops grouping.
  std::vector<int> numberGroupSizes{3};
  std::string negativeSign = "-";
  std::string positiveSign = "+";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
  int numberDecimalDigits = 2;  // the default count of "N" and "F"

  static const Culture& Invariant();
  static const Culture& Current();
  static void SetCurrent(const Culture& culture);
  /// A culture by name: "" (invariant), "en-US", "en-GB", "de-DE", "fr-FR", "es-ES", "it-IT",
  /// "pt-BR", "ru-RU", "ja-JP", "ko-KR", "zh-CN", "zh-TW". Another name raises ArgumentError.
  static Culture Get(std::string_view name);
  /// The culture of a POSIX locale name ("de_DE.UTF-8", "pt_PT", "fr"): the known
  /// culture of that language and country, else the first known one of the
  /// language; "C", "POSIX", "" and other languages give the invariant culture.
  static Culture FromLocaleName(std::string_view locale);
  /// FromLocaleName of the first of LC_ALL, LC_NUMERIC and LANG that is set and
  /// not empty; the invariant culture when none is.
  static Culture FromEnvironment();
};

/// Makes a culture current for a scope and restores the previous one (tests).
class ScopedCulture {
 public:
  explicit ScopedCulture(const Culture& culture);
  explicit ScopedCulture(std::string_view name) : ScopedCulture(Culture::Get(name)) {}
  ~ScopedCulture();
  ScopedCulture(const ScopedCulture&) = delete;
  ScopedCulture& operator=(const ScopedCulture&) = delete;

 private:
  Culture previous_;
};

}  // namespace Korvi
