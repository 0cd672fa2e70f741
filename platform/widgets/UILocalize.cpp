#include "platform/widgets/UILocalize.h"

#include "platform/widgets/UIInput.h"
#include "platform/widgets/UILabel.h"

namespace engine::ui {

// Closed screens miss the broadcast; they catch up when they open.
void UILocalize::OnEnable() {
  if (seenVersion_ != Localization::languageVersion()) OnLocalize();
}

void UILocalize::OnLocalize() {
  seenVersion_ = Localization::languageVersion();
  if (key.empty()) return;
  std::string text = Localization::Get(key);
  if (auto* input = GetComponent<UIInput>())
    input->SetDefaultText(text);
  else if (auto* label = GetComponent<UILabel>())
    label->SetText(text);
}

}  // namespace engine::ui
