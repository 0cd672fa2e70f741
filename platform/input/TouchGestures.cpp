#include "platform/input/TouchGestures.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/StaticState.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

const bool registered = engine::StaticState::Register(&TouchGestures::Reset);

struct Subscription {
  int id;
  GestureType type;
  TouchGestures::Handler handler;
};

struct State {
  std::vector<Subscription> subs;
  int nextId = 1;
  std::function<GameObject*(Vector2)> picker;
  float threshold = 10;
  bool touching = false, dragging = false;
  Ref<GameObject> picked;
  Vector2 start, last;
  int hookId = 0;
};

State& S() {
  static State s;
  return s;
}

void Raise(GestureType type, Vector2 pos, Vector2 delta) {
  State& s = S();
  GestureEvent e{type, s.picked.get(), pos, s.start, delta};
  // Handlers may subscribe or unsubscribe while being called.
  std::vector<TouchGestures::Handler> handlers;
  for (auto& sub : s.subs)
    if (sub.type == type) handlers.push_back(sub.handler);
  for (auto& h : handlers) {
    try {
      h(e);
    } catch (const std::exception& ex) {
      Log::Exception(std::string("[TouchGestures] a handler threw: ") + ex.what());
    }
  }
}

}  // namespace

int TouchGestures::Subscribe(GestureType type, Handler handler) {
  int id = S().nextId++;
  S().subs.push_back({id, type, std::move(handler)});
  return id;
}

void TouchGestures::Unsubscribe(int id) {
  auto& subs = S().subs;
  subs.erase(std::remove_if(subs.begin(), subs.end(), [id](const Subscription& s) { return s.id == id; }), subs.end());
}

void TouchGestures::SetPicker(std::function<GameObject*(Vector2)> picker) { S().picker = std::move(picker); }
void TouchGestures::SetDragThreshold(float pixels) { S().threshold = std::max(0.0f, pixels); }

void TouchGestures::Process() {
  State& s = S();
  if (Input::touchCount() == 0 || Input::covered()) {
    if (s.touching) {  // the touch vanished without an up (cancelled): close it
      if (s.dragging) Raise(GestureType::DragEnd, s.last, {});
      Raise(GestureType::TouchUp, s.last, {});
      s.touching = s.dragging = false;
      s.picked.reset();
    }
    return;
  }
  Touch t = Input::GetTouch(0);
  // A press and release inside one frame begins and ends the touch in this one call.
  const bool ends = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled || Input::GetMouseButtonUp(0);
  if (t.phase == TouchPhase::Began || !s.touching) {
    s.touching = true;
    s.dragging = false;
    s.start = s.last = t.position;
    s.picked = s.picker ? s.picker(t.position) : nullptr;
    Raise(GestureType::TouchStart, t.position, {});
    if (!ends) return;
  }
  Vector2 delta = t.position - s.last;
  s.last = t.position;
  if (!s.dragging && (t.position - s.start).magnitude() > s.threshold) {
    s.dragging = true;
    Raise(GestureType::DragStart, t.position, delta);
  }
  if (ends) {
    if (s.dragging) Raise(GestureType::DragEnd, t.position, delta);
    Raise(GestureType::TouchUp, t.position, delta);
    s.touching = s.dragging = false;
    s.picked.reset();
    return;
  }
  Raise(GestureType::TouchDown, t.position, delta);
}

void TouchGestures::Install() {
  Input::Install();
  if (S().hookId) PlayerLoop::RemoveHook(S().hookId);
  S().hookId = PlayerLoop::AddHook(PlayerLoopTiming::PreUpdate, [] { Process(); });
}

void TouchGestures::Reset() {
  int hook = S().hookId;
  S() = State{};
  S().hookId = hook;
}

}  // namespace engine
