/*
 * Lifts the block first, whatever the state, and changes the scene only afterwards; without a
 * GameManager it does nothing.
 */
#include "game/screens/stage/StageActionFlow.h"

#include "game/manager/GameManager.h"

namespace StageActionFlow {

void Failed(ResponseState state, Routing, std::function<void()>) {
  GameManager* manager = GameManager::instance();
  if (!manager) return;
  manager->CloseBlock();
  if (state == ResponseState::ACCESS_DENIED) manager->ChangeTo(Korvi::SceneType::title);
}

}  // namespace StageActionFlow
