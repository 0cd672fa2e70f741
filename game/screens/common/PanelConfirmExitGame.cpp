#include "game/screens/common/PanelConfirmExitGame.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/BackendFlow.h"
#include "game/screens/common/ButtonBind.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "online/service/GameService.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;
using Korvi::PopupType;

void PanelConfirmExitGame::Init(PopupType type) {
  PopupBase::Init(type);
  ButtonBind::OnClick(btnClose.get(), this, &PanelConfirmExitGame::OnClick_Close);
  ButtonBind::OnClick(btnYes.get(), this, &PanelConfirmExitGame::OnClick_Yes);
}

bool PanelConfirmExitGame::CanClose() { return !GameService::isBusy(); }

void PanelConfirmExitGame::Set(std::optional<DReqGameResult> result, std::function<void(bool)> confirm) {
  gameResult = std::move(result);
  onConfirm = std::move(confirm);
}

void PanelConfirmExitGame::OnClick_Yes() {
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
  if (!gameResult) return;
  if (GameManager* manager = GameManager::instance()) manager->OpenBlock();
  engine::Ref<PanelConfirmExitGame> self(this);
  GameService::GameFinish(
      *gameResult,
      [self](const GameService::Json&) {
        if (self) self->ProcExitGame();
      },
      [self](ResponseState state) {
        auto repeat = [self] {
          if (self) self->ProcFinishGame();
        };
        BackendFlow::ActionFailed(state, BackendFlow::Routing::full, repeat, CloseConfirmation);
      });
}

void PanelConfirmExitGame::ProcExitGame() {
  if (GameManager* manager = GameManager::instance()) manager->OpenBlock();
  engine::Ref<PanelConfirmExitGame> self(this);
  GameService::GameExit(
      [self](const GameService::Json&) {
        if (self) self->CloseAndConfirm(true);
      },
      [self](ResponseState state) {
        auto repeat = [self] {
          if (self) self->ProcExitGame();
        };
        BackendFlow::ActionFailed(state, BackendFlow::Routing::full, repeat, CloseConfirmation);
      });
}

void PanelConfirmExitGame::CloseAndConfirm(bool confirmed) {
  CloseConfirmation();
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
  panel->btnClose = buttons[0];
  panel->btnYes = buttons[1];
  return panel;
}
