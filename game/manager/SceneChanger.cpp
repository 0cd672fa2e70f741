/*
 * Moves from one view to the next in a fixed order: the old view's Exit and Hide, then the new
 * view's Show and Enter, all inside Swap. With a view already showing, Swap waits for the cover's
 * onDeepDark callback, so curScene still names the old view until then. The chosen level and
 * puzzle travel through GlobalData and are written before the switch is asked for.
 */
#include "game/manager/SceneChanger.h"

#include "game/manager/BackButtonControl.h"
#include "game/manager/GameManager.h"
#include "game/screens/common/PanelTransition.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"

using Korvi::SceneType;

void SceneChanger::Init() {
  for (auto& scene : scenes) {
    if (!scene) continue;
    scene->Init();
    scene->Hide();
  }
}

void SceneChanger::ChangeTo(SceneType type) {
  const int index = static_cast<int>(type);
  // A type with no slot in the list is ignored: with four views the last valid value is 3.
  if (index < 0 || index >= static_cast<int>(scenes.size())) return;
  ChangeTo(scenes[index].get());
}

void SceneChanger::ChangeTo(SceneBase* scene) {
  if (!scene) return;
  // The first view of the run leaves no view behind for the cover to hide: it comes at
  // once, rather than after fades over an empty screen that would hold the player up.
  if (!curScene) {
    Swap(scene);
    return;
  }
  GameManager* manager = GameManager::instance();
  auto* transition = manager ? manager->Open<PanelTransition>(Korvi::PopupType::transition) : nullptr;
  if (!transition) return;  // the cover is up already (or missing): the switch is dropped
  // The callback runs later, when either object may be gone, so both are held weakly and tested
  // again.
  engine::Ref<SceneChanger> self(this);
  engine::Ref<SceneBase> target(scene);
  transition->onDeepDark = [self, target] {
    if (self && target) self->Swap(target.get());
  };
}

void SceneChanger::Swap(SceneBase* target) {
  if (SceneBase* current = curScene.get()) {
    prevScene = current;
    current->Exit();
    current->Hide();
  }
  GameManager* manager = GameManager::instance();
  // This comes before Enter, where the new view announces itself; run afterwards it would undo
  // that announcement.
  if (manager && manager->backButtonControl) manager->backButtonControl->InitUntilAnnounced();
  // Set before Enter, so code run from there already gets the new type from GetCurSceneType.
  curScene = target;
  target->Show();
  target->Enter();
}

void SceneChanger::ChangeToPrev() {
  // Going back trades the two: from B with A behind it this shows A and leaves B as prevScene, so
  // a second call returns to B.
  if (prevScene) ChangeTo(prevScene.get());
}

void SceneChanger::ChangeToSelectStage(int levelId) {
  GlobalData::CurLevelID = levelId;
  ChangeTo(SceneType::SelectStage);
}

void SceneChanger::ChangeToGame(int puzzleId) {
  GlobalData::CurPuzzleID = puzzleId;
  UserStorage::SetCurLevelID(GlobalData::CurLevelID);
  ChangeTo(SceneType::Game);
}

void SceneChanger::ChangeToGame(int levelId, int stageId) {
  GlobalData::CurLevelID = levelId;
  ChangeToGame(stageId);
}

SceneType SceneChanger::GetCurSceneType() const { return curScene ? curScene->GetSceneType() : SceneType::none; }

void SceneChanger::ChangeTo(const std::string& sceneName) {
  engine::SceneManager::LoadScene(sceneName);
  engine::Resources::UnloadUnusedAssets();
}
