#include "game/screens/shop/ShopBackend.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/PanelError.h"

namespace ShopBackend {

void PurchaseFailed(ResponseState state, std::function<void()> onFailed) {
  GameManager* manager = GameManager::instance();
  auto* error =
      manager ? dynamic_cast<PanelError*>(manager->OpenPopup(Korvi::PopupType::vask_Error, nullptr)) : nullptr;
  if (error == nullptr) {
    if (onFailed) onFailed();
    return;
  }
  error->Set(state, [state, onFailed] {
    if (state == ResponseState::ACCESS_DENIED) GameManager::instance()->ChangeTo(Korvi::SceneType::title);
    if (onFailed) onFailed();
  });
}

}  // namespace ShopBackend
