/*
 * Turns one block's touches into positions on screen and cells on the board. On_TouchStart fixes
 * the move's starting block and its free range, On_TouchDown follows the finger, and then either
 * On_TouchUp starts a tween or On_DragEnd starts a spring. Both write the destination cell before
 * the animation begins, so the board runs ahead of what is seen. thisBlock mirrors the board's
 * entry, and its difference from previousBlock decides whether a move is counted. The range must
 * be set before a coordinate is turned into a cell, because that conversion clamps to it.
 */
#include "game/play/BlockMovement.h"

#include <algorithm>
#include <cmath>

#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/play/BlockState.h"
#include "game/play/GameControllerBase.h"
#include "game/play/TapticManager.h"
#include "game/play/TouchChecker.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIMath.h"
#include "shell/anim/AnimationPlayer.h"

using engine::Vector3;
using Korvi::GameEventType;

namespace {

void PlaySound(const char* id) {
  if (GameManager* manager = GameManager::instance()) manager->PlaySound(id);
}

// Kills only the tweens of this transform with that id.
void KillTweens(const engine::Transform* t, const char* id) {
  for (const auto& tween : engine::TweenManager::TweensById(id))
    if (tween->target() == t) tween->Kill();
}

}  // namespace

void BlockMovement::Awake() {
  states.clear();
  // Child order matters: ChangeState uses the StateType value as an index into this list, so the
  // first state child is init, the second move and the third released.
  for (engine::Transform* child : transform()->children())
    if (auto* state = child->gameObject()->GetComponent<BlockState>()) states.emplace_back(state);
  if (!states.empty()) return;
  // The cat: every part but its body moves down while it is held.
  bool bodySkipped = false;
  for (engine::Transform* t : gameObject()->GetComponentsInChildren<engine::Transform>(true)) {
    if (t == transform()) continue;
    // Only the first object met with this name is left out; a later one would move with the other
    // parts.
    if (!bodySkipped && t->gameObject()->name() == "_") {
      bodySkipped = true;
      continue;
    }
    // The two lists grow together, so one index gives a part and its resting position.
    catBodies.emplace_back(t);
    catBodyOriginPoses.push_back(t->localPosition());
  }
}

void BlockMovement::Init(GameControllerBase* controller) {
  gameController = controller;
  bodyRenderer = nullptr;
  if (engine::Transform* body = transform()->Find("_"))
    bodyRenderer = body->gameObject()->GetComponent<engine::Renderer>();
  isthiscurrHintObj = touchStartInHintMode = touchUpInHintMode = false;
  touchTarget = nullptr;
  dragTarget = nullptr;
  aniPlayer = nullptr;
  for (engine::Animation* anim : gameObject()->GetComponentsInChildren<engine::Animation>()) {
    if (!anim->enabled()) continue;
    engine::GameObject* owner = anim->gameObject();
    AnimationPlayer* player = owner->GetComponent<AnimationPlayer>();
    // A player already on the object is reused, so a repeated Init does not add a second one.
    aniPlayer = player ? player : owner->AddComponent<AnimationPlayer>();
    break;
  }
  if (aniPlayer && gameObject()->CompareTag("Player")) {
    aniPlayer->SetWrapMode("LAniCatClick_Idle", engine::WrapMode::Loop);
    aniPlayer->Play("LAniCatClick_Idle");
  }
  ChangeState(StateType::init);
}

void BlockMovement::OnEnable() {
  TouchChecker* checker = TouchChecker::instance();
  engine::GameObject* go = gameObject();
  touchCallbacks.clear();
  touchCallbacks.push_back(checker->AddCallback_TouchStart(go, engine::ui::WeakCall(this, &BlockMovement::On_TouchStart)));
  touchCallbacks.push_back(checker->AddCallback_TouchDown(go, engine::ui::WeakCall(this, &BlockMovement::On_TouchDown)));
  touchCallbacks.push_back(checker->AddCallback_TouchUp(go, engine::ui::WeakCall(this, &BlockMovement::On_TouchUp)));
  touchCallbacks.push_back(checker->AddCallback_DragStart(go, engine::ui::WeakCall(this, &BlockMovement::On_DragStart)));
  touchCallbacks.push_back(checker->AddCallback_DragEnd(go, engine::ui::WeakCall(this, &BlockMovement::On_DragEnd)));
}

void BlockMovement::OnDisable() { touchCallbacks.clear(); }

// ---- queries

bool BlockMovement::IsPlayer() const {
  // The cat is the board's first block, compared by value and not by id, so the answer depends on
  // thisBlock being in step with the board.
  const Board* board = GameControllerBase::CurrentBoard();
  return board && !board->Blocks().empty() && thisBlock.Equals(board->Blocks()[0]);
}

bool BlockMovement::IsInRange(Vector3 p) const {
  // Only the block's own axis is tested; the other coordinate does not change during a slide.
  if (thisBlock.IsHorizontal()) return Left <= p.x && p.x <= Right;
  return Down <= p.y && p.y <= Up;
}

void BlockMovement::SetBlockPos(BlockOrientation::Orientation orientation, float value) {
  Vector3 p = transform()->position();
  if (orientation == BlockOrientation::Horizontal)
    p.x = value;
  else
    p.y = value;
  transform()->SetPosition(p);
}

Vector3 BlockMovement::GetBodyCenterPos() const {
  return bodyRenderer ? bodyRenderer->bounds().center : transform()->position();
}

float BlockMovement::AxisCoordinate() const {
  const Vector3 p = transform()->position();
  return thisBlock.IsHorizontal() ? p.x : p.y;
}

namespace {
int NearestCell(float start, float clamped) {
  // The distance has no sign, which lets columns (x rising) and rows (y falling) share the
  // formula. With start 0 and cell size 1, a coordinate of 2.5 gives 2, 3.5 gives 4, and -3 on the
  // vertical axis gives row 3.
  const double d = static_cast<double>(std::fabs(start - clamped) / GameControllerBase::CellSize());
  // Halves go to the even neighbour (the default rounding mode).
  return std::min(static_cast<int>(std::nearbyint(d)), 5);
}
}  // namespace

int BlockMovement::GetTargetPow(float start, float value) const {
  // Clamping comes first, so a coordinate beyond a neighbouring block ends at the last free cell
  // instead of inside that block.
  return NearestCell(start, std::max(Left, std::min(value, Right)));
}

int BlockMovement::GetTargetRow(float start, float value) const {
  return NearestCell(start, std::max(Down, std::min(value, Up)));
}

int BlockMovement::TargetCell(float coordinate) const {
  // The distance from startPos is taken directly as the index, so startPos has to be the position
  // of cell 0 on the block's axis.
  const int cell =
      thisBlock.IsHorizontal() ? GetTargetPow(startPos.x, coordinate) : GetTargetRow(startPos.y, coordinate);
  return std::min(cell, 5);
}

void BlockMovement::WriteCell(int value) {
  if (!GameControllerBase::GameBoard()) return;
  // The block handed back by the board replaces thisBlock, which keeps the two in step; without a
  // board neither changes.
  thisBlock = GameControllerBase::GameBoard()->AddNewValue(thisblockId, value);
}

void BlockMovement::UpdateGameBoard() {
  Board* board = GameControllerBase::CurrentBoard();
  if (!board) return;
  // The new cell is tried on a copy, so thisBlock stays as it was if the check fails.
  Block candidate = thisBlock;
  const int cell = TargetCell(AxisCoordinate());
  if (candidate.IsHorizontal())
    candidate.SetColumn(cell);
  else
    candidate.SetRow(cell);
  std::vector<Block> others = board->Blocks();
  // The block's own entry is removed, or the candidate would collide with the cell it comes from.
  // thisblockId serves as the index here and must lie within the list.
  others.erase(others.begin() + thisblockId);
  if (Board::Check(others, candidate)) WriteCell(cell);
}

// ---- range

void BlockMovement::SetRange() {
  const Board* board = GameControllerBase::CurrentBoard();
  if (!board) return;
  const Board::Movement m = board->CalculateMovement(thisblockId);
  const float c = GameControllerBase::CellSize();
  const engine::Vector2 origin = GameControllerBase::LeftTopPositon();
  const Vector3 p = transform()->position();
  if (thisBlock.IsHorizontal()) {
    // The cross axis is pinned to the present position, so only the block's own axis has any
    // width.
    Up = Down = p.y;
    const float cellX = origin.x + c * thisBlock.Column();
    // With cell size 1, a block at x 2 with one free cell on the left and two on the right gets
    // the range 1 to 4. On a side with no free cell the limit is the block's own cell, so one
    // caught at 2.3 with column 2 and no room gets 2 to 2.3 and can still slide home.
    Left = m.Left > 0 ? p.x - c * m.Left : cellX;
    Right = m.Right > 0 ? p.x + c * m.Right : std::max(p.x, cellX);
  } else {
    Left = Right = p.x;
    const float cellY = origin.y - c * thisBlock.Row();
    // Rows count downwards while y rises: with origin y 0 and cell size 1, row 2 lies at -2. Hence
    // Up adds, Down subtracts, and the blocked lower side takes the smaller of the two values.
    Up = m.Up > 0 ? p.y + c * m.Up : cellY;
    Down = m.Down > 0 ? p.y - c * m.Down : std::min(p.y, cellY);
  }
}

// ---- touches

bool BlockMovement::IsUnderUndoTween() const {
  for (const auto& tween : engine::TweenManager::TweensById(kUndoTween))
    if (tween->target() == transform()) return true;
  return false;
}

void BlockMovement::On_TouchStart(Vector3 position) {
  if (!gameController || !GameControllerBase::GameBoard()) return;
  if (thisBlock.BlockType() == Korvi::BlockType::obstacleFixed) return;
  if (GameControllerBase::HintMode() && !isthiscurrHintObj) return;
  // In hint mode the mark stays set until the release tween ends, so the hinted block cannot be
  // picked up a second time meanwhile.
  if (touchStartInHintMode || IsUnderUndoTween()) return;

  if (IsMoving()) {
    // A release tween has counted and recorded its move already: the new touch
    // is a move of its own. A spring counts when it rests, so it goes on.
    const bool releaseCounted = !IsDragging();
    // The flag above has to be read before StopDrag clears dragTarget. Tween and spring are both
    // stopped before the cell is read, so neither goes on moving the block.
    StopTouch();
    StopDrag();
    UpdateGameBoard();
    if (releaseCounted) {
      // A caught spring skips this and keeps its old starting block: thrown from column 1, caught
      // at 3 and let go at 4, it counts as one move from 1 to 4.
      previousBlock = thisBlock;
      touchOrder = gameController->touchOrder++;
    }
  } else {
    previousBlock = thisBlock;
    touchOrder = gameController->touchOrder++;
  }

  // This needs the cell settled above, since the free cells are counted from the block's place on
  // the board.
  SetRange();
  ChangeState(StateType::move);
  touchTarget = gameObject();
  touchPosOld = position;
  if (GameControllerBase::HintMode()) touchStartInHintMode = true;

  Korvi::EventBus::Dispatch(GameEventType::BlockMoveStart);
  PlayCatTouchStart();
  TapticManager::Selection();
}

void BlockMovement::On_TouchDown(Vector3 position) {
  if (!touchTarget) return;
  if (GameControllerBase::HintMode() && !isthiscurrHintObj) return;
  // The block moves by the finger's travel since the last call, so it keeps its offset from the
  // finger instead of jumping under it.
  Vector3 next = transform()->position();
  if (thisBlock.IsHorizontal())
    next.x += position.x - touchPosOld.x;
  else
    next.y += position.y - touchPosOld.y;
  // A step that would leave the range is dropped whole, not cut to the edge. touchPosOld advances
  // all the same, so travel beyond the limit is not stored up and the block follows as soon as the
  // finger turns back.
  if (IsInRange(next)) transform()->SetPosition(next);
  touchPosOld = position;
}

void BlockMovement::On_TouchUp(Vector3) {
  // When a drag has begun, On_DragEnd finishes the move and this call leaves it alone.
  if (!touchTarget || IsDragging() || !gameController) return;
  const bool hint = GameControllerBase::HintMode();
  if (hint) {
    if (!isthiscurrHintObj || !touchStartInHintMode || touchUpInHintMode) return;
    touchUpInHintMode = true;
  }

  WriteCell(TargetCell(AxisCoordinate()));
  float time = 0.01f;
  if (hint && GameControllerBase::hintBlock()) {
    if (engine::GameObject* ghost = GameControllerBase::hintBlock()->Get(thisBlock.Length())) {
      const Vector3 g = ghost->transform()->position();
      // The ghost's cell replaces the one just written, so the block goes there wherever it was
      // let go, within its range.
      WriteCell(TargetCell(thisBlock.IsHorizontal() ? g.x : g.y));
    }
    time = 0.05f;
  }

  // Read after the last WriteCell, so the tween heads for the final cell.
  Vector3 destination = GameControllerBase::GetBlockPosition(thisBlock);
  const bool leaves = IsPlayer() && GameControllerBase::IsCleared(thisBlock.Column());
  // Released through the exit, the cat leaves along its row as a flick does: the
  // coins on that row are found now, before the clear reports the coins found.
  if (leaves) Korvi::EventBus::Dispatch(GameEventType::ClearLevelPreNotice, Korvi::Value(thisBlock.Row()));
  if (hint && leaves) {
    destination.x = GameControllerBase::GetExitPosition().x;
    PlayClearFX();
    time = 0.1f;
  }

  // The move is counted before the tween starts, which is why a touch that catches the tween
  // begins a new move.
  if (IsPositionChanged()) CountMove();

  auto tween = engine::Tweens::Move(transform(), destination, time);
  tween->SetEase(engine::Ease::Linear).SetId(kTouchUpTween);
  tween->OnComplete(engine::ui::WeakCall(this, &BlockMovement::OnEndTouchUpTween));
  engine::TweenManager::Add(tween);
  PlayCatTouchEnd();
}

void BlockMovement::On_DragStart() {
  if (!touchTarget || GameControllerBase::HintMode()) return;
  // A release tween left running would write the position alongside the spring.
  KillTweens(transform(), kTouchUpTween);
  dragTarget = gameObject();
}

void BlockMovement::On_DragEnd(engine::Vector2 force) {
  if (!touchTarget || GameControllerBase::HintMode() || !gameController) return;
  const bool horizontal = thisBlock.IsHorizontal();
  // The flick is added to where the block stands. At x 1 with a force of 10 and a factor of 0.2,
  // wanted is 3; if Right is 2, TargetCell brings it back to the cell at 2.
  const float wanted = AxisCoordinate() + (horizontal ? force.x : force.y) * gameController->DragFactor();
  WriteCell(TargetCell(wanted));
  const Vector3 cell = GameControllerBase::GetBlockPosition(thisBlock);
  float target = horizontal ? cell.x : cell.y;
  float strength = DRAG_STRENGTH;

  if (IsPlayer() && GameControllerBase::IsCleared(thisBlock.Column())) {
    Korvi::EventBus::Dispatch(GameEventType::ClearLevelPreNotice, Korvi::Value(thisBlock.Row()));
    // The row is sent out in the line above, before the exit value replaces thisBlock.
    thisBlock = GameControllerBase::GameBoard()->SetExitValue();
    target = GameControllerBase::GetExitPosition().x;
    strength = DRAG_STRENGTH_CLEAR;
    PlayClearFX();
  }
  // The board already holds the destination; the spring only brings the object there, and the move
  // is counted when it rests.
  routineDragBlock = StartCoroutine(
      DragBlock(target, thisBlock.Orientation(), strength, engine::ui::WeakCall(this, &BlockMovement::EndOfSpring)));
}

engine::Routine BlockMovement::DragBlock(float target, BlockOrientation::Orientation orientation, float strength,
                                         std::function<void()> endAction) {
  const bool horizontal = orientation == BlockOrientation::Horizontal;
  float cur = horizontal ? transform()->position().x : transform()->position().y;
  for (;;) {
    float next = engine::ui::UIMath::SpringLerp(cur, target, strength, engine::Time::deltaTime());
    // Within 0.01 of the target the position becomes the target itself, which also ends the loop
    // in this same pass.
    if (std::fabs(target - next) < 0.01f) next = target;
    SetBlockPos(orientation, next);
    cur = next;
    if (std::fabs(cur - target) < 0.01f) {
      SetBlockPos(orientation, target);
      routineDragBlock = {};  // over: the end action's StopDrag finds nothing to stop
      endAction();
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// ---- end of a move

void BlockMovement::OnEndTouchUpTween() {
  if (GameControllerBase::IsCleared()) {
    if (gameController) gameController->LevelClear();
  } else {
    PlayMoveEndFX();
    if (GameControllerBase::HintMode()) {
      // The marks are cleared before SetHint chooses the next step; cleared afterwards, they would
      // wipe out a mark it had just put on this block.
      touchStartInHintMode = touchUpInHintMode = isthiscurrHintObj = false;
      if (gameController) {
        gameController->hintMove++;
        gameController->SetHint();
      }
    }
  }
  ChangeState(StateType::released);
  // touchTarget stays set until here, so the block counts as moving for as long as the tween runs.
  StopTouch();
  Korvi::EventBus::Dispatch(GameEventType::BlockMoveEnd);
}

void BlockMovement::EndOfSpring() {
  ChangeState(StateType::released);
  // Counted before LevelClear, so the total already includes the winning move.
  if (IsPositionChanged()) CountMove();
  if (GameControllerBase::IsCleared()) {
    if (gameController) gameController->LevelClear();
  } else {
    PlayMoveEndFX();
  }
  StopTouch();
  StopDrag();
  PlayCatTouchEnd();
  Korvi::EventBus::Dispatch(GameEventType::BlockMoveEnd);
}

void BlockMovement::CountMove() {
  // The undo entry is saved first and holds the total before this move: for the third move it
  // stores 2, then the total becomes 3.
  SavePrev();
  if (gameController) gameController->SetTotalMove(gameController->TotalMove() + 1);
}

void BlockMovement::SavePrev() {
  if (!gameController) return;
  auto& list = GameControllerBase::blockpositionList();
  list.push_back({thisblockId, touchOrder, previousBlock, gameController->TotalMove()});
  // Springs record late, so entries can arrive out of order. If touch 4 is still springing when
  // touch 5 is released, 5 is added first; sorting by order puts 4 back in front.
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
}

void BlockMovement::StopTouch() {
  KillTweens(transform(), kTouchUpTween);
  touchTarget = nullptr;
}

void BlockMovement::StopDrag() {
  if (routineDragBlock && !routineDragBlock.IsDone()) StopCoroutine(routineDragBlock);
  routineDragBlock = {};
  dragTarget = nullptr;
}

// ---- looks and sounds

void BlockMovement::ChangeState(StateType type) {
  if (IsCat()) {
    const Vector3 shift = type == StateType::move ? Vector3{0, OFFSET_Y_MOVE_CAT, 0} : Vector3{};
    // Positions are worked out from the stored origins, so repeated calls do not add up. A part
    // resting at y 0.5 goes to 0.486 while held and back to 0.5 in the other states.
    for (size_t i = 0; i < catBodies.size(); ++i)
      if (catBodies[i]) catBodies[i]->SetLocalPosition(catBodyOriginPoses[i] - shift);
    return;
  }
  for (auto& state : states)
    if (state) state->gameObject()->SetActive(false);
  const size_t index = static_cast<size_t>(type);
  if (index >= states.size() || !states[index]) return;
  BlockState* state = states[index].get();
  // The held look is placed relative to the resting one, not to its own last position, so it does
  // not drift with each touch. Horizontal blocks shift down, vertical ones to the right.
  if (type == StateType::move && states[0]) {
    const Vector3 rest = states[0]->transform()->localPosition();
    Vector3 p = state->transform()->localPosition();
    if (thisBlock.IsHorizontal())
      p.y = rest.y - OFFSET_Y_MOVE;
    else
      p.x = rest.x + OFFSET_Y_MOVE;
    state->transform()->SetLocalPosition(p);
  }
  state->gameObject()->SetActive(true);
  state->Play();
}

void BlockMovement::PlayClearFX() {
  PlaySound("SFX_Exit");
  PlaySound("SFX_Cat_clear");
  TapticManager::Success();
}

void BlockMovement::PlayMoveEndFX() { PlaySound("SFX_Move"); }

namespace {
// One clip once, then a looping one, both cross-faded over 0.1 s.
void CrossFadeThenLoop(AnimationPlayer* player, const char* once, const char* loop) {
  // The second clip starts from a callback, by which time the player may be gone, so it is held
  // weakly and tested there.
  engine::Ref<AnimationPlayer> weak(player);
  player->SetWrapMode(once, engine::WrapMode::Once);
  player->CrossFade(once, 0.1f, [weak, loop] {
    if (!weak) return;
    weak->SetWrapMode(loop, engine::WrapMode::Loop);
    weak->CrossFade(loop, 0.1f);
  });
}
}  // namespace

void BlockMovement::PlayCatTouchStart() {
  if (!aniPlayer || !gameObject()->CompareTag("Player")) return;
  PlaySound("SFX_Cat_click");
  CrossFadeThenLoop(aniPlayer.get(), "LAniCatClick_down", "LAniCatIdle_downIdle");
}

void BlockMovement::PlayCatTouchEnd() {
  if (!aniPlayer || !gameObject()->CompareTag("Player")) return;
  CrossFadeThenLoop(aniPlayer.get(), "LAniCatIdle_up", "LAniCatClick_Idle");
}
