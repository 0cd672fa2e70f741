#include "game/screens/shop/ShopBackend.h"

#include "game/manager/GameManager.h"

namespace ShopBackend {
namespace {

// seam: PanelError::Set(state, next) runs the follow-up on its close button; until
// the error popup lands the follow-up runs when the popup registered for errors closes.
void ShowError(ResponseState /*state*/, std::function<void()> next, std::function<void()> onClose) {
  GameManager* manager = GameManager::instance();
  if (manager == nullptr) return;
  PopupBase* popup = manager->OpenPopup(Korvi::PopupType::vask_Error, [next, onClose] {
    if (next) next();
    if (onClose) onClose();
  });
  // No error popup to show the failure: the follow-up must still end the step.
  if (popup == nullptr && next) next();
}

}  // namespace

void PurchaseFailed(ResponseState state, std::function<void()> onFailed) {
  ShowError(
      state,
      [state, onFailed] {
        if (state == ResponseState::ACCESS_DENIED) GameManager::instance()->ChangeTo(Korvi::SceneType::title);
        if (onFailed) onFailed();
      },
      nullptr);
}

void FetchFailed(Korvi::PopupType fetching, ResponseState state, std::function<void()> refetch) {
  ShowError(
      state,
      [state, refetch] {
        if (state == ResponseState::ACCESS_DENIED)
          GameManager::instance()->ChangeTo(Korvi::SceneType::title);
        else if ((state == ResponseState::NETWORK_ERROR || state == ResponseState::SERVER_ERROR) && refetch)
          refetch();
      },
      [fetching] { GameManager::instance()->ClosePopupWithoutTween(fetching); });
}

}  // namespace ShopBackend
