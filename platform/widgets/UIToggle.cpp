/*
 * Keeps the enabled toggles in one shared list, through which a group finds its members; a
 * disabled toggle drops out and no longer counts. Clicks and callers go through Set, which applies
 * the group rules, then Apply, which stores the value, updates the active widget and runs the
 * change list.
 */
#include "platform/widgets/UIToggle.h"

#include <algorithm>

namespace engine::ui {

UIToggle* UIToggle::current = nullptr;

namespace {
std::vector<UIToggle*>& Toggles() {
  static std::vector<UIToggle*> list;
  return list;
}
}  // namespace

UIToggle* UIToggle::GetActiveToggle(int group) {
  for (UIToggle* t : Toggles())
    if (t->group == group && t->value()) return t;
  return nullptr;
}

// OnEnable and Set call this too, so the flag keeps a later call from putting startsActive over a
// value already set.
void UIToggle::Awake() {
  if (initialised_) return;
  initialised_ = true;
  value_ = startsActive;
  if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
  if (UIWidget* s = activeSprite.get()) s->SetAlpha(value_ ? 1.0f : 0.0f);
}

void UIToggle::OnEnable() {
  Awake();
  if (std::find(Toggles().begin(), Toggles().end(), this) == Toggles().end()) Toggles().push_back(this);
}

void UIToggle::OnDisable() {
  auto& l = Toggles();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void UIToggle::OnClick() {
  if (!enabled()) return;
  Set(!value_);
}

void UIToggle::Set(bool state, bool notify) {
  Awake();
  if (!state && group != 0 && value_ && !optionCanBeNone) {
    // The last option of a group stays on unless another one is.
    bool another = false;
    for (UIToggle* t : Toggles()) another |= t != this && t->group == group && t->value_;
    if (!another) return;
  }
  if (state == value_) return;
  // Walks a copy, since change callbacks may enable or disable toggles and so alter the list. The
  // others go off before this one goes on.
  if (state && group != 0)
    for (UIToggle* t : std::vector<UIToggle*>(Toggles()))
      if (t != this && t->group == group && t->value_) t->Apply(false, notify);
  Apply(state, notify);
}

void UIToggle::Apply(bool state, bool notify) {
  value_ = state;
  if (UIWidget* s = activeSprite.get()) s->SetAlpha(state ? 1.0f : 0.0f);
  if (notify) {
    // Restored afterwards, so a callback that sets another toggle still finds its own in
    // `current`.
    UIToggle* previous = current;
    current = this;
    EventDelegate::Execute(onChange);
    current = previous;
  }
}

}  // namespace engine::ui
