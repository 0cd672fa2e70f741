/*
 * Runs the popup in which the player spends a hint. Show opens the panel and Set gives it the
 * action to run, then UpdateState picks a mode by the hint count. The use button and a completed
 * advertisement both end in ProcUseItem, which blocks input and asks GameService to spend the
 * item; success closes the popup and runs onUse, failure goes through OnUseFailed to the error
 * popup. The close, use and shop taps are ignored while GameService is busy.
 */
#include "game/play/PanelHint.h"

#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/shop/PanelShopHint.h"
#include "game/screens/shop/WidgetServerProductBuy.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "online/service/GameService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "shell/data/GameData.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

using Korvi::GameEventType;
using Korvi::PopupType;
namespace Make = engine::ui::Make;

namespace {

constexpr int kFrameWidth = 600;
constexpr int kFrameHeight = 560;
// The primary button of a mode, and its advertisement button below it.
constexpr float kPrimaryY = -80;
// 110 below the primary button; with buttons 96 high that leaves a gap of 14.
constexpr float kAdY = -190;
const engine::Color kInk(120 / 255.0f, 72 / 255.0f, 64 / 255.0f, 1);

// One mode: its message and, below it, its buttons side by side.
engine::GameObject* Mode(engine::Transform* frame, const char* name, const char* messageKey) {
  engine::GameObject* mode = Make::Child(frame, name);
  engine::ui::UILabel* text = Make::At(Korvi::Localized(Make::Label(mode, "lblDesc", "", 34), messageKey), 0, 100);
  text->color = kInk;
  text->overflowMethod = engine::ui::Overflow::ShrinkContent;
  text->SetDimensions(kFrameWidth - 2 * PopupLayout::kMargin, 160);
  return mode;
}

engine::ui::UIButton* ModeButton(engine::GameObject* mode, const char* name, const char* sprite, const char* textKey,
                                 float y) {
  // Made without a handler; Init binds btnUse and btnShop and initialises the advertisement
  // widgets.
  engine::ui::UIButton* button = Make::At(Make::Button(mode, name, sprite, {280, 96}, nullptr), 0, y);
  Korvi::Localized(Make::Label(button, "Label", "", 34), textKey);
  return button;
}

// A rewarded-video buy button: the widget on its own object, over its button.
WidgetServerProductBuy* AdButton(engine::GameObject* mode, const char* name, float y) {
  auto* widget = Make::Child(mode, name)->AddComponent<WidgetServerProductBuyAd>();
  widget->btnBuy = ModeButton(widget->gameObject(), "btnBuy", "Button_Blue", "Hint_Ad", y);
  return widget;
}

}  // namespace

PanelHint* PanelHint::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelHint>(parent, "PanelHint", kFrameWidth, kFrameHeight);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "Hint_Title");
  panel->btnClose =
      Make::At(Make::Button(frame, "btnClose", "Button_Close", nullptr), kFrameWidth / 2 - 30, kFrameHeight / 2 - 30);

  // The three modes share the frame and are not hidden here; UpdateState has to run before just
  // one of them shows.
  engine::GameObject* normal = Mode(frame, "modeNormal", "Hint_Desc_Normal");
  panel->btnUse = ModeButton(normal, "btnUse", "Button_Green", "Hint_Use", kPrimaryY);
  panel->btnAdNormal = AdButton(normal, "btnAdNormal", kAdY);
  engine::GameObject* noHint = Mode(frame, "modeNoHint", "Hint_Desc_NoHint");
  panel->btnShop = ModeButton(noHint, "btnShop", "Button_Orange", "Hint_Shop", kPrimaryY);
  panel->btnAdNoHint = AdButton(noHint, "btnAdNoHint", kAdY);
  engine::GameObject* onlyAd = Mode(frame, "modeOnlyAD", "Hint_Desc_NoHint");
  panel->btnAdOnlyAD = AdButton(onlyAd, "btnAdOnlyAD", kPrimaryY);
  panel->modeNormal = normal;
  panel->modeNoHint = noHint;
  panel->modeOnlyAD = onlyAd;
  return panel;
}

void PanelHint::Init(PopupType type) {
  PopupBase::Init(type);
  gameEvents_ = Korvi::EventBus::Subscribe<GameEventType>(this, &PanelHint::OnGameEvent);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelHint::OnClick_Close);
  if (btnUse) engine::ui::EventDelegate::Bind(btnUse->onClick, this, &PanelHint::OnClick_Use);
  if (btnShop) engine::ui::EventDelegate::Bind(btnShop->onClick, this, &PanelHint::OnClick_Shop);
  // One product serves all three advertisement buttons: its price is of the ad type and its reward
  // is one hint. It carries the same kHintPid that ProcUseItem spends.
  adProduct = DProduct(kHintPid, 1, 0, Money{MoneyType::ad, 0}, {DReward(RewardType::HINT, 1, 0)});
  for (auto* ad : {btnAdNormal.get(), btnAdNoHint.get(), btnAdOnlyAD.get()}) {
    if (ad == nullptr) continue;
    ad->Init(adProduct, "", engine::ui::WeakCall(this, &PanelHint::PB_OnClick),
             engine::ui::WeakCall(this, &PanelHint::PB_OnPurchased),
             engine::ui::WeakCall(this, &PanelHint::PB_OnComplete),
             engine::ui::WeakCall(this, &PanelHint::PB_OnResponse));
  }
}

void PanelHint::Set(Action use) {
  onUse = std::move(use);
  UpdateState();
  // With no hint left the shop is asked for at once, while this panel stays open. When
  // ChangeHintCount later comes with a count above 0, UpdateState turns the panel from modeNoHint
  // to modeNormal.
  if (GameData::instance().GetHint() <= 0) OnClick_Shop();
}

void PanelHint::UpdateState() {
  for (auto* mode : {modeNormal.get(), modeNoHint.get(), modeOnlyAD.get()})
    if (mode) mode->SetActive(false);
  engine::GameObject* shown = GameData::instance().GetHint() <= 0 ? modeNoHint.get() : modeNormal.get();
  if (shown) shown->SetActive(true);
}

void PanelHint::OnGameEvent(GameEventType type) {
  if (type == GameEventType::ChangeHintCount) UpdateState();
}

void PanelHint::OnClick_Close() {
  if (GameService::isBusy()) return;
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
}

void PanelHint::OnClick_Use() {
  // Drops a tap made while a request runs; ProcUseItem has no such test of its own, so a second
  // tap would send a second spend.
  if (GameService::isBusy()) return;
  ProcUseItem(kHintPid);
}

void PanelHint::OnClick_Shop() {
  if (GameService::isBusy()) return;
  VPanelNotEnough::Show(PopupType::vask_ShopHint, false);
}

void PanelHint::ProcUseItem(int pid) {
  GameManager* manager = GameManager::instance();
  // Goes on before the request, so that input is blocked while the spend is under way; after a
  // failure, next in OnUseFailed takes it off.
  if (manager) manager->OpenBlock();
  engine::Ref<PanelHint> self(this);
  GameService::UseItem(
      pid,
      [self](const GameService::Json&) {
        // The answer may come after the panel is gone; then neither the close nor onUse runs.
        if (!self) return;
        if (GameManager* m = GameManager::instance()) m->ClosePopupWithoutTween(self->popupType);
        // Runs only in the success callback, so a failed spend does not start the hint mode.
        if (self->onUse) self->onUse();
      },
      engine::ui::WeakCall(this, &PanelHint::OnUseFailed));
}

void PanelHint::OnUseFailed(ResponseState state) {
  GameManager* manager = GameManager::instance();
  if (manager == nullptr) return;
  // The closures copy the popup type and the response state and look the manager up again, so they
  // do not depend on the panel, which closeHint closes.
  const PopupType hint = popupType;
  auto closeHint = [hint] {
    if (GameManager* m = GameManager::instance()) m->ClosePopupWithoutTween(hint);
  };
  auto next = [state] {
    GameManager* m = GameManager::instance();
    if (m == nullptr) return;
    m->CloseBlock();
    if (state == ResponseState::ACCESS_DENIED) m->ChangeTo(Korvi::SceneType::title);
  };
  if (PanelError::Show(state, next, closeHint)) return;
  // The error popup was refused (already open, or missing): go on at once,
  // so that a failed spend never leaves the input block on.
  closeHint();
  next();
}

void PanelHint::PB_OnComplete(const DProduct&, bool success) {
  // The hint earned by the video is spent at once: a count of 0 goes to 1 and back to 0, and the
  // player gets the hint mode without tapping Use.
  if (success) ProcUseItem(kHintPid);
}

bool PanelHint::PB_CanBuy(const DProduct&) const { return !GameService::isBusy(); }

PanelHint* PanelHint::Show(Action use) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelHint>(PopupType::hint) : nullptr;
  // Without a manager or a panel the action is dropped and null is returned, so the hint button
  // that asked stays in Normal.
  if (panel) panel->Set(std::move(use));
  return panel;
}
