/*
 * Ties the end of a failed purchase to the error popup: a denied access changes the scene first,
 * then onFailed runs if given.
 */
#include "game/screens/shop/ShopBackend.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/PanelError.h"

namespace ShopBackend {

void PurchaseFailed(ResponseState state, std::function<void()> onFailed) {
  auto next = [state, onFailed] {
    if (state == ResponseState::ACCESS_DENIED) GameManager::instance()->ChangeTo(Korvi::SceneType::title);
    if (onFailed) onFailed();
  };
  if (!PanelError::Show(state, next) && onFailed) onFailed();
}

}  // namespace ShopBackend
