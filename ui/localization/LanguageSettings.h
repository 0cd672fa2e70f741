#pragma once
// LanguageSettings: the languages a player may choose and the fonts each
// needs. Every label draws with one of three reference fonts; applying a
// language re-points them, so all labels re-font at once, and makes the
// language the table's current one, so every keyed label re-texts.
//
// A framework alternative to the game's own path (UserStorage::SetLanguage,
// then G::SetupFonts); it serves where a scene or settings asset uses it.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Font;
}

namespace Korvi {

struct LanguageSetting {
  /// The language code, as the table's column is named.
  std::string language;
  /// Resource paths of the fonts that replace the matching reference font.
  std::string fontHeader, fontNormal, fontNumber;
};

class LanguageSettings {
 public:
  static constexpr const char* PF_KEY_LANGUAGE = "_LANGUAGE";

  /// Resource paths of the three reference fonts.
  std::string fontHeader = "Fonts/FontRef_Header";
  std::string fontNormal = "Fonts/FontRef_Normal";
  std::string fontNumber = "Fonts/FontRef_Number";
  /// The first is the fallback.
  std::vector<LanguageSetting> settings;
  /// The setting applied last; none at start.
  const LanguageSetting* current = nullptr;

  static LanguageSettings& instance();
  void FromJson(const nlohmann::ordered_json& json);

  /// Applies the stored code; with none stored, stores (and applies) the device's.
  void Init();
  /// The code stored under "_LANGUAGE", empty when absent.
  std::string GetLanguageCode() const;
  /// Stores and applies the code; the stored code again does nothing.
  void SetLanguageCode(const std::string& code);
  /// The code's setting (else the first) becomes current: its fonts replace the reference fonts and
  /// its language (when the table knows it, else the table's first) becomes the table's language.
  void Apply(const std::string& code);

  /// The first setting of that code, or null.
  const LanguageSetting* operator[](const std::string& code) const;
  std::vector<std::string> GetLanguageCodes() const;
};

}  // namespace Korvi
