#pragma once
// CatProfileButton: one cat of the cat collection. A cat that has not appeared
// shows a locked cell; one that has shows its friendship gauge and either,
// owned, its saved profile picture (else its thumbnail) with its level, or
// its thumbnail filling up with friendship. Its open buttons open the profile
// editor for the cat; while enabled it redraws its picture on OnSaveProfileShot.

#include <memory>
#include <vector>

#include "foundation/data/Value.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UITexture.h"
#include "shell/core/GameEventType.h"

class CatProfileButton : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> stateLock, stateHas, stateNoHas;            // weak
  engine::Ref<engine::ui::UILabel> lblFriendShipProgress;                     // weak
  engine::Ref<engine::ui::UIProgressBar> friendShipProgress;                  // weak
  engine::Ref<engine::GameObject> levelRoot;                                  // weak
  engine::Ref<engine::ui::UILabel> lblLevel;                                  // weak
  engine::Ref<engine::ui::UITexture> thumbnailNoHas, thumbnailNoHasFill;      // weak
  engine::Ref<engine::GameObject> firstThumbnailHas_Root, thumbnailHas_Root;  // weak
  engine::Ref<engine::ui::UITexture> firstThumbnailHas, thumbnailHas;         // weak
  engine::Ref<engine::GameObject> stateRunAway;                               // weak; never shown
  engine::Ref<engine::ui::UITexture> thumbnailRunAway;                        // weak
  std::vector<engine::Ref<engine::ui::UIButton>> btnProfileOpen;              // weak
  int catID = 0;

  void Set(int id) {
    catID = id;
    SetState(id);
  }
  void SetState(int id);
  /// The gauge as the friendship view fills it, without "MAX"; returns the bar's value.
  static float SetFriendShipProgress(engine::ui::UIProgressBar* bar, engine::ui::UILabel* label, int id);
  void SetThumbnailHas(int id);
  static void SetThumbnail(int id, engine::ui::UITexture* texture);
  /// Puts the cat's saved picture on the texture; false when there is none (or it does not decode).
  static bool SetThumbnailByProfilePic(int id, engine::ui::UITexture* texture);
  /// Opens the profile editor for the cat, as the open buttons do.
  void OpenProfile();

  void Start() override;
  void OnEnable() override;

 private:
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);
  bool wired_ = false;
};
