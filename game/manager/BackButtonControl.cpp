/*
 * Turns the Escape key into one call of a stored handler, which is swapped as views change instead
 * of being chosen at the key press. Awake fills the table, Init copies out the entry of the
 * announced view, and Update runs that copy. The blocked state and the top popup are read from the
 * game manager at each press.
 */
#include "game/manager/BackButtonControl.h"

#include "game/manager/GameManager.h"
#include "game/screens/stage/PanelClearBase.h"
#include "platform/input/Input.h"

using Korvi::PopupType;
using Korvi::SceneType;

void BackButtonControl::Awake() {
  backBtnHandlers = {
      {SceneType::title, WhenFree([] { GameManager::instance()->OpenPopup(PopupType::exitGame); })},
      {SceneType::SelectLevel, WhenFree([] { GameManager::instance()->ChangeTo(SceneType::title); })},
      {SceneType::SelectStage, WhenFree([] { GameManager::instance()->ChangeTo(SceneType::SelectLevel); })},
      {SceneType::Game, WhenFree([] {
         // A tutorial overlay up over the view is what the key meets first.
         if (GameControllerBase* controller = GameManager::instance()->gameController.get();
             controller && !controller->CloseShownTutorial())
           controller->OpenPausePanel();
       })},
  };
}

void BackButtonControl::Update() {
  // The instance is tested here because the handlers use it without a check of their own.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && GameManager::instance()) backBtnHandler();
}

void BackButtonControl::Init(SceneType sceneType) {
  auto found = backBtnHandlers.find(sceneType);
  backBtnHandler = found != backBtnHandlers.end() ? found->second : Action([] {});
}

void BackButtonControl::InitUntilAnnounced() { backBtnHandler = &CloseTopPopup; }

BackButtonControl::Action BackButtonControl::WhenFree(Action onFree) {
  return [onFree = std::move(onFree)] {
    if (IsScreenFree())
      onFree();
    else
      CloseTopPopup();
  };
}

bool BackButtonControl::IsScreenFree() {
  GameManager* manager = GameManager::instance();
  return !manager->IsBlocked() && manager->GetTopPopupType() == PopupType::none;
}

void BackButtonControl::CloseTopPopup() {
  GameManager* manager = GameManager::instance();
  // WhenFree also lands here when input is blocked, so that case is ruled out again before a popup
  // is closed.
  if (manager->IsBlocked()) return;
  const PopupType type = manager->GetTopPopupType();
  if (type == PopupType::none) return;
  PopupBase* popup = manager->popupControl ? manager->popupControl->GetOpeningPopup(type) : nullptr;
  // This branch returns even when the cast fails, so the clear popup never reaches the general
  // close below.
  if (type == PopupType::clear) {
    if (auto* clear = dynamic_cast<PanelClearBase*>(popup)) clear->ClickByAndroidBackButton();
    return;
  }
  if (popup && popup->CanClose()) manager->ClosePopupWithoutTween(type);
}
