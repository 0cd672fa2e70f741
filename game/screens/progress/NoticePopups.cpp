// The small notices and confirmations around the views: all levels cleared,
// exit game, stage move.

#include "game/manager/GameManager.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/progress/PanelExitGame.h"
#include "game/screens/progress/PanelNoticeAllLevelClear.h"
#include "game/screens/progress/PanelStageMoveConfirm.h"
#include "platform/engine/Application.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;

namespace {

// A titled frame with a message; returns the frame for the button row.
engine::Transform* MessageFrame(PopupBase* panel, const char* titleKey, const char* messageKey) {
  // Title and message are created with empty text and get their words from the two keys through
  // Localized, so a caller passes keys and not finished text.
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), titleKey);
  Korvi::Localized(ScreenText::Body(frame, "lblMsg", "", 32, 500, 160, 0, 20), messageKey);
  return frame;
}

}  // namespace

// Binds whatever button the field holds at this moment, so Create must have stored btnOK before
// Init runs; with an empty field the popup works on without a tap handler.
void PanelNoticeAllLevelClear::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnOK) engine::ui::EventDelegate::Bind(btnOK->onClick, this, &PanelNoticeAllLevelClear::OnClick_OK);
}

void PanelNoticeAllLevelClear::OnClick_OK() {
  // The scene change is requested before the close. Without a GameManager the change is skipped
  // and the popup still closes.
  if (GameManager* manager = GameManager::instance()) manager->ChangeTo(Korvi::SceneType::SelectLevel);
  PopupClose::Close(popupType);
}

PanelNoticeAllLevelClear* PanelNoticeAllLevelClear::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelNoticeAllLevelClear>(parent, "noticeAllLevelClear", 600, 460);
  engine::Transform* frame = MessageFrame(panel, "@alllevels.title", "@alllevels.message");
  // The row has one entry, so index 0 is the OK button.
  panel->btnOK = ScreenText::KeyedButtonRow(frame, {{"btnOK", "@common.ok", {}}})[0];
  return panel;
}

void PanelExitGame::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelExitGame::OnClick_Close);
  if (btnYes) engine::ui::EventDelegate::Bind(btnYes->onClick, this, &PanelExitGame::OnClick_Yes);
}

void PanelExitGame::OnClick_Close() { PopupClose::Close(popupType); }
// Quits without closing the popup first or asking again, since this popup is itself the question.
void PanelExitGame::OnClick_Yes() { engine::Application::Quit(); }

PanelExitGame* PanelExitGame::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelExitGame>(parent, "exitGame", 600, 460);
  engine::Transform* frame = MessageFrame(panel, "@exit.title", "@exit.message");
  // The returned row follows the order of the entries: index 0 is "btnClose" and index 1 is
  // "btnYes". Reordering the entries without the two assignments below would swap what yes and no
  // do.
  auto buttons =
      ScreenText::KeyedButtonRow(frame, {{"btnClose", "@common.no", {}, "Button_Grey"}, {"btnYes", "@common.yes", {}}});
  panel->btnClose = buttons[0];
  panel->btnYes = buttons[1];
  return panel;
}

void PanelStageMoveConfirm::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnCancel) engine::ui::EventDelegate::Bind(btnCancel->onClick, this, &PanelStageMoveConfirm::OnClick_Cancel);
  if (btnOK) engine::ui::EventDelegate::Bind(btnOK->onClick, this, &PanelStageMoveConfirm::OnClick_OK);
}

void PanelStageMoveConfirm::OnClick_Cancel() { PopupClose::Close(popupType); }

void PanelStageMoveConfirm::OnClick_OK() {
  // The close comes before the callback, so whatever the callback starts runs after this popup was
  // told to go. The test on onClickOk matters because Set can replace the default no-op with an
  // empty Action.
  PopupClose::Close(popupType);
  if (onClickOk) onClickOk();
}

PanelStageMoveConfirm* PanelStageMoveConfirm::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelStageMoveConfirm>(parent, "stageMoveConfirm", 600, 460);
  engine::Transform* frame = MessageFrame(panel, "@stagemove.title", "@stagemove.message");
  // As in PanelExitGame, the indices below depend on the order of these entries: cancel first, OK
  // second.
  auto buttons =
      ScreenText::KeyedButtonRow(frame, {{"btnCancel", "@common.no", {}, "Button_Grey"}, {"btnOK", "@common.yes", {}}});
  panel->btnCancel = buttons[0];
  panel->btnOK = buttons[1];
  return panel;
}

PanelStageMoveConfirm* PanelStageMoveConfirm::Show(Action ok) {
  GameManager* manager = GameManager::instance();
  // Null means there is no GameManager or Open gave no popup. In that case `ok` is dropped without
  // being run, so a caller that must move anyway has to check the result.
  auto* panel = manager ? manager->Open<PanelStageMoveConfirm>(Korvi::PopupType::stageMoveConfirm) : nullptr;
  if (panel) panel->Set(std::move(ok));
  return panel;
}
