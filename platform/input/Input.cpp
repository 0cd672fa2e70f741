/*
 * Queues input events and turns them, once a frame, into a snapshot that the getters read. The
 * hook added by Install polls SDL, converts what it finds into the same queued events that the
 * Inject calls produce, and then runs BeginFrame. BeginFrame clears the one-frame flags, plays the
 * queue in order, asks whether the game is covered, and derives the two touches from button and
 * finger state. Everything but the cover question and the multi-touch switch lives in one State
 * object, so Reset can replace it whole.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticState.h"

namespace engine {

namespace {

// The variable exists so that Reset is registered during static initialisation.
const bool registered = engine::StaticState::Register(&Input::Reset);

struct Event {
  enum Kind { Down, Move, Up, Scroll, Key, Text, SecondDown, SecondUp };
  Event(Kind k, Vector2 p) : kind(k), position(p) {}
  Kind kind;
  // Scroll events carry the wheel delta here; Key, Text and SecondUp events have it ignored.
  Vector2 position;
  int button = 0;
  KeyCode key = KeyCode::None;
  bool keyDown = false;
  std::string text;
};

// Sizes the key arrays, so End must stay the last enumerator: it is 12 now, giving 13 slots. A key
// added after it would index past the arrays.
constexpr int kKeys = static_cast<int>(KeyCode::End) + 1;

struct State {
  std::vector<Event> queue;
  // held persists across frames, while down and up mark changes and are cleared at each
  // BeginFrame.
  std::array<bool, 3> held{}, down{}, up{};
  std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
  // lastMouse is the position before this frame's events, the base for the touch's deltaPosition.
  Vector2 mouse, lastMouse, scroll;
  std::string text;
  bool touchActive = false;  // finger 0 reported this frame
  Touch touch;
  bool secondHeld = false, secondWasHeld = false, secondUp = false;
  Vector2 second, lastSecond;
  Touch secondTouch;  // finger 1, reported while held and in the frame it is lifted
  // 0 means that no hook has been added yet.
  int hookId = 0;
  bool quit = false;
  bool covered = false;  // this frame belongs to a window over the game
};

// Kept apart from State: a reset forgets input, not who may take it.
std::function<bool()>& Cover() {
  static std::function<bool()> cover;
  return cover;
}

State& S() {
  static State s;
  return s;
}

// Keys without a KeyCode become None, which the event pump drops. Keys sharing a code, such as
// Escape and the back key, also share one held flag.
KeyCode FromSdl(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    default:
      return KeyCode::None;
  }
}

}  // namespace

namespace {
bool SecondReported() { return Input::multiTouchEnabled() && (S().secondHeld || S().secondUp); }
}  // namespace

int Input::touchCount() { return (S().touchActive ? 1 : 0) + (SecondReported() ? 1 : 0); }

Touch Input::GetTouch(int index) {
  if (index == 0 && S().touchActive) return S().touch;
  // The second finger takes the first free index: 1 beside finger 0, but 0 when it is alone.
  // Callers should tell fingers apart by fingerId, not by index.
  if (index == (S().touchActive ? 1 : 0) && SecondReported()) return S().secondTouch;
  throw std::out_of_range("Input::GetTouch: no touch at that index");
}

Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().up[b]; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
// The cover is checked here because BeginFrame leaves keyHeld intact under it. The down and up
// arrays need no check, as they are emptied in covered frames.
bool Input::GetKey(KeyCode k) { return !S().covered && S().keyHeld[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[static_cast<int>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[static_cast<int>(k)]; }
bool Input::anyKeyDown() {
  // Starts at 1 to skip KeyCode::None.
  for (int i = 1; i < kKeys; ++i)
    if (S().keyDown[i]) return true;
  return S().down[0] || S().down[1] || S().down[2];
}
const std::string& Input::inputString() { return S().text; }
bool Input::quitRequested() { return S().quit; }

namespace {
void Push(Event::Kind kind, Vector2 p, int button = 0) {
  Event e{kind, p};
  e.button = button;
  S().queue.push_back(std::move(e));
}
}  // namespace

void Input::InjectPointerDown(Vector2 p, int button) { Push(Event::Down, p, button); }
void Input::InjectPointerMove(Vector2 p) { Push(Event::Move, p); }
void Input::InjectPointerUp(Vector2 p, int button) { Push(Event::Up, p, button); }
void Input::InjectScroll(Vector2 d) { Push(Event::Scroll, d); }
void Input::InjectKey(KeyCode key, bool down) {
  Event e{Event::Key, {}};
  e.key = key;
  e.keyDown = down;
  S().queue.push_back(e);
}
void Input::InjectText(const std::string& utf8) {
  Event e{Event::Text, {}};
  e.text = utf8;
  S().queue.push_back(e);
}
void Input::InjectSecondTouch(Vector2 p) { Push(Event::SecondDown, p); }
void Input::InjectSecondTouchUp() { Push(Event::SecondUp, S().second); }

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.scroll = {};
  s.text.clear();
  // Must be saved before the queue is played, or every delta would come out as zero.
  s.lastMouse = s.mouse;
  s.lastSecond = s.second;
  s.secondWasHeld = s.secondHeld;
  s.secondUp = false;
  bool releasedThisFrame = false;
  for (auto& e : s.queue) {
    switch (e.kind) {
      case Event::Down:
        if (e.button >= 0 && e.button < 3) {
          s.mouse = e.position;
          if (e.button == 0 && !s.held[0]) s.lastMouse = e.position;
          s.down[e.button] = !s.held[e.button];
          s.held[e.button] = true;
        }
        break;
      case Event::Move:
        s.mouse = e.position;
        break;
      case Event::Up:
        if (e.button >= 0 && e.button < 3) {
          s.mouse = e.position;
          // A release without an earlier press raises no up flag.
          if (s.held[e.button]) s.up[e.button] = true;
          s.held[e.button] = false;
          if (e.button == 0) releasedThisFrame = true;
        }
        break;
      case Event::Scroll:
        // Several wheel events in one frame add up: two steps of 1 read as 2.
        s.scroll = s.scroll + e.position;
        break;
      case Event::Key: {
        int k = static_cast<int>(e.key);
        // Comparing with the held state keeps a repeated down from counting as a new press. A
        // press and release in one frame sets both keyDown and keyUp and leaves the key not held.
        if (e.keyDown && !s.keyHeld[k]) s.keyDown[k] = true;
        if (!e.keyDown && s.keyHeld[k]) s.keyUp[k] = true;
        s.keyHeld[k] = e.keyDown;
        break;
      }
      case Event::Text:
        s.text += e.text;
        break;
      case Event::SecondDown:
        s.second = e.position;
        s.secondHeld = true;
        break;
      case Event::SecondUp:
        if (s.secondHeld) s.secondUp = true;
        s.secondHeld = false;
        break;
    }
  }
  s.queue.clear();
  // Asked once per frame, so the answer cannot change between two readers. An empty function means
  // not covered and must not be called, since that would throw.
  s.covered = Cover() && Cover()();
  // The key events were still applied above, so a key released under the cover does not remain
  // held afterwards. Buttons and touches are kept, and gesture code checks covered() itself.
  if (s.covered) {
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.text.clear();
  }
  // Finger 0 follows the left button; a press and release inside one frame still shows as a touch.
  s.touchActive = s.held[0] || s.up[0];
  if (s.touchActive) {
    s.touch.fingerId = 0;
    s.touch.deltaPosition = s.down[0] ? Vector2{} : s.mouse - s.lastMouse;
    s.touch.position = s.mouse;
    // Began wins over Ended, so a tap within one frame reads as Began and no Ended follows. Code
    // that needs the release must also check GetMouseButtonUp(0), as TouchGestures::Process does.
    if (s.down[0])
      s.touch.phase = TouchPhase::Began;
    else if (s.up[0] || releasedThisFrame)
      s.touch.phase = TouchPhase::Ended;
    else
      s.touch.phase = s.touch.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  if (s.secondHeld || s.secondUp) {
    const bool began = s.secondHeld && !s.secondWasHeld;
    s.secondTouch.fingerId = 1;
    s.secondTouch.position = s.second;
    // A finger that was at (100, 200) and is now at (110, 200) gets a delta of (10, 0) and reads
    // as Moved; a new finger starts with zero.
    s.secondTouch.deltaPosition = began ? Vector2{} : s.second - s.lastSecond;
    s.secondTouch.phase = s.secondUp                                 ? TouchPhase::Ended
                          : began                                    ? TouchPhase::Began
                          : s.secondTouch.deltaPosition == Vector2{} ? TouchPhase::Stationary
                                                                     : TouchPhase::Moved;
  }
}

void Input::Install() {
  // Hook ids are never reused, so removing the last one is safe even after the loop was reset.
  if (S().hookId) PlayerLoop::RemoveHook(S().hookId);
  S().hookId = PlayerLoop::AddHook(PlayerLoopTiming::Initialization, [] {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        int w = 0, h = 0;
        // SDL keeps windowID at the same offset in its button, motion, wheel, key, text and window
        // events, so this one read serves them all.
        SDL_Window* win = SDL_GetWindowFromID(ev.button.windowID);
        if (!win) win = SDL_GetMouseFocus();
        if (win) SDL_GetWindowSize(win, &w, &h);
        // Window pixels to design pixels, y up; the window shows the frame letterboxed.
        auto toDesign = [&](int x, int y) {
          // For example, a 1000 by 2000 design in a 1000 by 1000 window gets scale 0.5, ox 250 and
          // oy 0, so a click at (500, 0) maps to (500, 2000), the middle of the top edge. With no
          // known window size the scale is 1.
          float scale = (w > 0 && h > 0)
                            ? std::min(w / static_cast<float>(kDesignWidth), h / static_cast<float>(kDesignHeight))
                            : 1.0f;
          float ox = (w - kDesignWidth * scale) / 2, oy = (h - kDesignHeight * scale) / 2;
          return Vector2{(x - ox) / scale, kDesignHeight - (y - oy) / scale};
        };
        switch (ev.type) {
          case SDL_MOUSEBUTTONDOWN:
            InjectPointerDown(toDesign(ev.button.x, ev.button.y), ev.button.button == SDL_BUTTON_LEFT    ? 0
                                                                  : ev.button.button == SDL_BUTTON_RIGHT ? 1
                                                                                                         : 2);
            break;
          case SDL_MOUSEBUTTONUP:
            InjectPointerUp(toDesign(ev.button.x, ev.button.y), ev.button.button == SDL_BUTTON_LEFT    ? 0
                                                                : ev.button.button == SDL_BUTTON_RIGHT ? 1
                                                                                                       : 2);
            break;
          case SDL_MOUSEMOTION:
            InjectPointerMove(toDesign(ev.motion.x, ev.motion.y));
            break;
          case SDL_MOUSEWHEEL:
            InjectScroll({static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)});
            break;
          case SDL_KEYDOWN:
          case SDL_KEYUP:
            // Auto-repeat is dropped here; typed characters arrive separately through
            // SDL_TEXTINPUT.
            if (KeyCode k = FromSdl(ev.key.keysym.sym); k != KeyCode::None && !ev.key.repeat)
              InjectKey(k, ev.type == SDL_KEYDOWN);
            break;
          case SDL_TEXTINPUT:
            InjectText(ev.text.text);
            break;
          case SDL_QUIT:  // closing the window quits the game
            // Stays set until Reset, as BeginFrame does not clear it.
            S().quit = true;
            Application::Quit();
            break;
          case SDL_WINDOWEVENT:
            // A minimised window pauses the game as a phone's home button would.
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) Engine::SetPaused(true);
            if (ev.window.event == SDL_WINDOWEVENT_RESTORED) Engine::SetPaused(false);
            break;
          default:
            break;
        }
      }
    }
    // Runs after the pump so that events polled now count in this frame, and also without SDL
    // video, when injected events are the sole source.
    BeginFrame();
  });
}

void Input::SetCover(std::function<bool()> covers) { Cover() = std::move(covers); }
bool Input::covered() { return S().covered; }

// The hook id survives so that a later Install can remove the old hook. With two hooks, the second
// BeginFrame of a frame would wipe the down and up flags set by the first.
void Input::Reset() {
  int hook = S().hookId;
  S() = State{};
  S().hookId = hook;
}

}  // namespace engine
