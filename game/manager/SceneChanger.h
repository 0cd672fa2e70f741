#pragma once
// SceneChanger: switches between the lobby's four views behind the transition
// cover, so that the old view leaves and the new one arrives while the screen
// is dark. A switch asked for while the cover is up (a second switch in the
// same frame included) is dropped: the cover refuses to open twice. The first
// switch of the run has no view to hide and swaps at once, without the cover.
//
// The views announce themselves (ChangeScene) from their Enter; that moves
// the back key to them. Until the new view has announced itself the back key
// only closes a closable popup: the title announces itself late, and the
// previous view's back action (pausing a game, re-entering the title) must not
// run over it meanwhile.

#include <string>
#include <vector>

#include "game/views/SceneBase.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class SceneChanger : public engine::Behaviour {
 public:
  /// The four views by SceneType value.
  std::vector<engine::Ref<SceneBase>> scenes;  // weak
  engine::Ref<SceneBase> prevScene;            // weak: none until the second switch
  engine::Ref<SceneBase> curScene;             // weak: none until the first switch

  /// Init, then Hide, for every view in list order.
  void Init();
  void ChangeTo(Korvi::SceneType type);
  void ChangeTo(SceneBase* scene);
  /// Nothing before a second view was shown.
  void ChangeToPrev();
  void ChangeToSelectStage(int levelId);
  /// Sets the stage and stores the current level as the player's, then switches to the game.
  void ChangeToGame(int puzzleId);
  void ChangeToGame(int levelId, int stageId);
  Korvi::SceneType GetCurSceneType() const;

  /// Loads the engine scene `sceneName` in place of the loaded one, then lets
  /// go of the assets nothing uses any more.
  static void ChangeTo(const std::string& sceneName);
  static void ChangeToLobby() { ChangeTo(std::string("WB_Lobby")); }

 private:
  void Swap(SceneBase* target);
};
