#pragma once
// Small popups for the popup tests: a journal of everything that happened,
// in order, shared by the popups, their callbacks and the event bus.

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Subscription.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIPanel.h"
#include "shell/core/GameEventType.h"
#include "shell/core/PopupType.h"
#include "shell/popup/PopupBase.h"

namespace popuptest {

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
    const char* name = type == Korvi::GameEventType::OpenPanel      ? "OpenPanel"
                       : type == Korvi::GameEventType::ClosePanel   ? "ClosePanel"
                       : type == Korvi::GameEventType::CloseEndPanel ? "CloseEndPanel"
                                                                     : nullptr;
    if (!name) return;
    Add(std::string(name) + " " + std::string(Korvi::ToString(static_cast<Korvi::PopupType>(param.Get<int>()))));
  }
  void Subscribe() { subscription = Korvi::EventBus::Subscribe(this, &Journal::OnGameEvent); }
  void Unsubscribe() { subscription.End(); }
  engine::Subscription subscription;
};

/// A popup object with an optional frame tweener of `seconds` on a direct child.
inline engine::GameObject* MakePopupObject(const std::string& name, float seconds) {
  auto* go = engine::GameObject::Create(name);
  go->AddComponent<engine::ui::UIPanel>();
  if (seconds > 0) {
    auto* frame = engine::GameObject::Create("Frame", go->transform());
    auto* t = frame->AddComponent<engine::ui::TweenAlpha>();
    t->from = 0;
    t->to = 1;
    t->duration = seconds;
    t->SetEnabled(false);
  }
  go->SetActive(false);
  return go;
}

}  // namespace popuptest
