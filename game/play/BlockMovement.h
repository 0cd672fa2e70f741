#pragma once
// BlockMovement: the drag component of every block on the board, the cat
// included. One finger picks the block up and slides it along its own axis
// inside the free range of the current board. A plain release snaps it to the
// nearest cell with a short tween; a flick throws it by the finger's speed and
// lets it spring into the cell it reaches; a flick of the cat with a free exit
// path sends it out. Every release writes the block's new cell into
// GameControllerBase::GameBoard(), counts a move when the cell changed and
// records the undo entry. In hint mode only the hint's block takes a touch,
// flicks count as releases and a release lands on the ghost.
//
// A touch on a block whose release tween or spring still runs takes the move
// over: the block re-reads its cell from where it stands, and the move goes
// on (one move, one undo entry when it comes to rest).
//
// What this component refuses, and why:
//  - a fixed obstacle takes no touch at all: the board never slides it;
//  - a block under the undo tween takes no touch: the undo already put it on
//    its cell in the board, and a touch would re-read it from mid-way;
//  - taking a move over never writes a cell another block holds: when the cell
//    nearest to where the block stands is taken, the move keeps the cell it
//    was heading for (which the board gave it when it was released).

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Subscription.h"
#include "puzzle/board/Block.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine
class AnimationPlayer;
class BlockState;
class GameControllerBase;

class BlockMovement : public engine::Behaviour {
 public:
  enum class StateType { init = 0, move = 1, released = 2 };

  static constexpr const char* kTouchUpTween = "TouchUpTween";
  static constexpr const char* kUndoTween = "UndoTween";

  float OFFSET_Y_MOVE = 0.028f;
  float OFFSET_Y_MOVE_CAT = 0.014f;
  float DRAG_STRENGTH = 20;
  float DRAG_STRENGTH_CLEAR = 17;

  std::vector<engine::Ref<BlockState>> states;  // weak; empty for the cat
  Block thisBlock;
  Block previousBlock;
  int thisblockId = 0;
  bool isthiscurrHintObj = false;
  float Left = 0, Right = 0, Up = 0, Down = 0;
  engine::Vector2 startPos;
  engine::Coroutine routineDragBlock;
  engine::Ref<GameControllerBase> gameController;  // weak
  engine::Ref<engine::Renderer> bodyRenderer;      // weak
  engine::Ref<engine::GameObject> touchTarget;     // weak
  engine::Ref<engine::GameObject> dragTarget;      // weak
  engine::Vector3 touchPosOld;
  bool touchStartInHintMode = false;
  bool touchUpInHintMode = false;
  int touchOrder = 0;
  engine::Ref<AnimationPlayer> aniPlayer;                 // weak
  std::vector<engine::Ref<engine::Transform>> catBodies;  // weak
  std::vector<engine::Vector3> catBodyOriginPoses;
  /// The touch dispatcher's five callbacks for this block, held while it is enabled.
  std::vector<engine::Subscription> touchCallbacks;

  /// Keeps the controller, finds the body and the animation player, clears
  /// every touch mark and enters state init (the cat starts its idle clip).
  void Init(GameControllerBase* controller);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void On_TouchStart(engine::Vector3 position);
  void On_TouchDown(engine::Vector3 position);
  void On_TouchUp(engine::Vector3 position);
  void On_DragStart();
  void On_DragEnd(engine::Vector2 force);
  /// The release tween's end.
  void OnEndTouchUpTween();

  /// Centre of the body's bounds (the hint arrow stands there).
  engine::Vector3 GetBodyCenterPos() const;
  bool CheckNoTouchStart() const { return !touchTarget; }
  bool IsDragging() const { return static_cast<bool>(dragTarget); }
  bool IsMoving() const { return touchTarget || dragTarget; }
  bool IsPositionChanged() const { return !thisBlock.Equals(previousBlock); }
  bool IsPlayer() const;
  bool IsCat() const { return states.empty(); }
  bool IsInRange(engine::Vector3 position) const;
  void SetBlockPos(BlockOrientation::Orientation orientation, float value);

  /// The column (for `GetTargetPow`) or row nearest to `value` clamped into the
  /// drag range, measured from `start`; halves go to the even cell; at most 5.
  int GetTargetPow(float start, float value) const;
  int GetTargetRow(float start, float value) const;

  void ChangeState(StateType type);
  /// Stops this block's release tween (no other block's) and clears the touch.
  void StopTouch();
  /// Stops the spring and clears the drag.
  void StopDrag();

 private:
  void SetRange();
  /// The cell nearest to where the object stands, written into the board
  /// unless another block holds it.
  void UpdateGameBoard();
  void WriteCell(int value);
  float AxisCoordinate() const;
  int TargetCell(float coordinate) const;
  void SavePrev();
  void CountMove();
  void PlayClearFX();
  void PlayMoveEndFX();
  void EndOfSpring();
  bool IsUnderUndoTween() const;
  engine::Routine DragBlock(float target, BlockOrientation::Orientation orientation, float strength,
                            std::function<void()> endAction);
  void PlayCatTouchStart();
  void PlayCatTouchEnd();
};
