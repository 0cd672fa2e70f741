// The game controller during a stage: the move counter, undo, the events of a
// stage and the hint mode.

#include <algorithm>

#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/play/BlockMovement.h"
#include "game/play/GameControllerBase.h"
#include "game/play/HintButton.h"
#include "game/screens/common/NumberPlusActor.h"
#include "game/screens/stage/PanelMoveReward.h"
#include "platform/anim/Animation.h"
#include "platform/audio/SoundKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "puzzle/board/Puzzle.h"
#include "shell/data/GameData.h"
#include "ui/sound/UIPlaySoundKit.h"

using engine::GameObject;
using engine::Vector3;
using Korvi::GameClearResult;
using Korvi::GameEventType;
using Korvi::PopupType;

namespace {

// Light enough to read on the view's dark backdrop.
engine::Color CounterColour(GameClearResult result) {
  // Perfect and wonderful share the default colour, so the counter changes colour when the count
  // passes bestMoves + 3 and again past bestMoves + 7.
  switch (result) {
    case GameClearResult::good:
      return engine::Color32(255, 120, 80, 255);
    case GameClearResult::great:
      return engine::Color32(240, 170, 30, 255);
    default:
      return engine::Color32(120, 200, 60, 255);
  }
}

BlockMovement* MovementOf(const engine::Ref<GameObject>& go) {
  return go ? go->GetComponent<BlockMovement>() : nullptr;
}

}  // namespace

// ---- the move counter

void GameControllerBase::SetTotalMove(int value) {
  // Stored before the colour is chosen, because CalcClearResult reads the member. Negative values
  // become 0, so a move reward of 3 at 2 moves leaves 0.
  totalMove = std::max(value, 0);
  if (lblCurrentMoves) {
    lblCurrentMoves->color = CounterColour(CalcClearResult());
    lblCurrentMoves->SetText(std::to_string(totalMove));
  }
  if (btnUnDo) btnUnDo->SetIsEnabled(totalMove > 0);
  if (btnRetry) btnRetry->SetIsEnabled(totalMove > 0);
  // Sent on each call that leaves the count above the best, not just on the first crossing: with
  // bestMoves 10, both 11 and 12 send it. A player block that is already out suppresses it.
  if (bestMoves < totalMove && !IsCleared()) Korvi::EventBus::Dispatch(GameEventType::OverBestMoves);
}

// ---- undo

void GameControllerBase::OnClick_UnDo() {
  Korvi::EventBus::Dispatch(GameEventType::ClickIngameButton, Korvi::Value(std::string("UnDo")));
  // Undo comes before the button test because it can disable the button: going from 1 move to 0
  // does so, and the click sound is then played by hand below.
  Undo();
  // A disabled button plays no click sound of its own.
  if (btnUnDo && !btnUnDo->isEnabled()) {
    if (auto* sound = btnUnDo->gameObject()->GetComponent<Korvi::UIPlaySoundKit>())
      engine::SoundKit::Shared().Play(sound->audioID, sound->volume, sound->delay, sound->startTime);
  }
}

// Takes back the newest record. Board and block component are restored at once while the object
// still glides back, so game logic does not wait for the tween. isUndoing turns away further calls
// until the tween ends.
void GameControllerBase::Undo() {
  if (isUndoing || blockpositionList().empty() || !GameBoard()) return;
  isUndoing = true;
  // A copy, since pop_back destroys the element in the list.
  const blockdata r = blockpositionList().back();
  blockpositionList().pop_back();

  GameObject* go = r.index < static_cast<int>(gameObjs().size()) ? gameObjs()[r.index].get() : nullptr;
  if (go) {
    const Vector3 to = GetBlockPosition(r.block);
    // Dividing by a fixed speed makes longer ways take longer: at the default cell of 0.77, three
    // cells are 2.31 units and give a duration of about 0.116.
    const float duration = Vector3::Distance(go->transform()->position(), to) / 20.0f;
    auto tween = engine::Tweens::Move(go->transform(), to, duration);
    tween->SetEase(engine::Ease::Linear).SetId(BlockMovement::kUndoTween);
    tween->OnComplete(engine::ui::WeakCall(this, &GameControllerBase::UndoDone));
    // A tween that is killed may not complete, so both ends release isUndoing; otherwise undo
    // would stay locked.
    tween->OnKill(engine::ui::WeakCall(this, &GameControllerBase::UndoDone));
    engine::TweenManager::Add(tween);
  } else {
    // No tween was started, so no callback would release the flag. The board below is still
    // restored.
    isUndoing = false;
  }

  // A block moves along one axis, so the board takes a single value: the column of a horizontal
  // block or the row of a vertical one.
  GameBoard()->AddNewValue(r.index, r.block.IsHorizontal() ? r.block.Column() : r.block.Row());
  if (BlockMovement* movement = go ? go->GetComponent<BlockMovement>() : nullptr) movement->thisBlock = r.block;

  // In hint mode the count comes from the record instead of being lowered by one, and the hint
  // button is then told to pause.
  if (HintMode()) {
    SetTotalMove(r.SolutionBoardNo);
    SetHint();
    HintButtonSetPause();
  } else if (totalMove > 0) {
    SetTotalMove(totalMove - 1);
  }
}

// ---- events

void GameControllerBase::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  switch (type) {
    case GameEventType::ClosePanel: {
      UpdateNewCatAndDecoGuide();
      const auto* popup = param.TryGet<std::int32_t>();
      // The payload test also covers a ClosePanel event without an integer, for which `popup` is
      // null.
      if (popup && (*popup == static_cast<int>(PopupType::inventory) ||
                    *popup == static_cast<int>(PopupType::hintStageReward))) {
        // Plays the gap between the label and the stored coin count: a label at 100 with curCoin
        // at 150 adds 50.
        if (lblCurCoin && curCoin != static_cast<int>(lblCurCoin->cur))
          lblCurCoin->Plus(static_cast<float>(curCoin - static_cast<int>(lblCurCoin->cur)));
        curCoin = GameData::instance().GetCoin();
      }
      break;
    }
    case GameEventType::ShowHint:
      // Draws the board at index 1 of the solution sent with the event; sln, hintMove and the hint
      // mode stay as they are.
      if (const BoardSolution* solution = BoxedBoardSolution::From(param)) SetHint(*solution, 1);
      break;
    case GameEventType::MoveReward:
      if (const auto* n = param.TryGet<std::int32_t>()) SetTotalMove(totalMove - *n);
      break;
    default:
      break;
  }
}

void GameControllerBase::OnGameEvent_NoParam(GameEventType type) {
  GameManager* manager = GameManager::instance();
  switch (type) {
    case GameEventType::ChangeHintCount:
      if (btnHint) btnHint->UpdateHintCount();
      break;
    case GameEventType::ChangeCoinCount:
      curCoin = GameData::instance().GetCoin();
      break;
    case GameEventType::ChangePlayer:
      // Index 0 is the player's block, as in SetHint.
      if (manager) InitPlayer(manager->GetPlayerBlock(), 0);
      break;
    case GameEventType::BlockMoveStart:
      if (manager) manager->OpenBlock();
      break;
    case GameEventType::BlockMoveEnd:
      if (manager) manager->CloseBlock();
      break;
    case GameEventType::TryRetry:
      if (manager) {
        // The interstitial may outlast the controller, hence the weak reference. Routines are
        // stopped before the stage is set up again.
        engine::Ref<GameControllerBase> self(this);
        manager->HandleInterstitial([self] {
          if (!self) return;
          self->HideTransObj();
          self->StopRoutines();
          self->SetNewLevel();
        });
      }
      break;
    case GameEventType::TryMoveReward:
      PanelMoveReward::Show(totalMove);
      break;
    case GameEventType::HideHint:
      // Clears the drawing but leaves the hint mode on, unlike OnHint_Deactivate.
      if (hintBlock()) hintBlock()->HideAll();
      HideArrow();
      break;
    case GameEventType::ShowHintButtonGuide:
      if (hintButtonGuide) hintButtonGuide->SetActive(true);
      break;
    case GameEventType::HideHintButtonGuide:
      if (hintButtonGuide) hintButtonGuide->SetActive(false);
      break;
    case GameEventType::OnShowAD:
      if (manager) manager->StopSound("SFX_Clear");
      break;
    case GameEventType::ReqCheatClear:
      // Takes the normal clear path, so this clear is also rated, recorded and reported.
      LevelClear();
      break;
    default:
      break;
  }
}

// ---- hint mode

void GameControllerBase::OnHint_Activate() {
  if (GameManager* manager = GameManager::instance()) manager->OpenPopup(PopupType::solve);
  // Stays set when the hint mode ends, because CalcClearResult uses it to withhold perfect after a
  // hint.
  useHint = true;
  if (Solvingobj) Solvingobj->SetActive(true);
  ShowTransObj();
  hintMove = 1;
  // An older search still waiting would otherwise store its own result and close the popup of the
  // new one.
  if (solveRoutine && !solveRoutine.IsDone()) StopCoroutine(solveRoutine);
  solveRoutine = StartCoroutine(SolveRoutine());
  Korvi::EventBus::Dispatch(GameEventType::StartHintMode);
}

engine::Routine GameControllerBase::SolveRoutine() {
  // The search below runs without yielding and holds up the frame, so these two frames let the
  // popup and the solving object appear first.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  std::optional<BoardSolution> found;
  if (GameBoard()) {
    // The search works on a board of its own: the one being played is moved in place.
    const Board copy(std::vector<Block>(GameBoard()->Blocks()));
    found = solver ? solver(copy) : Puzzle::FindSolutionBFS(copy);
  }
  // Stored even when nothing was found, so a solution from an earlier hint cannot be drawn for
  // this position.
  sln() = found;
  if (Solvingobj) Solvingobj->SetActive(false);
  HideTransObj();
  GameManager* manager = GameManager::instance();
  if (sln()) {
    SetHint();
    HintMode() = true;
  } else {
    // No way out from here: nothing to show, so the hint mode stays off.
    engine::Log::Warning("[GameController] the hint found no solution from this position");
    HintMode() = false;
    HintButtonSet();
  }
  if (manager) manager->ClosePopupWithoutTween(PopupType::solve);
}

void GameControllerBase::OnHint_Deactivate() {
  HintMode() = false;
  if (hintBlock()) hintBlock()->HideAll();
  HideArrow();
}

void GameControllerBase::SetHint() {
  if (sln()) SetHint(*sln(), hintMove);
}

// Compares the current board with the solution's board at `move` and draws the difference as a
// ghost and an arrow. The two should be one move apart, since just the first difference on each
// side is used. If a horizontal block stands at column 1 now and at column 3 in the target,
// `removed` is the block at 1 and `added` the one at 3.
void GameControllerBase::SetHint(const BoardSolution& solution, int move) {
  if (!GameBoard()) return;
  // Has to stay a local for the whole method: `target` and `added` point into it.
  const std::vector<Board> boards = solution.ToArray();
  if (move < 0 || move >= static_cast<int>(boards.size())) return;
  const std::vector<Block>& target = boards[move].Blocks();
  const std::vector<Block>& current = GameBoard()->Blocks();
  auto holds = [](const std::vector<Block>& list, const Block& b) {
    return std::any_of(list.begin(), list.end(), [&](const Block& x) { return x.Equals(b); });
  };
  const Block* added = nullptr;
  const Block* removed = nullptr;
  for (const Block& b : target)
    if (!holds(current, b)) {
      added = &b;
      break;
    }
  for (const Block& b : current)
    if (!holds(target, b)) {
      removed = &b;
      break;
    }
  // Equal boards leave nothing to show, and whatever hint is already drawn stays.
  if (!added || !removed) return;

  const Vector3 from = GetBlockPosition(*removed);
  GameObject* moving = nullptr;
  // The object is found by its position, within 0.00001 units, and not by index. One that is still
  // gliding does not match, and the hint is left as it was.
  for (const auto& go : gameObjs()) {
    if (go && (go->transform()->position() - from).sqrMagnitude() < 1e-10f) {
      moving = go.get();
      break;
    }
  }
  if (!moving) return;

  // Cleared on all blocks first, so no more than one carries the mark.
  for (const auto& go : gameObjs())
    if (BlockMovement* m = MovementOf(go)) m->isthiscurrHintObj = false;
  BlockMovement* movement = moving->GetComponent<BlockMovement>();
  if (movement) movement->isthiscurrHintObj = true;

  if (hintBlock()) {
    if (GameObject* ghost = hintBlock()->Get(added->Length())) {
      SetTransformBlock(ghost, *added);
      // When the player's way out is free, the ghost goes to the exit instead of the target cell.
      if (IsCleared(GameBoard()->Blocks()[0].Column())) ghost->transform()->SetPosition(GetExitPosition());
    }
  }

  if (!HintArrow) return;
  if (hintArrowAnim) {
    hintArrowAnim->Stop();
    hintArrowAnim->Play();
  }
  engine::Transform* arrow = HintArrow->transform();
  // Detached first, so that the old parent does not affect the placing, turning and scaling below;
  // the new parent at the end makes the arrow follow its block.
  arrow->SetParent(nullptr);
  arrow->SetPosition(movement ? movement->GetBodyCenterPos() : moving->transform()->position());
  const Vector3 to = GetBlockPosition(*added);
  // Degrees: right (0), left (180), up (90), down (180 about y, then 270).
  Vector3 euler;
  if (added->IsHorizontal())
    euler = to.x > from.x ? Vector3{0, 0, 0} : Vector3{0, 0, 180};
  else
    euler = to.y > from.y ? Vector3{0, 0, 90} : Vector3{0, 180, 270};
  arrow->SetEulerAngles(euler);
  arrow->SetLocalScale({1, 1, 1});
  arrow->SetParent(moving->transform());
}

// ---- the hint button's calls

// Without a hint button (a view built without one) the hint mode still works.
void GameControllerBase::HintButtonUseHint() {
  if (btnHint)
    btnHint->UseHint();
  else
    OnHint_Activate();
}

// Without a button there is no paused state, so the hint mode is left altogether.
void GameControllerBase::HintButtonSetPause() {
  if (btnHint)
    btnHint->SetPause();
  else
    OnHint_Deactivate();
}

void GameControllerBase::HintButtonSet() {
  if (btnHint) btnHint->Set();
}
