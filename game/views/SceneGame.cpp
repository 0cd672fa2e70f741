/*
 * Ties the stage controller to the view's life: Init finds it among the children if none was
 * assigned, then Enter and Exit are passed on to it. Whether touches count is decided again in
 * each Update, except while the flag set and cleared by the tutorial events makes Update leave the
 * switch alone.
 */
#include "game/views/SceneGame.h"

#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/play/TouchChecker.h"
#include "platform/engine/Screen.h"

using Korvi::GameEventType;

void SceneGame::Init() {
  SceneBase::Init();
  if (!gameController) gameController = gameObject()->GetComponentInChildren<GameControllerBase>(true);
  if (gameController) gameController->Init();
}

void SceneGame::Enter() {
  SceneBase::Enter();
  // Must follow the base's Enter, which sets the system timeout and would undo this one.
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  if (gameController) gameController->Enter();
  Korvi::EventBus::Dispatch(GameEventType::ChangeScene, Korvi::Value(Korvi::SceneType::Game));
  enter = true;
}

void SceneGame::Exit() {
  SceneBase::Exit();
  if (gameController) gameController->Exit();
  if (GameManager* manager = GameManager::instance()) {
    manager->ClearBlocks();
    manager->ClearCoins();
  }
  enter = false;
  // Tutorial_End never comes when the player leaves mid-tutorial; a flag left
  // set would keep every later stage from taking touches.
  tutorial = false;
}

void SceneGame::OnGameEvent_NoParam(GameEventType type) {
  if (type == GameEventType::Tutorial_Start) {
    TouchChecker::turnOn = false;
    tutorial = true;
  } else if (type == GameEventType::Tutorial_End) {
    tutorial = false;
  }
}

void SceneGame::Update() {
  if (tutorial) return;
  GameManager* manager = GameManager::instance();
  // Without a manager there is no popup to ask about, so touches count.
  TouchChecker::turnOn = manager == nullptr || !manager->IsPopupOpening();
}

void SceneGame::OnApplicationPause(bool paused) {
  if (!paused && enter) Korvi::EventBus::Dispatch(GameEventType::ApplicationResume);
}
