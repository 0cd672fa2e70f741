#include "game/screens/common/PanelJoinSeason.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/ButtonBind.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "platform/widgets/Localization.h"
#include "shell/popup/PopupLayout.h"

namespace ui = engine::ui;

void PanelJoinSeason::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  ButtonBind::OnClick(btnClose.get(), this, &PanelJoinSeason::OnClick_Close);
}

void PanelJoinSeason::OnClick_Close() { PopupClose::Close(popupType); }

PanelJoinSeason* PanelJoinSeason::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelJoinSeason>(parent, "vask_JoinSeason", 600, 460);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  PopupLayout::Title(frame, ui::Localization::Get("@season.join.title"));
  ScreenText::Body(frame, "lblMsg", ui::Localization::Get("@season.join.message"), 32, 480, 120, 0, 30);
  panel->btnClose = PopupLayout::ButtonRow(frame, {{"btnClose", ui::Localization::Get("@common.ok"), {}}})[0];
  return panel;
}
