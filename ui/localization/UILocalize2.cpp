/*
 * Resolves a table key, with an optional argument, and writes the result to the widget on the same
 * object. OnLocalize and SetText each build the lookup string and hand the result to SetValue,
 * which picks the widget and remembers the applied text in curValue.
 */
#include "ui/localization/UILocalize2.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIInput.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "ui/localization/Localization2.h"

namespace Korvi {

namespace {

// The first component of type T on this object or one of its parents that satisfies `pick`.
template <class T, class Pick>
T* FindInParents(engine::Transform* from, Pick pick) {
  // Starts at the object itself, so a match there wins over one higher up.
  for (engine::Transform* t = from; t; t = t->parent())
    for (T* c : t->gameObject()->GetComponents<T>())
      if (pick(c)) return c;
  return nullptr;
}

}  // namespace

void UILocalize2::OnEnable() {
  if (seenVersion_ != engine::ui::Localization::languageVersion()) OnLocalize();
}

void UILocalize2::OnLocalize() {
  seenVersion_ = engine::ui::Localization::languageVersion();
  // A key left empty would be looked up as "@" and show that: the widget keeps its own text instead.
  if (key.empty()) return;
  // The prefix is written back into key, so text() returns it too. "Shop" becomes "@Shop", and
  // with keyValue "5" the lookup string is "@Shop|5".
  if (key.front() != '@') key = "@" + key;
  std::string resolved = Localization2::Get(keyValue.empty() ? key : key + "|" + keyValue);
  if (resolved != curValue) SetValue(resolved);
}

void UILocalize2::SetText(const std::string& v) {
  if (key.empty()) return;
  std::string resolved = Localization2::Get(key + "|" + v);
  // Kept so that the next language change resolves the key with the same argument.
  keyValue = v;
  SetValue(resolved);
}

void UILocalize2::SetValue(const std::string& t) {
  if (t.empty()) return;
  if (auto* label = GetComponent<engine::ui::UILabel>()) {
    // The field must own this very label; other input fields among the parents are passed over.
    auto* input = FindInParents<engine::ui::UIInput>(transform(),
                                                     [&](engine::ui::UIInput* in) { return in->label.get() == label; });
    if (input)
      input->SetDefaultText(t);
    else
      label->SetText(t);
  } else if (auto* sprite = GetComponent<engine::ui::UISprite>()) {
    engine::GameObject* self = gameObject();
    if (auto* button = FindInParents<engine::ui::UIButton>(
            transform(), [&](engine::ui::UIButton* b) { return b->tweenTarget.get() == self; }))
      button->normalSprite = t;
    sprite->SetSpriteName(t);
    sprite->MakePixelPerfect();
  } else {
    // Nothing was applied, so curValue keeps its old text.
    return;
  }
  curValue = t;
}

}  // namespace Korvi
