/*
 * Turns a failed backend call into an error popup plus a follow-up that depends on the state.
 * `FetchFailed` and `ActionFailed` build two callbacks, one for the popup's closing and one for
 * what comes next, and hand them to `ShowError`. Actions then pass through `Route`, while fetches
 * decide in their own lambda.
 */
#include "game/screens/common/BackendFlow.h"

#include <utility>

#include "game/manager/GameManager.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/PopupClose.h"
#include "platform/engine/Log.h"
#include "shell/popup/PopupBase.h"

namespace BackendFlow {

namespace {

using Korvi::PopupType;

// `Route` lists the same two states in its switch, so the two places have to be kept in step.
bool Refetches(ResponseState state) {
  return state == ResponseState::NETWORK_ERROR || state == ResponseState::SERVER_ERROR;
}

/// Opens the error popup with `state`; false when it cannot open.
bool ShowError(ResponseState state, std::function<void()> onClose, std::function<void()> onNext) {
  // `Show` takes the two callbacks in the opposite order; both have one type, so the compiler
  // would accept a swap.
  if (PanelError::Show(state, std::move(onNext), std::move(onClose))) return true;
  engine::Log::Warning("[BackendFlow] the error popup could not open for state " +
                       std::to_string(static_cast<int>(state)));
  return false;
}

void ToTitle() {
  if (GameManager* manager = GameManager::instance()) manager->ChangeTo(Korvi::SceneType::title);
}

}  // namespace

void FetchFailed(PopupType fetching, ResponseState state, std::function<void()> refetch) {
  std::function<void()> onClose;
  if (!Refetches(state)) onClose = [fetching] { PopupClose::Close(fetching); };
  ShowError(state, std::move(onClose), [state, refetch = std::move(refetch)] {
    if (state == ResponseState::ACCESS_DENIED)
      ToTitle();
    else if (Refetches(state) && refetch)
      refetch();
  });
}

void ActionFailed(ResponseState state, Routing routing, std::function<void()> repeat, std::function<void()> onClose) {
  auto next = [state, routing, repeat] {
    // Hidden before routing because `repeat` may raise a block of its own, as the exit
    // confirmation's calls do; hiding it afterwards would remove that new one.
    if (GameManager* manager = GameManager::instance()) manager->CloseBlock();
    Route(state, routing, repeat);
  };
  // `next` never runs without a popup, so the block it would have hidden is hidden here.
  if (!ShowError(state, std::move(onClose), std::move(next)))
    if (GameManager* manager = GameManager::instance()) manager->CloseBlock();
}

void Route(ResponseState state, Routing routing, const std::function<void()>& repeat) {
  switch (state) {
    case ResponseState::ACCESS_DENIED:
      ToTitle();
      return;
    case ResponseState::REQUEST_ERROR:
      if (routing == Routing::full) ToTitle();
      return;
    case ResponseState::NETWORK_ERROR:
    case ResponseState::SERVER_ERROR:
      if (routing == Routing::full && repeat) repeat();
      return;
    default:
      return;
  }
}

void FillWhenOpen(PopupBase& popup, std::function<void()> lazyInit) {
  engine::Task<> wait = popup.WaitStartAsync(std::move(lazyInit));
  wait.Forget();
}

}  // namespace BackendFlow
