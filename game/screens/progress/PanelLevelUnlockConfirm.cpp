/*
 * Announces a newly unlocked level and reports the player's choice to the opener. Show opens the
 * popup, stores the answer callback and calls Set, which fills the banner and performs the unlock,
 * so the unlock does not wait for a button. Both buttons then update UserStorage, close the popup
 * and answer through onClosedPanel, yes only after the interstitial has called back.
 */
#include "game/screens/progress/PanelLevelUnlockConfirm.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/PopupClose.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/progress/LevelBanner.h"
#include "platform/widgets/EventDelegate.h"
#include "services/ads/AdsManager.h"
#include "shell/popup/PopupLayout.h"
#include "shell/storage/UserStorage.h"
#include "ui/localization/LocalizedText.h"

namespace ui = engine::ui;

void PanelLevelUnlockConfirm::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelLevelUnlockConfirm::OnClick_Close);
  if (btnYes) engine::ui::EventDelegate::Bind(btnYes->onClick, this, &PanelLevelUnlockConfirm::OnClick_Yes);
}

void PanelLevelUnlockConfirm::Set(int levelId) {
  levelID = levelId;
  LevelBanner::Show(levelId, lblLevelName.get(), texLevel.get());
  GameManager::UnlockLevel(levelId);
}

void PanelLevelUnlockConfirm::OnClick_Yes() {
  UserStorage::SetNewLevelPack(levelID, false);
  // The answer can arrive after the popup is gone. The captured Ref then yields null and the
  // callback ends without calling onClosedPanel.
  engine::Ref<PanelLevelUnlockConfirm> self(this);
  // The bool passed by the ad call is ignored, so either value closes the popup and answers true.
  AdsManager::instance()->ShowInterstitial([self](bool) {
    PanelLevelUnlockConfirm* popup = self.get();
    if (!popup) return;
    popup->CloseSelf();
    if (popup->onClosedPanel) popup->onClosedPanel(true);
  });
}

void PanelLevelUnlockConfirm::OnClick_Close() {
  UserStorage::SetHasNewCat(false);
  CloseSelf();
  if (onClosedPanel) onClosedPanel(false);
}

void PanelLevelUnlockConfirm::CloseSelf() { PopupClose::Close(popupType); }

PanelLevelUnlockConfirm* PanelLevelUnlockConfirm::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelLevelUnlockConfirm>(parent, "levelUnlockConfirm", 600, 640);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "@levelunlock.title");
  auto [name, thumbnail] = LevelBanner::Make(frame, 80);
  panel->lblLevelName = name;
  panel->texLevel = thumbnail;
  auto buttons = ScreenText::KeyedButtonRow(
      frame, {{"btnClose", "@common.later", {}, "Button_Grey"}, {"btnYes", "@levelunlock.go", {}}});
  panel->btnClose = buttons[0];
  panel->btnYes = buttons[1];
  return panel;
}

PanelLevelUnlockConfirm* PanelLevelUnlockConfirm::Show(int levelId, std::function<void(bool)> onClosed,
                                                       Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager
                    ? manager->Open<PanelLevelUnlockConfirm>(Korvi::PopupType::levelUnlockConfirm, std::move(onClose))
                    : nullptr;
  // Returning here skips Set, so this call neither unlocks the level nor keeps `onClosed`.
  if (!panel) return nullptr;
  panel->onClosedPanel = std::move(onClosed);
  panel->Set(levelId);
  return panel;
}
