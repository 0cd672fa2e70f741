/*
 * Builds the notice popup, opens it through the game manager and fills in its message. Show opens
 * first and sets the text afterwards, because the label belongs to the panel that Open returns.
 * The button closes the popup by its type.
 */
#include "game/screens/common/PanelNotice.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;

void PanelNotice::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelNotice::OnClick_Close);
}

void PanelNotice::Set(const std::string& message) {
  // The text is kept even when there is no label to show it.
  msg = message;
  if (lblMsg) lblMsg->SetText(message);
}

void PanelNotice::OnClick_Close() { PopupClose::Close(popupType); }

PanelNotice* PanelNotice::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelNotice>(parent, "notice", 600, 460);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@notice.title");
  // Unlike the title and the button, the message has no table key: it is the plain text handed to
  // Set.
  panel->lblMsg = ScreenText::Body(frame, "lblMsg", "", 32, 500, 160, 0, 20);
  panel->btnClose = ScreenText::KeyedButtonRow(frame, {{"btnClose", "@common.ok", {}}})[0];
  return panel;
}

PanelNotice* PanelNotice::Show(const std::string& message, Action onClose) {
  GameManager* manager = GameManager::instance();
  // Without a manager nothing opens, onClose is dropped without running and the result is null.
  auto* panel = manager ? manager->Open<PanelNotice>(Korvi::PopupType::notice, std::move(onClose)) : nullptr;
  if (panel) panel->Set(message);
  return panel;
}
