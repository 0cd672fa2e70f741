/*
 * Asks whether to leave the game and, on yes, runs up to two backend calls in a row. With a result
 * given, `ProcFinishGame` sends it and its success starts `ProcExitGame`; without one the exit
 * call runs directly. A successful exit, or a no, ends in `CloseAndConfirm`, while a failure goes
 * to `BackendFlow::ActionFailed`, which can repeat the call that failed.
 */
#include "game/screens/common/PanelConfirmExitGame.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "online/service/GameService.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;
using Korvi::PopupType;

void PanelConfirmExitGame::Init(PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelConfirmExitGame::OnClick_Close);
  if (btnYes) engine::ui::EventDelegate::Bind(btnYes->onClick, this, &PanelConfirmExitGame::OnClick_Yes);
}

bool PanelConfirmExitGame::CanClose() { return !GameService::isBusy(); }

void PanelConfirmExitGame::Set(std::optional<DReqGameResult> result, std::function<void(bool)> confirm) {
  gameResult = std::move(result);
  onConfirm = std::move(confirm);
}

void PanelConfirmExitGame::OnClick_Yes() {
  // Without this, a second press would start another call while the first is in flight.
  if (GameService::isBusy()) return;
  if (gameResult)
    ProcFinishGame();
  else
    ProcExitGame();
}

void PanelConfirmExitGame::OnClick_Close() {
  if (GameService::isBusy()) return;
  CloseAndConfirm(false);
}

namespace {
// The error popup of either call closes the confirmation when its own closing ends.
void CloseConfirmation() { PopupClose::Close(PopupType::vask_ConfirmExitGame); }
}  // namespace

void PanelConfirmExitGame::ProcFinishGame() {
  // A repeat reads `gameResult` anew, and `Set` may have emptied it since; dereferencing an empty
  // optional is undefined.
  if (!gameResult) return;
  if (GameManager* manager = GameManager::instance()) manager->OpenBlock();
  engine::Ref<PanelConfirmExitGame> self(this);
  // The exit is chained to success only, so a failed exit repeats the exit alone and the result is
  // not sent again.
  GameService::GameFinish(*gameResult, engine::ui::WeakCall(this, &PanelConfirmExitGame::ProcExitGame),
                          [self](ResponseState state) {
                            auto repeat = engine::ui::WeakCall(self, &PanelConfirmExitGame::ProcFinishGame);
                            BackendFlow::ActionFailed(state, BackendFlow::Routing::full, repeat, CloseConfirmation);
                          });
}

void PanelConfirmExitGame::ProcExitGame() {
  if (GameManager* manager = GameManager::instance()) manager->OpenBlock();
  engine::Ref<PanelConfirmExitGame> self(this);
  // `true` is bound now but reaches `onConfirm` only if the exit succeeds.
  GameService::GameExit(engine::ui::WeakCall(this, &PanelConfirmExitGame::CloseAndConfirm, true),
                        [self](ResponseState state) {
                          auto repeat = engine::ui::WeakCall(self, &PanelConfirmExitGame::ProcExitGame);
                          BackendFlow::ActionFailed(state, BackendFlow::Routing::full, repeat, CloseConfirmation);
                        });
}

void PanelConfirmExitGame::CloseAndConfirm(bool confirmed) {
  CloseConfirmation();
  // Taken out and cleared before the call, so the callback runs once per `Set` and may itself call
  // `Set` with a new one without losing it.
  auto confirm = std::move(onConfirm);
  onConfirm = nullptr;
  if (confirm) confirm(confirmed);
}

PanelConfirmExitGame* PanelConfirmExitGame::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelConfirmExitGame>(parent, "vask_ConfirmExitGame", 600, 460);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@exitgame.title");
  Korvi::Localized(ScreenText::Body(frame, "lblMsg", "", 32, 480, 120, 0, 30), "@exitgame.message");
  auto buttons =
      ScreenText::KeyedButtonRow(frame, {{"btnClose", "@common.no", {}, "Button_Grey"}, {"btnYes", "@common.yes", {}}});
  // The indexes follow the order of the row above: no, then yes.
  panel->btnClose = buttons[0];
  panel->btnYes = buttons[1];
  return panel;
}
