/*
 * Confirms a replay, pays for it through the backend and reports the outcome. A restart tap first
 * checks locally that a life can be afforded, then sends the retry under an input block; success
 * closes the popup, dispatches the events and calls onRetry. The move-item path ends in the same
 * callback with true in place of false. Backend answers reach the popup through a weak reference,
 * and failures are handed to BackendFlow.
 */
#include "game/screens/pause/PanelRetryConfirm.h"

#include <string>
#include <tuple>
#include <utility>

#include "foundation/data/Value.h"
#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "online/service/GameService.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/core/GameEventType.h"
#include "shell/data/GameData.h"
#include "shell/popup/PopupLayout.h"
#include "shell/run/GlobalData.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;
using Korvi::GameEventType;
using Korvi::PopupType;

void PanelRetryConfirm::Init(PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelRetryConfirm::OnClick_Close);
  // Both restart buttons share one handler, since the layouts differ only in their message.
  if (btnRestartNormal)
    engine::ui::EventDelegate::Bind(btnRestartNormal->onClick, this, &PanelRetryConfirm::OnClick_Restart);
  if (btnRestartDaily)
    engine::ui::EventDelegate::Bind(btnRestartDaily->onClick, this, &PanelRetryConfirm::OnClick_Restart);
}

void PanelRetryConfirm::OnCloseEnd() {
  PopupBase::OnCloseEnd();
  // Dropping the callback releases whatever it captured and keeps a finished opening's action from
  // being called later.
  onRetry = nullptr;
}

void PanelRetryConfirm::Set(std::function<void(bool)> retry) {
  onRetry = std::move(retry);
  // Every opening through Show passes here, so the layout is chosen anew each time.
  UpdateState();
}

void PanelRetryConfirm::UpdateState() {
  if (modeNormal) modeNormal->SetActive(true);
  if (modeDaily) modeDaily->SetActive(false);
}

void PanelRetryConfirm::OnClick_Close() {
  // While a backend call is in flight the tap is ignored, which keeps the popup there for the
  // answer.
  if (GameService::isBusy()) return;
  CloseSelf();
}

void PanelRetryConfirm::OnClick_Restart() {
  if (GameService::isBusy()) return;
  if (GameData::instance().CanBuy(Money::DEFAULT_PRICE_LIFE_1)) {
    // Level and puzzle are read once, at the tap, and passed along, so a repeat after an error
    // asks for the same stage even if the globals have changed meanwhile.
    ProcGameRetry(GlobalData::CurLevelID, GlobalData::CurPuzzleID);
    return;
  }
  VPanelNotEnough::Show(PopupType::vask_ShopLife, true);  // closes itself after a purchase
}

// Raises the input block, then asks the backend for the retry. If the popup has gone by the time
// of a success, only the block is lifted: no event is dispatched and no callback runs.
void PanelRetryConfirm::ProcGameRetry(int level, int stage) {
  if (GameManager* manager = GameManager::instance()) manager->OpenBlock();
  engine::Ref<PanelRetryConfirm> self(this);
  GameService::GameRetry(
      level, stage,
      [self](const GameService::Json&) {
        if (GameManager* manager = GameManager::instance()) manager->CloseBlock();
        PanelRetryConfirm* retry = self.get();
        if (!retry) return;
        // Kept before the close: the end of the close clears the field.
        std::function<void(bool)> kept = retry->onRetry;
        retry->CloseSelf();
        Korvi::EventBus::Dispatch(GameEventType::ClickIngameButton, Korvi::Value(std::string("Retry")));
        // TryRetry goes out before the callback, so the listeners have been told of the restart
        // before the pause popup asks for its interstitial.
        Korvi::EventBus::Dispatch(GameEventType::TryRetry);
        if (kept) kept(false);
      },
      [self, level, stage](ResponseState state) {
        auto repeat = engine::ui::WeakCall(self, &PanelRetryConfirm::ProcGameRetry, level, stage);
        BackendFlow::ActionFailed(state, BackendFlow::Routing::full, repeat);
      });
}

// Uses up one item and reports it as a retry by move item. Unlike ProcGameRetry, it leaves the
// block up when the popup closes and lifts it itself only when nothing does.
void PanelRetryConfirm::ProcUseItem(int pid) {
  if (GameManager* manager = GameManager::instance()) manager->OpenBlock();
  engine::Ref<PanelRetryConfirm> self(this);
  GameService::UseItem(
      pid,
      [self](const GameService::Json&) {
        PanelRetryConfirm* retry = self.get();
        // Called before the close, while the field is still set, so no copy is needed here. A
        // confirmation opened without a callback skips this.
        if (retry && retry->onRetry) retry->onRetry(true);
        // The item call itself still counts as in flight while its answer is
        // handled: only another call keeps the confirmation open.
        if (retry && GameService::callsInFlight() <= 1)
          retry->CloseSelf();
        else if (GameManager* manager = GameManager::instance())
          manager->CloseBlock();  // nothing closes: lift the block here
        // Dispatched even when the popup has gone, because the item has been used either way.
        Korvi::EventBus::Dispatch(GameEventType::TryMoveReward);
      },
      [self](ResponseState state) {
        // No repeat is handed over, unlike for a retry; BackendFlow gets the closing of this popup
        // as its follow-up.
        auto closeRetry = engine::ui::WeakCall(self, &PanelRetryConfirm::CloseSelf);
        BackendFlow::ActionFailed(state, BackendFlow::Routing::start, nullptr, closeRetry);
      });
}

// Refuses a purchase while any backend call is in flight, whatever the product.
bool PanelRetryConfirm::PB_CanBuy(const DProduct&) { return !GameService::isBusy(); }

void PanelRetryConfirm::PB_OnComplete(const DProduct&, bool success) {
  // The item used is the fixed move item and is not taken from the product; an unsuccessful
  // purchase changes nothing here.
  if (success) ProcUseItem(kMoveItemPid);
}

void PanelRetryConfirm::CloseSelf() { PopupClose::Close(popupType); }

PanelRetryConfirm* PanelRetryConfirm::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelRetryConfirm>(parent, "retryConfirm", 600, 520);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@retry.title");
  panel->btnClose = ui::Make::At(ui::Make::Button(frame, "btnClose", "Button_Close", {}), 260, 220);

  // Both layouts ask the same question; each has its own restart button.
  auto layout = [&](const std::string& name, const std::string& messageKey, const std::string& buttonName) {
    engine::GameObject* mode = ui::Make::Child(frame, name);
    ui::Make::At(ui::Make::Sprite(mode, "icoLife", "SkillHeart", {90, 90}), 0, 90);
    Korvi::Localized(ScreenText::Body(mode, "lblMsg", "", 32, 480, 90, 0, -10), messageKey);
    ui::UIButton* restart = ScreenText::KeyedButtonRow(frame, {{buttonName, "@retry.restart", {}}})[0];
    // The button row is built on the frame, then its button is moved under the layout's object, so
    // that switching the layout off hides the button too.
    restart->transform()->SetParent(mode->transform());
    return std::make_pair(mode, restart);
  };
  // The pair's order, layout object and then button, must match the fields tied here.
  std::tie(panel->modeNormal, panel->btnRestartNormal) = layout("modeNormal", "@retry.message", "btnRestartNormal");
  std::tie(panel->modeDaily, panel->btnRestartDaily) = layout("modeDaily", "@retry.message.daily", "btnRestartDaily");
  panel->modeDaily->SetActive(false);
  return panel;
}

// Set runs after Open, so onRetry is not yet there during Init. The result is null without a
// manager, and the callback is then dropped.
PanelRetryConfirm* PanelRetryConfirm::Show(std::function<void(bool)> retry) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelRetryConfirm>(PopupType::retryConfirm) : nullptr;
  if (panel) panel->Set(std::move(retry));
  return panel;
}
