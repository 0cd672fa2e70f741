#pragma once
// The game view: runs the stage controller while entered, keeps the screen
// awake, and takes puzzle touches only while no popup is open and no tutorial
// runs. Leaving it returns the blocks to the pool, clears the hidden coins and
// ends a tutorial left running, so that the next stage takes touches.

#include "game/ads/InGameRewardAdButton.h"
#include "game/play/GameControllerBase.h"
#include "game/views/SceneBase.h"

class SceneGame : public SceneBase {
 public:
  engine::Ref<GameControllerBase> gameController;          // weak
  engine::Ref<InGameRewardAdButton> inGameRewardAdButton;  // weak
  /// Between Enter and Exit.
  bool enter = false;
  /// A tutorial is running.
  bool tutorial = false;

  Korvi::SceneType GetSceneType() override { return Korvi::SceneType::Game; }
  void Init() override;
  void Enter() override;
  void Exit() override;
  void OnGameEvent_NoParam(Korvi::GameEventType type) override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
};
