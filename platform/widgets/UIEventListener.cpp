/*
 * Finds or adds an object's listener, and turns on the widget's raycastTarget even when the
 * listener was already there.
 */
#include "platform/widgets/UIEventListener.h"

#include "platform/widgets/UIWidget.h"

namespace engine::ui {

UIEventListener* UIEventListener::Get(GameObject* go) {
  if (!go) return nullptr;
  auto* l = go->GetComponent<UIEventListener>();
  if (!l) l = go->AddComponent<UIEventListener>();
  if (auto* w = go->GetComponent<UIWidget>()) w->raycastTarget = true;
  return l;
}

}  // namespace engine::ui
