/*
 * Sends a close request to the game manager, or does nothing without one.
 */
#include "game/screens/common/PopupClose.h"

#include "game/manager/GameManager.h"

namespace PopupClose {

void Close(Korvi::PopupType type) {
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(type);
}

}  // namespace PopupClose
