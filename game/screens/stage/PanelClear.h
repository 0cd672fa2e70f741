#pragma once
// The stage-clear popup: the result of a cleared stage. Its opening act shows
// the stars one after another (each with its tweeners, sound and particle
// burst), then runs the friendship gauge of the cat just played; the coins of
// the stage count up once the popup stands open. Then the stage list, the next
// stage and a replay (a life and the backend's retry) are offered.

#include <vector>

#include "framework/time/TaskManager.h"
#include "game/screens/common/GaugeActor.h"
#include "game/screens/common/NumberPlusActor.h"
#include "game/screens/stage/PanelClearBase.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/UITweener.h"
#include "ui/sound/UIPlaySoundKit.h"

namespace engine {
class Transform;
}

class PanelClear : public PanelClearBase {
 public:
  /// Seconds the friendship gauge runs.
  static constexpr float FRIENDSHIP_ACT_SECONDS = 1.0f;
  /// Seconds the coin counter takes to catch up.
  static constexpr float COIN_ACT_SECONDS = 0.5f;

  std::vector<engine::Ref<engine::GameObject>> stars;                          // weak
  std::vector<engine::Ref<engine::GameObject>> starParticles;                  // weak
  engine::Ref<engine::ui::UIButton> btnStages, btnReplay;                      // weak
  engine::Ref<engine::GameObject> stageButtonDesc, replaytButtonDesc;          // weak
  engine::Ref<engine::ui::UILabel> lblGainedCoin;                              // weak
  engine::Ref<NumberPlusActor> gainedCoinActor;                                // weak
  engine::Ref<engine::Transform> catPivot;                                     // weak
  engine::Ref<engine::ui::UILabel> lblFriendShipProgress;                      // weak
  engine::Ref<GaugeActor> friendShipGaugeActor;                                // weak
  engine::Ref<engine::GameObject> titleRescue, titleComeBack;                  // weak
  std::vector<std::vector<engine::Ref<engine::ui::UITweener>>> tweensForStar;  // weak
  std::vector<engine::Ref<Korvi::UIPlaySoundKit>> soundsForStar;               // weak
  OnClick onClickStages;
  OnClick onClickReplay;
  Action onEndStarAct = [] {};
  int starNum = 0;

  void Init(Korvi::PopupType type) override;
  /// The coins of the stage count up once the popup stands open.
  void OnFinishOpening() override;
  /// Called by the game controller right after opening. `addedStarNum` and `hideBtnDaily` are not used.
  void Set(int totalMove, int starCount, int addedStarNum, Korvi::GameClearResult clearResult, bool hideBtnDaily,
           Action openingActEnd, OnClick stagesAction, OnClick nextAction, OnClick replayAction);
  /// Opens the clear popup and sets it; null while it is open already.
  static PanelClear* Show(int totalMove, int starCount, int addedStarNum, Korvi::GameClearResult clearResult,
                          bool hideBtnDaily, Action openingActEnd, OnClick stagesAction, OnClick nextAction,
                          OnClick replayAction);

  bool IsButtonsDisabled() override;
  /// The last stage of a hard or travel level, or of the last normal level, has no next.
  bool IsNextLocked() override;
  void SkipAct() override;
  void SetButtonsActive(bool on) override;
  void StopAllSound() override;
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) override;

  void OnClick_Stages();
  void OnClick_Replay();
  void LateUpdate() override;

  /// The coins of this stage: the rewarded and the found ones.
  static int StageCoins();
  /// The friendship total of a cat: its next level's need when owned, else what obtaining it needs;
  /// 0 for a cat the table does not know.
  static int FriendShipTotal(int catId);

  static PanelClear* Create(engine::Transform* parent);

 protected:
  void CancelOpeningActEnd() override;

 private:
  void SetFriendShipProgress();
  void SetStars(int count);
  void OnEndStarAct();
  void StartFriendShipAct();
  void UpdateCoins();
  void ShowFriendShip(int shown, int total);
  void ProcGameRetry(int level, int stage);
  /// Keeps the cat's and the particles' renderers drawn above the popup's panels.
  void KeepOverlayAbovePanels();

  Korvi::Task starActEnd_;
  bool actEnded_ = true;
  int friendShipTotal_ = 0;
  bool catAtMax_ = false;
  struct Overlay {
    engine::Ref<engine::Renderer> renderer;  // weak
    int baseOrder = 0;
  };
  std::vector<Overlay> overlay_;
};
