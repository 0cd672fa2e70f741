#include "game/screens/progress/PanelStageAllClear.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/ButtonBind.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/progress/LevelBanner.h"
#include "platform/widgets/Localization.h"
#include "shell/popup/PopupLayout.h"

namespace ui = engine::ui;

void PanelStageAllClear::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  ButtonBind::OnClick(btnClose.get(), this, &PanelStageAllClear::OnClick_Close);
}

void PanelStageAllClear::Set(int levelId) {
  LevelBanner::Show(levelId, lblLevelName.get(), texLevel.get());
  GameManager::UnlockLevel(levelId);
}

void PanelStageAllClear::OnClick_Close() { PopupClose::Close(popupType); }

PanelStageAllClear* PanelStageAllClear::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelStageAllClear>(parent, "StageAllClear", 600, 640);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  PopupLayout::Title(frame, ui::Localization::Get("@allclear.title"));
  auto [name, thumbnail] = LevelBanner::Make(frame, 80);
  panel->lblLevelName = name;
  panel->texLevel = thumbnail;
  panel->btnClose = PopupLayout::ButtonRow(frame, {{"btnClose", ui::Localization::Get("@common.ok"), {}}})[0];
  return panel;
}
