/*
 * Keeps a label's text in step with the language by storing a function that builds the text and
 * running it again after a change. Localized reuses the LocalizedText on the label's object or
 * adds one, stores the function there and runs it at once. The key form wraps TableText in such a
 * function, so the key is looked up afresh each time.
 */
#include "ui/localization/LocalizedText.h"

#include "platform/engine/GameObject.h"
#include "ui/localization/Localization2.h"

namespace Korvi {

void LocalizedText::OnEnable() {
  if (seenVersion_ != engine::ui::Localization::languageVersion()) OnLocalize();
}

void LocalizedText::OnLocalize() {
  // Recorded before the compose check, so an object without a function also counts as up to date.
  seenVersion_ = engine::ui::Localization::languageVersion();
  if (!compose) return;
  if (auto* label = GetComponent<engine::ui::UILabel>()) label->SetText(compose());
}

std::string TableText(const std::string& key) {
  if (key.empty()) return key;
  if (key.front() == '@' || key.find('|') != std::string::npos) return Localization2::Get(key);
  return engine::ui::Localization::Get(key);
}

engine::ui::UILabel* Localized(engine::ui::UILabel* label, std::function<std::string()> compose) {
  if (!label) return label;
  auto* text = label->gameObject()->GetComponent<LocalizedText>();
  // One component per label: a second call replaces the earlier function instead of adding a rival
  // one.
  if (!text) text = label->gameObject()->AddComponent<LocalizedText>();
  text->compose = std::move(compose);
  text->OnLocalize();
  return label;
}

engine::ui::UILabel* Localized(engine::ui::UILabel* label, const std::string& key) {
  if (!label) return label;
  if (key.empty()) {
    // The screen shows a text of its own now: a change of language must not bring the old one back.
    if (auto* text = label->gameObject()->GetComponent<LocalizedText>()) text->compose = nullptr;
    return label;
  }
  return Localized(label, [key] { return TableText(key); });
}

}  // namespace Korvi
