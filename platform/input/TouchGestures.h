#pragma once
// The touch-gesture layer for one finger: touch start, touch down (every
// frame while held, from the frame after the start), touch up, drag start
// (once the finger has moved past the drag threshold) and drag end. At the
// release of a dragging finger, drag end comes before touch up.
//
// Every event carries the object picked under the finger when the touch
// started, for the whole touch: a dragged object that lags behind the finger
// still receives its own release.

#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"

namespace engine {

class GameObject;

enum class GestureType { TouchStart, TouchDown, TouchUp, DragStart, DragEnd };

struct GestureEvent {
  GestureType type;
  GameObject* picked = nullptr;  // may be null: nothing under the finger
  Vector2 position;              // screen pixels, y up
  Vector2 startPosition;
  Vector2 delta;  // movement since the previous frame
};

class TouchGestures {
 public:
  using Handler = std::function<void(const GestureEvent&)>;
  /// Subscribes to one kind of event until the returned handle ends. A
  /// handler ended while an event is being raised is not called for it; one
  /// subscribed meanwhile is called from the next event on.
  [[nodiscard]] static Subscription Subscribe(GestureType type, Handler handler);
  /// Picks the object under a screen position (the puzzle installs a ray cast through its camera).
  static void SetPicker(std::function<GameObject*(Vector2)> picker);
  /// Pixels the finger must move before a drag starts.
  static void SetDragThreshold(float pixels);
  /// Reads this frame's touch and raises the events; hooked into the frame by Install.
  static void Process();
  /// Hooks Process into the PreUpdate phase of every frame (and Input into the frame's start).
  /// Call after the engine starts; calling again replaces the hooks.
  static void Install();
  /// Forgets the touch in progress and every subscription (tests); the handles
  /// made before then end nothing.
  static void Reset();
};

}  // namespace engine
