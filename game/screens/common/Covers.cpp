/*
 * Builds two screen-filling covers: one that darkens the screen and clears again, and a dimmed one
 * with a loading label. `PanelTransition::Create` makes two alpha tweeners; `Init` finds them
 * under `tweenRoot` and hangs the view swap on the one with the smallest delay and the closing on
 * the one with the largest. `Open` plays them and `Close` rewinds them. `tweenRoot` has to be set
 * before `Init` runs, or no tweener is found.
 */
#include <memory>

#include "game/manager/GameManager.h"
#include "game/screens/common/PanelLoading.h"
#include "game/screens/common/PanelTransition.h"
#include "platform/engine/DesignSize.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UITexture.h"
#include "ui/localization/LocalizedText.h"

using namespace engine;

namespace {

// The cover darkens from 0 to 0.25 s, stays dark until 0.25 + 0.1 = 0.35 s and clears by 0.6 s.
constexpr float kCoverSeconds = 0.25f;
constexpr float kDarkHoldSeconds = 0.1f;

// A screen-filling widget of one colour that swallows touches.
ui::UITexture* ScreenFill(GameObject* parent, const std::string& name, Color32 colour) {
  auto* fill = ui::Make::Child(parent, name)->AddComponent<ui::UITexture>();
  // One pixel is enough, as the widget stretches it over the design size.
  fill->mainTexture = std::make_shared<Texture2D>(1, 1);
  fill->mainTexture->Fill(colour);
  fill->mainTexture->Apply();
  fill->SetDimensions(kDesignWidth, kDesignHeight);
  fill->raycastTarget = true;
  return fill;
}

ui::TweenAlpha* AlphaTweener(GameObject* go, float from, float to, float delay) {
  auto* t = go->AddComponent<ui::TweenAlpha>();
  t->from = from;
  t->to = to;
  t->duration = kCoverSeconds;
  t->delay = delay;
  // The cover must finish even while the time scale is 0, since its end is what closes the popup.
  t->ignoreTimeScale = true;
  t->SetEnabled(false);
  return t;
}

}  // namespace

void PanelTransition::Init(Korvi::PopupType type) {
  // Only the panels of the base set-up: the cover's tweeners are its own, not opening tweeners.
  PopupBase::Init(type);
  popupType = Korvi::PopupType::none;
  openingTweeners.clear();
  maxDurationTweener = nullptr;

  tweens.clear();
  if (!tweenRoot) return;
  ui::UITweener* first = nullptr;
  ui::UITweener* last = nullptr;
  for (ui::UITweener* t : tweenRoot->GetComponentsInChildren<ui::UITweener>(true)) {
    tweens.emplace_back(t);
    // Strict comparisons keep the earlier tweener on a tie, so with equal delays `first` and
    // `last` are the same one. With the delays 0 and 0.35 from `Create` they are the darkening and
    // the clearing tweener.
    if (!first || t->delay < first->delay) first = t;
    if (!last || t->delay > last->delay) last = t;
  }
  engine::Ref<PanelTransition> self(this);
  if (first && first == last) {
    // One tweener holds one finish action: it must both swap the views and
    // close, or the view would never change behind the cover.
    first->SetOnFinished([self] {
      if (self) self->OnFinish_StartTween();
      // Checked again because the view swap may have destroyed the panel.
      if (self) self->OnFinish_EndTween();
    });
    return;
  }
  if (first) first->SetOnFinished(engine::ui::WeakCall(this, &PanelTransition::OnFinish_StartTween));
  if (last) last->SetOnFinished(engine::ui::WeakCall(this, &PanelTransition::OnFinish_EndTween));
}

void PanelTransition::Open(Action finishOpening, Action close) {
  PopupBase::Open(std::move(finishOpening), std::move(close));
  for (auto& t : tweens)
    if (t) t->PlayForward();
}

void PanelTransition::Close(bool tween) {
  PopupBase::Close(tween);
  // Rewinds the cover to transparent and the root to opaque, ready for the next opening.
  for (auto& t : tweens)
    if (t) t->ResetToBeginning();
}

// Runs when the darkening tweener ends, at 0.25 s, which leaves `onDeepDark` 0.1 s to swap the
// views before the cover begins to clear.
void PanelTransition::OnFinish_StartTween() {
  if (onDeepDark) onDeepDark();
}

void PanelTransition::OnFinish_EndTween() {
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(Korvi::PopupType::transition);
}

PanelTransition* PanelTransition::Create(Transform* parent) {
  GameObject* go = ui::Make::Child(parent, "PanelTransition");
  go->AddComponent<ui::UIPanel>();
  GameObject* root = ui::Make::Child(go, "TweenRoot");
  root->AddComponent<ui::UIPanel>();
  ui::UITexture* cover = ScreenFill(root, "Cover", Color32(0, 0, 0, 255));
  cover->SetAlpha(0);
  AlphaTweener(cover->gameObject(), 0, 1, 0);                  // darkens the screen
  AlphaTweener(root, 1, 0, kCoverSeconds + kDarkHoldSeconds);  // and lets the new view through
  auto* panel = go->AddComponent<PanelTransition>();
  panel->tweenRoot = root;
  go->SetActive(false);
  return panel;
}

PanelLoading* PanelLoading::Create(Transform* parent) {
  GameObject* go = ui::Make::Child(parent, "PanelLoading");
  go->AddComponent<ui::UIPanel>();
  ScreenFill(go, "Dim", Color32(0, 0, 0, 140));
  Korvi::Localized(ui::Make::Label(go, "lblLoading", "", 40), "Loading");
  auto* panel = go->AddComponent<PanelLoading>();
  go->SetActive(false);
  return panel;
}
