#pragma once
// The hidden coins of the board. Up to three coins lie under the blocks of a
// stage; one is found when the move that frees its cell ends, or when the
// player's block is thrown out along its row. A find raises the stage's
// found-coin counter (reported by the game-finish call), shows a rising "+1",
// plays "SFX_Coin" and ticks the haptics.
//
// Coins are placed only on the first stage built after start-up and after
// every clear (GlobalData::CanPutCoin), never on the tutorial stages, which
// still consume the chance.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "foundation/data/Value.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "shell/core/GameEventType.h"

namespace engine {
class Animation;
class BoxCollider;
class Camera;
class GameObject;
class Transform;
namespace ui {
class TweenAlpha;
class TweenPosition;
class UILabel;
}  // namespace ui
}  // namespace engine

class IngameCoinControl;

/// One coin object. Shown and unfound it listens for the moves that may
/// uncover it; found, it stays in its found state until hidden.
class IngameCoin : public engine::Behaviour {
 public:
  enum class StateType { Normal = 0, Touch = 1 };
  using OnClick = std::function<void(IngameCoin*)>;

  engine::Ref<engine::Animation> anim;                    // weak: played when found
  std::array<engine::Ref<engine::GameObject>, 2> states;  // weak: by StateType
  int row = 0;
  int col = 0;
  engine::Ref<IngameCoinControl> owner;  // weak
  OnClick onClick;
  engine::Ref<engine::BoxCollider> coll;  // weak
  bool get = false;

  /// Keeps both, takes the object's box collider, state Normal.
  void Init(IngameCoinControl* owner, OnClick onClick);
  /// Lies on (row, col) at the world position (x, y, z), unfound, listening.
  void Show(int row, int col, float x, float y, float z);
  /// Out of sight and deaf.
  void Hide();
  /// Found: reports to the owner once, then shows the found state.
  void ClickCoin();
  /// Shows only that state's object; Touch also plays the found clip and "SFX_Coin".
  void SetState(StateType state);

  /// BlockMoveEnd: found once no block covers the cell.
  void OnGameEvent_NoParam(Korvi::GameEventType type);
  /// ClearLevelPreNotice: found when the player's block leaves along the coin's row.
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);

 private:
  engine::Subscription gameEvents_, gameEventsWithParam_;  // between Show and Hide
};

/// A rising "+N" over a found coin, on the widget layer.
class IngameCoinPlus : public engine::Behaviour {
 public:
  /// Rise in widget units.
  static constexpr float MOVE_DISTANCE = 200;

  engine::Ref<engine::ui::UILabel> lblDesc;         // weak
  engine::Ref<engine::ui::TweenAlpha> tweenAlpha;   // weak
  engine::Ref<engine::ui::TweenPosition> tweenPos;  // weak
  engine::Ref<engine::Camera> mainCamera;           // weak
  engine::Ref<engine::Camera> uiCamera;             // weak
  bool acting = false;

  /// Takes the cameras, readies both tweens (stopped, the fade reporting its
  /// end) and hides the label.
  void Init();
  /// Shows "+{count}" over `target` and starts the fade and the rise.
  void Play(engine::Transform* target, int count);
  /// The fade has ended: free for the next find (the label stays, faded out).
  void OnFinishAct();
  bool IsActing() const { return acting; }
};

class IngameCoinControl : public engine::Behaviour {
 public:
  static constexpr int COIN_PLUS_COUNT = 1;
  static constexpr int COIN_MAX = 3;
  /// Board rows; also the stride of a cell index (index = column + row x ROW_COUNT).
  static constexpr int ROW_COUNT = 6;
  static constexpr int POW_COUNT = 6;
  /// Odds of 0, 1, 2 and 3 coins on a stage.
  static inline const std::vector<int> kCoinCountWeights = {50, 20, 20, 10};

  /// The coin object's template path.
  std::string coinTemplate = "Coin/IngameCoin";
  /// Set by the lobby's builder.
  std::vector<engine::Ref<IngameCoinPlus>> coinPlusList;  // weak
  std::vector<engine::Ref<IngameCoin>> coins;             // weak
  std::vector<engine::Vector2> coinPosList;

  /// Makes the COIN_MAX coins (hidden), the cell centres from the controller's
  /// LeftTopPositon and BoxSize (so after the game view's set-up) and the
  /// labels, and listens for CreatePuzzle and RequestPutCoin for the rest of the run.
  virtual void Init();
  /// Hides every coin.
  virtual void Clear();
  /// The draw of a new stage: none on a tutorial stage, else 0 to 3 coins by
  /// the weights, each on a distinct covered cell. A board with fewer covered
  /// cells than coins drawn gets one coin per covered cell.
  void PutCoins();
  void PutCoin(IngameCoin* coin, int row, int col, float x, float y, float z);
  void OnClickCoin(IngameCoin* coin);
  /// The first label not acting plays; none when all are acting.
  void PlayCoinPlus(IngameCoin* coin);

  void OnGameEvent_NoParam(Korvi::GameEventType type);
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);

 private:
  void OnCreatePuzzle();
  engine::Subscription gameEvents_, gameEventsWithParam_;
};
