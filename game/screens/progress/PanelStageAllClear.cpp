/*
 * Celebrates a completed level with its banner and unlocks the level passed in. Show opens the
 * popup and runs Set, which draws through LevelBanner and then calls UnlockLevel; the single
 * button just closes.
 */
#include "game/screens/progress/PanelStageAllClear.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/progress/LevelBanner.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;

void PanelStageAllClear::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelStageAllClear::OnClick_Close);
}

void PanelStageAllClear::Set(int levelId) {
  LevelBanner::Show(levelId, lblLevelName.get(), texLevel.get());
  GameManager::UnlockLevel(levelId);
}

void PanelStageAllClear::OnClick_Close() { PopupClose::Close(popupType); }

PanelStageAllClear* PanelStageAllClear::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelStageAllClear>(parent, "StageAllClear", 600, 640);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@allclear.title");
  // Make returns the label first and the texture second, and Set relies on both fields being
  // stored here. Init likewise needs btnClose from this method.
  auto [name, thumbnail] = LevelBanner::Make(frame, 80);
  panel->lblLevelName = name;
  panel->texLevel = thumbnail;
  panel->btnClose = ScreenText::KeyedButtonRow(frame, {{"btnClose", "@common.ok", {}}})[0];
  return panel;
}

PanelStageAllClear* PanelStageAllClear::Show(int levelId, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel =
      manager ? manager->Open<PanelStageAllClear>(Korvi::PopupType::StageAllClear, std::move(onClose)) : nullptr;
  // When no popup was opened, Set is skipped and this call leaves the level's unlock state alone.
  if (panel) panel->Set(levelId);
  return panel;
}
