/*
 * Opens the account warning through the game manager, answering false when no popup results.
 */
#include "game/flows/AccountExistPrompt.h"

#include "game/manager/CallOnce.h"
#include "game/manager/GameManager.h"

void AccountExistPrompt::Open(std::function<void(bool)> answer) {
  // Shared by the close callback and the failure branch, so that both firing gives one answer.
  std::function<void(bool)> reply = CallOnce<bool>(std::move(answer));
  GameManager* manager = GameManager::instance();
  PopupBase* popup =
      manager ? manager->OpenPopup(Korvi::PopupType::vask_WarnAccountExist, [reply] { reply(false); }) : nullptr;
  if (!popup) {
    reply(false);
    return;
  }
  // seam: PanelWarnAccountExist::onChanged = reply (the warning's own answer, before its close)
}
