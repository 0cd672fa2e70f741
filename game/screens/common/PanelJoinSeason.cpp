/*
 * Builds the season notice on the shared popup frame and routes its single button to PopupClose,
 * which closes the popup by its type.
 */
#include "game/screens/common/PanelJoinSeason.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;

void PanelJoinSeason::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  // Create is what assigns btnClose, so this must run after it; a panel without the button gets no
  // close handler here.
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelJoinSeason::OnClick_Close);
}

void PanelJoinSeason::OnClick_Close() { PopupClose::Close(popupType); }

PanelJoinSeason* PanelJoinSeason::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelJoinSeason>(parent, "vask_JoinSeason", 600, 460);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@season.join.title");
  Korvi::Localized(ScreenText::Body(frame, "lblMsg", "", 32, 480, 120, 0, 30), "@season.join.message");
  // The row is given one entry, so index 0 is the close button.
  panel->btnClose = ScreenText::KeyedButtonRow(frame, {{"btnClose", "@common.ok", {}}})[0];
  return panel;
}
