/*
 * Runs the pause popup and builds its widgets. Create fills the widget fields, Init binds handlers
 * to those that are set, and Open loads the stored settings into the switches; Show adds the
 * opener's callbacks once the popup is open. A switch press goes straight to UserStorage, while
 * exit and replay wait for answers from the backend, the retry confirmation or an ad. Those
 * answers hold the popup through a weak reference, since it may be gone when they arrive.
 */
#include "game/screens/pause/PanelPauseBase.h"
#include "game/screens/pause/PanelPause.h"

#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/pause/PanelRetryConfirm.h"
#include "online/service/GameService.h"
#include "platform/widgets/EventDelegate.h"
#include "services/ads/AdsManager.h"
#include "shell/core/GameEventType.h"
#include "shell/popup/PopupLayout.h"
#include "shell/storage/UserStorage.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;
using Korvi::PopupType;

void PanelPauseBase::Set(Action exit, std::function<void(PopupType)> replay) {
  onClickExit = std::move(exit);
  onClickReplay = std::move(replay);
}

void PanelPauseBase::Init(PopupType type) {
  PopupBase::Init(type);
  // The switch's single callback is assigned, so running Init again replaces the handler and does
  // not add another. Missing switches are skipped.
  auto bind = [this](CustomToggle* toggle, void (PanelPauseBase::*handler)(bool)) {
    if (toggle) toggle->onClick = engine::ui::WeakCall(this, handler);
  };
  bind(toggleBgm.get(), &PanelPauseBase::OnClick_Bgm);
  bind(toggleSfx.get(), &PanelPauseBase::OnClick_Sfx);
  bind(toggleTaptic.get(), &PanelPauseBase::OnClick_Taptic);
  if (btnExit) engine::ui::EventDelegate::Bind(btnExit->onClick, this, &PanelPauseBase::OnClick_Exit);
  if (btnReplay) engine::ui::EventDelegate::Bind(btnReplay->onClick, this, &PanelPauseBase::OnClick_Replay);
  if (btnResume) engine::ui::EventDelegate::Bind(btnResume->onClick, this, &PanelPauseBase::OnClick_Resume);
  if (btnResume2) engine::ui::EventDelegate::Bind(btnResume2->onClick, this, &PanelPauseBase::OnClick_Resume);
}

void PanelPauseBase::Open(Action finishOpening, Action close) {
  PopupBase::Open(std::move(finishOpening), std::move(close));
  if (toggleBgm) toggleBgm->SetOn(UserStorage::Bgm());
  if (toggleSfx) toggleSfx->SetOn(UserStorage::SFX());
  if (toggleTaptic) toggleTaptic->SetOn(UserStorage::Taptic());
  // Sent last, so that listeners find the popup opened and its switches already set.
  Korvi::EventBus::Dispatch(Korvi::GameEventType::OpenPause);
}

void PanelPauseBase::OnClick_Bgm(bool on) { UserStorage::SetBgm(on); }
void PanelPauseBase::OnClick_Sfx(bool on) { UserStorage::SetSFX(on); }
void PanelPauseBase::OnClick_Taptic(bool on) { UserStorage::SetTaptic(on); }
void PanelPauseBase::OnClick_Exit() { ProcGameExit(); }
void PanelPauseBase::OnClick_Resume() { CloseSelf(); }

// The popup stays open beneath the confirmation until the answer comes. A used move item closes it
// at once; a plain retry passes through an interstitial first, with nothing left to run afterwards
// because the confirmation has already dispatched the restart.
void PanelPauseBase::OnClick_Replay() {
  engine::Ref<PanelPauseBase> self(this);
  PanelRetryConfirm::Show([self](bool withMoveItem) {
    PanelPauseBase* pause = self.get();
    if (!pause) return;
    if (withMoveItem)
      pause->CloseSelf();
    else
      pause->CloseAfterInterstitial(nullptr);
  });
}

// The input block goes up before the call, so that no second tap can land while the exit is in
// flight. After a failure the whole method is what gets repeated, including raising the block
// again.
void PanelPauseBase::ProcGameExit() {
  GameManager* manager = GameManager::instance();
  if (manager) manager->OpenBlock();
  engine::Ref<PanelPauseBase> self(this);
  GameService::GameExit(
      [self](const GameService::Json&) {
        // The manager is looked up again when the answer comes, and the block is lifted before the
        // popup is tested, so it does not stay up if the popup has gone.
        if (GameManager* m = GameManager::instance()) m->CloseBlock();
        if (PanelPauseBase* pause = self.get())
          pause->CloseAfterInterstitial([self] {
            // This runs after CloseSelf and reads onClickExit from the popup itself, so the exit
            // action depends on the object and its field outliving that call.
            if (PanelPauseBase* p = self.get())
              if (p->onClickExit) p->onClickExit();
          });
      },
      [self](ResponseState state) {
        auto repeat = engine::ui::WeakCall(self, &PanelPauseBase::ProcGameExit);
        BackendFlow::ActionFailed(state, BackendFlow::Routing::full, repeat);
      });
}

void PanelPauseBase::CloseSelf() { PopupClose::Close(popupType); }

// The ad's result is ignored: the popup closes whether or not an ad was shown. The action is moved
// into the answer and runs even if the popup no longer exists, so an action that needs the popup
// must check for it, as the exit does.
void PanelPauseBase::CloseAfterInterstitial(Action then) {
  engine::Ref<PanelPauseBase> self(this);
  AdsManager::instance()->ShowInterstitial([self, then = std::move(then)](bool) {
    if (PanelPauseBase* pause = self.get()) pause->CloseSelf();
    if (then) then();
  });
}

namespace {

// Vertical distance between switch rows: starting at 170, the three rows stand at 170, 60 and -50.
constexpr int kRowHeight = 110;

// One switch row: its caption on the left, the switch on the right, whose
// "On" and "Off" images stand over its button.
CustomToggle* ToggleRow(engine::Transform* frame, const std::string& name, const std::string& captionKey, float y) {
  engine::GameObject* row = ui::Make::Child(frame, name, {0, y, 0});
  Korvi::Localized(ScreenText::Body(row, "lblCaption", "", 34, 260, 60, -110, 0), captionKey);
  ui::UIButton* button = ui::Make::At(ui::Make::Button(row, "btnToggle", "Button_Grey", {170, 80}, {}), 140, 0);
  auto* toggle = button->gameObject()->AddComponent<CustomToggle>();
  ui::UISprite* on = ui::Make::Sprite(button->gameObject(), "imgOn", "Button_Green", {170, 80});
  Korvi::Localized(ui::Make::Label(on->gameObject(), "lblOn", "", 30), "@pause.on");
  ui::UISprite* off = ui::Make::Sprite(button->gameObject(), "imgOff", "Button_Grey", {170, 80});
  Korvi::Localized(ui::Make::Label(off->gameObject(), "lblOff", "", 30), "@pause.off");
  // The toggle gets both images so that it can show one state at a time; each image carries its
  // own caption as a child, which appears and disappears with it.
  toggle->imgOn = on->gameObject();
  toggle->imgOff = off->gameObject();
  engine::Ref<CustomToggle> weak(toggle);
  // The click goes to the toggle and not to the popup; the popup's handler is put on the toggle's
  // own onClick by Init.
  ui::EventDelegate::Set(button->onClick, [weak] {
    if (CustomToggle* t = weak.get()) t->OnClick();
  });
  return toggle;
}

}  // namespace

// The fields filled here are the ones Init binds, and Init skips empty ones without notice, so a
// new button must be assigned here before Init runs.
PanelPause* PanelPause::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelPause>(parent, "pause", 600, 760);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@pause.title");
  panel->toggleBgm = ToggleRow(frame, "toggleBgm", "@pause.music", 170);
  panel->toggleSfx = ToggleRow(frame, "toggleSfx", "@pause.sound", 170 - kRowHeight);
  panel->toggleTaptic = ToggleRow(frame, "toggleTaptic", "@pause.vibration", 170 - 2 * kRowHeight);
  panel->btnResume2 = ui::Make::At(ui::Make::Button(frame, "btnResume2", "Button_Close", {}), 260, 340);
  auto buttons = ScreenText::KeyedButtonRow(frame, {{"btnExit", "@pause.exit", {}, "Button_Grey"},
                                                    {"btnReplay", "@pause.replay", {}, "Button_Orange"},
                                                    {"btnResume", "@pause.resume", {}}});
  // The indexes follow the order of the row's entries above; reordering the entries means changing
  // these too.
  panel->btnExit = buttons[0];
  panel->btnReplay = buttons[1];
  panel->btnResume = buttons[2];
  return panel;
}

// The callbacks are stored only after Open returns, so neither Init nor Open can use them. Without
// a manager, or when nothing opens, they are dropped and the result is null.
PanelPauseBase* PanelPauseBase::Show(Action exit, std::function<void(Korvi::PopupType)> replay) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelPauseBase>(PopupType::pause) : nullptr;
  if (panel) panel->Set(std::move(exit), std::move(replay));
  return panel;
}
