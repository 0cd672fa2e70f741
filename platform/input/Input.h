#pragma once
// Touches, the mouse and keys, as the game reads them during a frame.
//
// The mouse is the first finger: while its left button is held it reads as
// touch 0. A second finger (id 1) exists only by injection, for pinches. Positions are screen pixels of the design-size
// frame (platform/engine/DesignSize.h), y up from the bottom edge. Events arrive through the Inject* calls (from the
// window's event pump, or from tests) and take effect at the start of the next frame, so that "down this frame" and "up
// this frame" hold for one whole frame.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

enum class KeyCode {
  None,
  Escape,
  Return,
  Backspace,
  Delete,
  Tab,
  Space,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  Home,
  End
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
 public:
  /// Fingers reported this frame, those lifted this frame included.
  static int touchCount();
  /// The touch at `index` (finger 0 first when both are down); throws std::out_of_range when there is none.
  static Touch GetTouch(int index);
  /// Is the second finger read? Switching it off leaves only finger 0.
  static bool multiTouchEnabled() { return multiTouch_; }
  static void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

  static Vector3 mousePosition();
  /// Button 0 is the left button (the finger); 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Wheel movement this frame (positive: away from the user).
  static Vector2 mouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKeyDown();
  /// Text typed this frame (UTF-8).
  static const std::string& inputString();
  /// The window was asked to close.
  static bool quitRequested();

  // ---- Feeding ----
  static void InjectPointerDown(Vector2 position, int button = 0);
  static void InjectPointerMove(Vector2 position);
  static void InjectPointerUp(Vector2 position, int button = 0);
  static void InjectScroll(Vector2 delta);
  static void InjectKey(KeyCode key, bool down);
  static void InjectText(const std::string& utf8);
  /// Puts the second finger down at `position`, or moves it there while it is down.
  static void InjectSecondTouch(Vector2 position);
  static void InjectSecondTouchUp();

  /// A window of the platform over the whole game (a full-screen ad) takes the
  /// player's input as a phone's would: in every frame that starts while
  /// `covers` answers true, the game reads no key and no typed text (the back
  /// key included), and the touch gestures see no finger. The widget toolkit
  /// still routes touches, so the window's own buttons work. A reset keeps the question.
  static void SetCover(std::function<bool()> covers);
  /// This frame started under such a window.
  static bool covered();

  /// Applies the queued events; the frame's first step (installed by Install).
  static void BeginFrame();
  /// Hooks BeginFrame into the start of every frame (and the window's event pump, when a
  /// window exists). Call after the engine starts; calling again replaces the hook.
  static void Install();
  /// Forgets every pressed button, key and queued event (tests).
  static void Reset();

 private:
  static inline bool multiTouch_ = true;
};

}  // namespace engine
