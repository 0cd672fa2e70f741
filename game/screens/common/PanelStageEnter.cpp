/*
 * Builds the two stage banners and the solving cover. A banner's Open runs the base opening, then
 * plays its TweenAct, whose end closes the popup by type. Banner creates the ribbon with its
 * tweeners switched off, so that TweenAct::Play decides when they start. The cover only turns its
 * mark and does not close itself here.
 */
#include "game/screens/common/PanelRewardStageEnter.h"
#include "game/screens/common/PanelSolve.h"
#include "game/screens/common/PanelTutorialStageEnter.h"

#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "platform/widgets/Tweeners.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;

namespace {

// A banner lasts 0.35 + 1.2 + 0.3 = 1.85 seconds in all.
constexpr float kSlideSeconds = 0.35f;
constexpr float kHoldSeconds = 1.2f;
constexpr float kFadeSeconds = 0.3f;

// The callback captures the type by value and not the banner, so it holds no reference to a popup
// that may be gone. A banner without an act closes at once, still inside Open, since no act will
// end to close it.
void PlayThenClose(PopupBase& banner, TweenAct* act) {
  const Korvi::PopupType type = banner.popupType;
  if (act)
    act->Play([type] { PopupClose::Close(type); });
  else
    PopupClose::Close(type);
}

// A ribbon across the screen whose act slides it in, holds it, and fades it
// out. The act lies two levels down, so its tweeners are not the popup's
// opening ones.
TweenAct* Banner(PopupBase* panel, const char* key, const char* sprite) {
  PopupLayout::Frame(panel->gameObject())->gameObject()->SetActive(false);  // only the ribbon shows
  engine::GameObject* act = ui::Make::Child(ui::Make::Child(panel->gameObject(), "Banner"), "Act");
  auto* ribbon = ui::Make::Sprite(act, "Ribbon", sprite, {680, 150});
  Korvi::Localized(ui::Make::Label(ribbon->gameObject(), "lblTitle", "", 52), key)->SetDimensions(600, 100);
  auto* slide = act->AddComponent<ui::TweenPosition>();
  slide->from = {720, 0, 0};
  slide->to = {0, 0, 0};
  slide->duration = kSlideSeconds;
  // Left disabled so that it does not run before TweenAct::Play restarts it.
  slide->SetEnabled(false);
  auto* fade = ribbon->gameObject()->AddComponent<ui::TweenAlpha>();
  fade->from = 1;
  fade->to = 0;
  // The delay counts from the start of the act, so the fade runs from 1.55 to 1.85 seconds. That
  // makes it the tweener that ends last, ahead of the slide at 0.35, and so the one whose end
  // closes the banner.
  fade->delay = kSlideSeconds + kHoldSeconds;
  fade->duration = kFadeSeconds;
  fade->SetEnabled(false);
  // Added after both tweeners, so that they exist when its Awake collects them.
  return act->AddComponent<TweenAct>();
}

}  // namespace

void PanelTutorialStageEnter::Open(Action finishOpening, Action close) {
  // The base has to take both callbacks before the act starts, because without an act the popup is
  // closed within this same call.
  PopupBase::Open(std::move(finishOpening), std::move(close));
  PlayThenClose(*this, tweenAct.get());
}

PanelTutorialStageEnter* PanelTutorialStageEnter::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelTutorialStageEnter>(parent, "tutorialStageEnter", 680, 150, false);
  panel->tweenAct = Banner(panel, "@stageenter.tutorial", "Button_Green");
  return panel;
}

void PanelRewardStageEnter::Open(Action finishOpening, Action close) {
  PopupBase::Open(std::move(finishOpening), std::move(close));
  PlayThenClose(*this, hintStageEnterAct.get());
}

PanelRewardStageEnter* PanelRewardStageEnter::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelRewardStageEnter>(parent, "rewardStageEnter", 680, 150, false);
  panel->hintStageEnterAct = Banner(panel, "@stageenter.reward", "Button_Orange");
  return panel;
}

PanelSolve* PanelSolve::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelSolve>(parent, "solve", 420, 240, false);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  auto* mark = ui::Make::At(ui::Make::Sprite(frame, "Mark", "Loading_Mark", {80, 80}), 0, 30);
  auto* turn = mark->gameObject()->AddComponent<ui::TweenRotation>();
  turn->from = {0, 0, 0};
  // 0 and -360 degrees are the same pose, so the loop repeats without a visible jump.
  turn->to = {0, 0, -360};
  turn->duration = 1.0f;
  turn->style = ui::UITweener::Style::Loop;
  // Keeps the mark turning while game time is slowed or paused.
  turn->ignoreTimeScale = true;
  Korvi::Localized(ScreenText::Body(frame, "lblMsg", "", 30, 360, 50, 0, -60), "@solve.message");
  return panel;
}
