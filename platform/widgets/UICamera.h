#pragma once
// UICamera: sits beside the Camera that draws the UI and routes the first
// finger (the mouse acts as that finger) to the topmost widget under it: the
// raycast target with the highest panel depth, then widget depth, that lies
// inside every clipping panel above it. Touches that hit no widget go to the
// fall-through object. Escape and the other keys, typed text and Return (as
// a submit) go to the selected object, else to the fall-through object. A
// pointer that rests on an object (or on nothing: the fall-through object)
// for `tooltipDelay` seconds shows its tooltip until it moves off or presses.

#include <functional>
#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UIEventReceiver.h"

namespace engine::ui {

class UIWidget;

class UICamera : public Behaviour {
 public:
  /// Layers whose widgets receive touches.
  int eventReceiverMask = ~0;
  /// Pixels a press may move and still count as a click (beyond it, it is a drag).
  float mouseClickThreshold = 10;
  float mouseDragThreshold = 4;
  /// Seconds between two clicks for a double click.
  float doubleClickTime = 0.25f;
  /// Seconds the pointer rests before a tooltip shows (unscaled time).
  float tooltipDelay = 1;

  Camera* cachedCamera() const { return GetComponent<Camera>(); }

  /// Receives the touches and keys that no widget takes. Weak.
  static void SetFallThrough(GameObject* go);
  static GameObject* fallThrough();
  /// Sees every notification before its target does (weak); null for none.
  static void SetGenericEventHandler(GameObject* go);

  /// The first enabled UI camera, the one whose culling mask holds `layer`.
  static UICamera* first();
  static UICamera* FindCameraForLayer(int layer);
  /// The object being touched or hovered (null between touches).
  static GameObject* hoveredObject();
  static GameObject* selectedObject();
  static void SetSelectedObject(GameObject* go);
  /// The object the current notification is for, and the screen position of the finger.
  static GameObject* currentTarget();
  static Vector2 lastTouchPosition();
  /// The UI camera that raised the current notification.
  static UICamera* current();
  /// Is a finger pressed on something?
  static bool isDragging();
  /// Fingers held down now (a finger lifted this frame no longer counts).
  static int CountInputSources();
  /// The touch of the finger with that id, when it is reported this frame.
  static std::optional<Touch> GetTouch(int fingerId);

  /// Topmost raycast widget under a screen point, or null.
  static UIWidget* Raycast(Vector2 screen);

  /// Raises one notification on every receiver of `go` (and the generic handler).
  static void Notify(GameObject* go, const std::function<void(UIEventReceiver&)>& call);

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
