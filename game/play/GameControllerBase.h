#pragma once
// GameControllerBase: the game view's stage controller. It builds the board of
// the current puzzle with a block object per block, shows the stage's labels,
// wires the in-game buttons, moves between the stages of a level, counts and
// undoes moves, runs the hint mode, and rates, records and reports the clear.
//
// The board being played, its geometry, the hint mode and the undo records are
// the live controller's play state, reached through class-wide accessors: the
// block components, the hidden coins and the idle hint checker read them. The
// board is changed in place: every block release moves one of its blocks, an
// undo moves it back; the solver works on copies.
//
// Split by phase: GameControllerBase.cpp (set-up and navigation),
// GameControllerPlay.cpp (moves, undo, events, hint mode) and
// GameControllerClear.cpp (clear, rating and the report to the backend).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/data/Value.h"
#include "game/play/BoxedBoardSolution.h"
#include "online/records/DRecords.h"
#include "online/service/ResponseState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Subscription.h"
#include "puzzle/board/Board.h"
#include "puzzle/board/BoardSolution.h"
#include "shell/core/GameClearResult.h"
#include "shell/core/GameEventType.h"
#include "shell/core/PopupType.h"

namespace engine {
class Animation;
namespace ui {
class UIButton;
class UILabel;
}  // namespace ui
}  // namespace engine
namespace Korvi {
class AnimationEndListener;
}
class NumberPlusActor;
class LevelMark;
class HintButton;
class TutorialHint;
class TutorialCoin;
class CatFriendShipView;

class GameControllerBase : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  /// One undo record: the block at `index` as it stood before the move made by
  /// the touch numbered `order`, and the move count before it.
  struct blockdata {
    int index = 0;
    int order = 0;
    Block block;
    int SolutionBoardNo = 0;
  };

  /// The two ghosts of the hint, owned by the block pool.
  class HintBlock {
   public:
    HintBlock(engine::GameObject* two, engine::GameObject* three) : hintObj_2(two), hintObj_3(three) {}
    /// Hides both, then shows and answers the ghost of length 2, or of 3 for any other length; null
    /// when the pool had none.
    engine::GameObject* Get(int length);
    void HideAll();

    engine::Ref<engine::GameObject> hintObj_2;  // weak
    engine::Ref<engine::GameObject> hintObj_3;  // weak
  };

  /// What one play of the game view holds: the board being played, its
  /// geometry, the hint mode and the undo records. The live controller (the
  /// one made last, until it is destroyed) owns it, so none of it outlives
  /// that controller. While no controller lives (before the game view is
  /// built, after it goes, and for a block or a coin tested alone) the
  /// accessors below reach a stand-in that every new controller empties.
  struct PlayState {
    bool HintMode = false;
    /// Undo records of the stage, sorted by touch order.
    std::vector<blockdata> blockpositionList;
    /// The position of a block whose first cell is row 0, column 0 (the name keeps its missing i).
    engine::Vector2 LeftTopPositon{-2.35f, 2.05f};
    /// Cell edge in hundredths of a world unit.
    float BoxSize = 77;
    /// The solution the hint follows.
    std::optional<BoardSolution> sln;
    /// The board being played, shared with the puzzle core; none outside a stage.
    std::optional<Board> GameBoard;
    /// The block object of each block, same index as in GameBoard.
    std::vector<engine::Ref<engine::GameObject>> gameObjs;  // weak
    std::optional<HintBlock> hintBlock;
  };

  GameControllerBase();
  ~GameControllerBase() override;

  /// The live controller's play state, or the stand-in while none lives.
  static PlayState& Play();
  // The play state under the names the block components, the hidden coins and the hint checker use.
  static bool& HintMode() { return Play().HintMode; }
  static std::vector<blockdata>& blockpositionList() { return Play().blockpositionList; }
  static engine::Vector2& LeftTopPositon() { return Play().LeftTopPositon; }
  static float& BoxSize() { return Play().BoxSize; }
  static std::optional<BoardSolution>& sln() { return Play().sln; }
  static std::optional<Board>& GameBoard() { return Play().GameBoard; }
  static std::vector<engine::Ref<engine::GameObject>>& gameObjs() { return Play().gameObjs; }
  static std::optional<HintBlock>& hintBlock() { return Play().hintBlock; }

  /// Forgets the stand-in play state and the solver (a new run).
  static void ResetRunState();
  /// The current board for Board::SetCurrentBoardSource, or null.
  static Board* CurrentBoard() { return GameBoard() ? &*GameBoard() : nullptr; }
  static float CellSize() { return BoxSize() / 100.0f; }
  /// World position of a block's first cell, z 0.
  static engine::Vector3 GetBlockPosition(const Block& block);
  /// Eight cells right of the origin, y and z 0; blocks use only its x.
  static engine::Vector3 GetExitPosition();
  /// Rotation, name and world position of a block object (or a ghost) for `block`.
  static void SetTransformBlock(engine::GameObject* object, const Block& block);

  // ---- template references (weak; set by the view's builder)
  engine::Ref<engine::ui::UIButton> btnPause, btnUnDo, btnRetry, btnShop, btnStagePrev, btnStageNext, btnPrev,
      btnPlayerChange, btnDragFactorDown, btnDragFactorUp;
  engine::Ref<HintButton> btnHint;
  engine::Ref<CatFriendShipView> catFriendShipView;
  engine::Ref<TutorialHint> tutorialHint;
  engine::Ref<TutorialCoin> tutorialCoin;
  engine::Ref<engine::ui::UILabel> lblLevel, lblStage, lblCurrentMoves, lblBestMoves, lblDragFactor;
  engine::Ref<NumberPlusActor> lblCurCoin;
  engine::Ref<LevelMark> levelMark;
  std::vector<engine::Ref<engine::GameObject>> stars;
  engine::Ref<engine::Transform> bgParent;
  engine::Ref<engine::GameObject> transObj, hintButtonGuide, HintArrow, Solvingobj, runAwayCatAct, widNewCat,
      widNewDeco;
  engine::Ref<Korvi::AnimationEndListener> animNewCat, animClear;
  engine::Ref<engine::Transform> uiAttachedOnBoardTop;
  float uiAttachedOnBoardTopOffsetY = 0;

  // ---- fields with defaults
  float boxSize = 77;
  engine::Vector2 LeftTopPos{-2.35f, 2.05f};
  float dragFactor = 0.1f;
  int curBgID = -1;
  int curStageID = 1;

  // ---- stage state
  int bestMoves = 0;
  Korvi::GameClearResult clearResult = Korvi::GameClearResult::good;
  int clearStarNum = 0, addedStarNum = 0;
  int touchOrder = 0;
  int hintMove = 0;
  bool useHint = false;
  bool levelClear = false;
  bool isUndoing = false;
  int curCoin = 0;
  bool canReceiveReward = false;
  bool noClearedStage = false;
  std::optional<DReward> stageReward;
  engine::Ref<engine::Animation> hintArrowAnim;  // weak

  // ---- set-up and navigation
  virtual void Init();
  virtual void Enter();
  virtual void Exit();
  void SetPuzzle();
  void ClearStage();
  void SetNewLevel();
  void Replay();
  bool CheckBlock(int row, int col) const;
  /// The player's block stands past column 4.
  static bool IsCleared();
  /// The exit path is free from the player's column `playerPow`.
  static bool IsCleared(int playerPow);
  int GetStageMinMove() const;
  int EndStageID() const;
  static bool IsFirstStageInFirstLevel();
  static bool IsSecondStageInFirstLevel();
  static bool IsMaxLevel(int levelId);
  float DragFactor() const { return dragFactor; }
  void SetDragFactor(float amount);
  void SetResultUI();
  void UpdateNewCatAndDecoGuide();
  /// The back key in the game view with the screen free.
  virtual void OpenPausePanel();
  /// Closes a tutorial overlay that is up, as its close button does; false when none is.
  /// The overlay lies over the view and under every popup, so the back key meets it
  /// before the view and after the popups.
  bool CloseShownTutorial();
  /// Takes the hint arrow off the player block before it is re-created.
  virtual void DetachHintArrow();
  void HideArrow();
  void ShowTransObj();
  void HideTransObj();
  void SetNextStageButton();
  void SetPrevStageButton();
  void OnClick_StagePrev();
  void OnClick_StageNext();
  void OnClick_Prev();
  void OnClick_ReplayOfPopup(Korvi::PopupType popupType);
  void InitPlayer(engine::GameObject* object, int index) { InitBlockObject(object, index, "Player"); }
  void InitBlock(engine::GameObject* object, int index) { InitBlockObject(object, index, "Game"); }

  // ---- moves, undo and hint mode
  int TotalMove() const { return totalMove; }
  void SetTotalMove(int value);
  void SetCurrMove() { SetTotalMove(totalMove + 1); }
  void OnClick_UnDo();
  void Undo();
  void UndoDone() { isUndoing = false; }
  void OnHint_Activate();
  void OnHint_Deactivate();
  void SetHint();
  void SetHint(const BoardSolution& solution, int move);
  void UpdateHintMove() { hintMove++; }
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);
  void OnGameEvent_NoParam(Korvi::GameEventType type);

  // ---- clear, rating and result
  void LevelClear();
  Korvi::GameClearResult CalcClearResult() const;
  static int ConvertClearResultToStarNum(Korvi::GameClearResult result);
  /// Reports the clear (finish, then exit) and opens the popups that follow; `onEnd` runs when the
  /// clear popup's opening act has ended.
  virtual void OpenClearPopup(Action onEnd);
  void ProcGameFinish(const DReqGameResult& request, Action onEnd);
  void ProcGameExit(Action onEnd);
  void GotoNextStage();
  /// The clear popup's three buttons, given the popup and whether its reward ad was watched.
  void OnClearPopup_Stages(Korvi::PopupType popupType, bool watchedAd);
  void OnClearPopup_Next(Korvi::PopupType popupType, bool watchedAd);
  void OnClearPopup_Replay(Korvi::PopupType popupType, bool watchedAd);
  void PlayAnimClear(Action onFinished);
  void StopAnimClear(Action onFinished);

  /// The hint search on a copy of the board; a test may count its runs.
  static inline std::function<std::optional<BoardSolution>(const Board&)> solver;

 protected:
  void InitBlockObject(engine::GameObject* object, int index, const std::string& tag);
  void SetBackground(int bgId);
  void PlaceBoardTopUI();
  void SetHintStageEnterAct();
  /// Opens the stage-move confirmation for `move`, or runs it at once.
  void ConfirmStageMove(bool ask, Action move);
  engine::Routine SolveRoutine();
  void StopRoutines();
  void OpenErrorPopup(ResponseState state, Action retry);
  void _HandleRewardStageClearAct(Action onEnd);
  void _OpenClearPopup(Action onEnd);
  void _OpenStageClearPopup(Korvi::GameClearResult result, int stars, int addedStars, Action onOpeningActEnd);
  void OnClearPopupButton(Korvi::PopupType popupType, bool watchedAd, Action then);
  void CloseClearPopup(Korvi::PopupType popupType);
  // The hint button's calls; the button itself comes with the hint button.
  void HintButtonUseHint();
  void HintButtonSetPause();
  void HintButtonSet();

  int totalMove = 0;
  engine::Coroutine solveRoutine;
  bool entered = false;
  engine::Subscription gameEvents_, gameEventsWithParam_;  // between Enter and Exit
  PlayState play_;
  // The controller made last; it lets go in its destructor, so the accessors
  // never reach a play state that is being torn down.
  static inline GameControllerBase* live_ = nullptr;
};
