#pragma once
// The toolkit's localisation table: a CSV text whose header names a key
// column and then one column per language code; the first language is the
// fallback. Loaded on the first lookup from the resource "Localization"
// (or through an installed loader), kept for the run until Reload.
//
// Lookup of a key k: with a touch screen, "k Mobile" wins when present; then
// k in the current language, or the fallback language when that cell is
// empty; then, when k is absent but "k0" exists, one of k0, k1, ... (at most
// 20) at random; else k itself, so a missing text shows its key.
//
// Changing the language notifies every live component that implements
// UILocalizable (active ones, under any root) and every subscriber.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

/// Components that show localised text refresh themselves here.
class UILocalizable {
 public:
  virtual ~UILocalizable() = default;
  virtual void OnLocalize() = 0;
};

class Localization {
 public:
  using Loader = std::function<std::optional<std::string>(const std::string& name)>;

  static std::string Get(const std::string& key, bool warnIfMissing = false);
  static bool Exists(const std::string& key);
  /// Told every key that a lookup did not find (null: nobody), so that tools
  /// and tests can list the texts a screen lacks.
  static void SetMissObserver(std::function<void(const std::string& key)> observer);
  static const std::string& language();
  /// Makes `lang` current when the table knows it (else the first language, with a warning) and notifies.
  static void SetLanguage(const std::string& lang);
  static const std::vector<std::string>& knownLanguages();

  /// Replaces the table with this CSV text. Returns false (table unchanged) when it has no header.
  static bool LoadCsv(const std::string& csv);
  /// Installs the loader used instead of the "Localization" resource (null: back to the resource).
  static void SetLoader(Loader loader);
  /// Forgets the table; the next lookup loads it again.
  static void Reload();
  static bool loaded();

  /// Whether " Mobile" variants apply (a touch-first game: on by default).
  static void SetTouchScreen(bool on);
  /// The random source for variants: answers an index in [0, n).
  static void SetRandom(std::function<int(int n)> pick);

  static int Subscribe(std::function<void()> onLocalize);
  static void Unsubscribe(int id);
  /// Changes each time the language changes; a component can compare it on enable.
  static int languageVersion();
  /// Notifies every UILocalizable component and subscriber.
  static void Broadcast();

  /// Splits CSV text into rows of cells (RFC 4180: quoted cells may hold commas, quotes and newlines).
  static std::vector<std::vector<std::string>> ParseCsv(const std::string& text);
};

}  // namespace engine::ui
