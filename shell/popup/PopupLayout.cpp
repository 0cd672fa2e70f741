#include "shell/popup/PopupLayout.h"

#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"

using engine::GameObject;
using engine::Transform;
namespace ui = engine::ui;

namespace PopupLayout {
namespace {

GameObject* Child(Transform* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  if (parent) go->SetLayer(parent->gameObject()->layer());
  return go;
}

ui::UIWidget* TouchSwallower(GameObject* go) {
  auto* w = go->AddComponent<ui::UIWidget>();
  w->SetDimensions(kScreenWidth * 2, kScreenHeight * 2);
  w->raycastTarget = true;
  return w;
}

}  // namespace

GameObject* CreatePopupObject(Transform* parent, const std::string& name, int frameWidth, int frameHeight,
                              bool animated) {
  GameObject* popup = Child(parent, name);
  popup->AddComponent<ui::UIPanel>();
  TouchSwallower(Child(popup->transform(), "Backdrop"));

  GameObject* frame = Child(popup->transform(), "Frame");
  auto* body = frame->AddComponent<ui::UIWidget>();
  body->SetDimensions(frameWidth, frameHeight);
  body->raycastTarget = true;
  if (animated) {
    auto* scale = frame->AddComponent<ui::TweenScale>();
    scale->from = engine::Vector3(0.8f, 0.8f, 1);
    scale->to = engine::Vector3(1, 1, 1);
    scale->duration = kOpenSeconds;
    scale->method = ui::UITweener::Method::EaseOut;
    scale->SetEnabled(false);
    auto* alpha = frame->AddComponent<ui::TweenAlpha>();
    alpha->from = 0;
    alpha->to = 1;
    alpha->duration = kOpenSeconds;
    alpha->SetEnabled(false);
  }
  popup->SetActive(false);
  return popup;
}

Transform* Frame(GameObject* popup) { return popup ? popup->transform()->Find("Frame") : nullptr; }

GameObject* CreateBlock(Transform* parent) {
  GameObject* block = Child(parent, "Block");
  auto* panel = block->AddComponent<ui::UIPanel>();
  panel->SetDepth(5000);
  TouchSwallower(block);
  block->SetActive(false);
  return block;
}

}  // namespace PopupLayout
