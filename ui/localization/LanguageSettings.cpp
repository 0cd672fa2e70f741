/*
 * Turns a language code, taken from the player's store or else from the device, into replacement
 * fonts and a table language. Init and SetLanguageCode both lead to Apply, which does the
 * switching and remembers the setting in current. That pointer aims into the settings vector, so
 * code that changes the vector must reset or renew it.
 */
#include "ui/localization/LanguageSettings.h"

#include <algorithm>

#include "framework/core/Singleton.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/render/Font.h"
#include "platform/widgets/Localization.h"

namespace Korvi {

namespace {

void Replace(const std::string& referencePath, const std::string& fontPath) {
  if (fontPath.empty()) return;
  auto reference = engine::Font::Load(referencePath);
  auto font = engine::Font::Load(fontPath);
  // A font that cannot be loaded (already logged) keeps the reference as it was
  // rather than leaving every label without a font.
  if (reference && font) reference->SetReplacement(font);
}

}  // namespace

LanguageSettings& LanguageSettings::instance() { return SingletonSO<LanguageSettings>::instance(); }

// Absent font keys keep their present paths, but the settings list is emptied even when the JSON
// has no array for it.
void LanguageSettings::FromJson(const nlohmann::ordered_json& json) {
  fontHeader = json.value("fontHeader", fontHeader);
  fontNormal = json.value("fontNormal", fontNormal);
  fontNumber = json.value("fontNumber", fontNumber);
  settings.clear();
  if (auto it = json.find("settings"); it != json.end() && it->is_array())
    for (const auto& s : *it) {
      if (!s.is_object()) continue;
      settings.push_back(
          {s.value("language", ""), s.value("fontHeader", ""), s.value("fontNormal", ""), s.value("fontNumber", "")});
    }
  // Clearing the vector left the old pointer dangling; null also makes the next Apply run in full.
  current = nullptr;
}

void LanguageSettings::Init() {
  std::string stored = GetLanguageCode();
  // A stored code goes straight to Apply, because SetLanguageCode would return at once on finding
  // it equal to the stored one.
  if (stored.empty())
    SetLanguageCode(EngineUtil::GetLanguageCode(false));
  else
    Apply(stored);
}

std::string LanguageSettings::GetLanguageCode() const {
  // Read without storing a default: an absent code must stay absent.
  return EncryptedPlayerPrefs::HasKey(PF_KEY_LANGUAGE) ? EncryptedPlayerPrefs::GetString(PF_KEY_LANGUAGE, "")
                                                       : std::string();
}

void LanguageSettings::SetLanguageCode(const std::string& code) {
  if (code == GetLanguageCode()) return;
  EncryptedPlayerPrefs::SetString(PF_KEY_LANGUAGE, code);
  Apply(code);
}

void LanguageSettings::Apply(const std::string& code) {
  const LanguageSetting* setting = (*this)[code];
  // The fallback changes what is shown, not what is stored: an unmatched code stays in the
  // player's store.
  if (!setting && !settings.empty()) setting = &settings.front();
  // Compares addresses, so two unmatched codes in a row both land on the first setting and the
  // second does no work.
  if (!setting || setting == current) return;
  current = setting;
  Replace(fontHeader, setting->fontHeader);
  Replace(fontNormal, setting->fontNormal);
  Replace(fontNumber, setting->fontNumber);
  const auto& known = engine::ui::Localization::knownLanguages();
  // The table has its own list of languages, which may lack this one; if that list is empty, the
  // table's language is left alone.
  if (std::find(known.begin(), known.end(), setting->language) != known.end())
    engine::ui::Localization::SetLanguage(setting->language);
  else if (!known.empty())
    engine::ui::Localization::SetLanguage(known.front());
}

const LanguageSetting* LanguageSettings::operator[](const std::string& code) const {
  for (const auto& s : settings)
    if (s.language == code) return &s;
  return nullptr;
}

std::vector<std::string> LanguageSettings::GetLanguageCodes() const {
  std::vector<std::string> codes;
  codes.reserve(settings.size());
  for (const auto& s : settings) codes.push_back(s.language);
  return codes;
}

}  // namespace Korvi
