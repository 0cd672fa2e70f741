#include "game/ads/PanelAdLoading.h"

#include "platform/widgets/Tweeners.h"
#include "shell/popup/PopupLayout.h"

namespace {
constexpr int kMarkSize = 96;
constexpr float kTurnSeconds = 1.0f;
}  // namespace

PanelAdLoading* PanelAdLoading::Create(engine::Transform* parent) {
  // Not animated: it must be up at once and gone at once when the ad opens.
  auto* panel = PopupLayout::Create<PanelAdLoading>(parent, "adLoading", 200, 200, false);
  auto* mark =
      engine::ui::Make::Sprite(PopupLayout::Frame(panel->gameObject()), "Mark", "Loading_Mark", {kMarkSize, kMarkSize});
  auto* turn = mark->gameObject()->AddComponent<engine::ui::TweenRotation>();
  turn->from = {0, 0, 0};
  turn->to = {0, 0, -360};
  turn->duration = kTurnSeconds;
  turn->style = engine::ui::UITweener::Style::Loop;
  turn->ignoreTimeScale = true;
  return panel;
}
