#include "platform/input/TouchGestures.h"

#include <algorithm>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/StaticState.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

const bool registered = engine::StaticState::Register(&TouchGestures::Reset);

struct Entry {
  int id;
  GestureType type;
  TouchGestures::Handler handler;
};

// Shared with the handles only weakly, so that a handle outliving a reset (or
// the program's static state) finds its list gone instead of ending an entry
// of a newer list that reuses its id.
struct Subscribers {
  std::vector<Entry> entries;
  int nextId = 1;

  const Entry* Find(int id) const {
    for (const Entry& e : entries)
      if (e.id == id) return &e;
    return nullptr;
  }
};

struct State {
  std::shared_ptr<Subscribers> subs = std::make_shared<Subscribers>();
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
  // Handlers may subscribe or end subscriptions while being called: the ids
  // are taken first, and each is looked up again when its turn comes.
  std::shared_ptr<Subscribers> subs = s.subs;
  std::vector<int> ids;
  for (const Entry& entry : subs->entries)
    if (entry.type == type) ids.push_back(entry.id);
  for (int id : ids) {
    const Entry* entry = subs->Find(id);
    if (!entry) continue;
    const TouchGestures::Handler handler = entry->handler;  // the handler may end itself
    try {
      handler(e);
    } catch (const std::exception& ex) {
      Log::Exception(std::string("[TouchGestures] a handler threw: ") + ex.what());
    }
  }
}

}  // namespace

Subscription TouchGestures::Subscribe(GestureType type, Handler handler) {
  Subscribers& subs = *S().subs;
  const int id = subs.nextId++;
  subs.entries.push_back({id, type, std::move(handler)});
  return Subscription([weak = std::weak_ptr<Subscribers>(S().subs), id] {
    if (std::shared_ptr<Subscribers> list = weak.lock())
      std::erase_if(list->entries, [id](const Entry& e) { return e.id == id; });
  });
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
