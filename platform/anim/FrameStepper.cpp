/*
 * Keeps a keyed list of steps and runs them in order from one PlayerLoop Update hook. The first
 * Add installs the hook and the Remove that leaves no live entry takes it away. A step may call
 * Add or Remove while the list is being walked.
 */
#include "platform/anim/FrameStepper.h"

#include <algorithm>
#include <utility>

#include "platform/engine/PlayerLoop.h"

namespace engine {
namespace {

struct Entry {
  const void* key;
  FrameStepper::Step step;
  bool removed = false;
};

struct Registry {
  std::vector<Entry> entries;
  int hook = 0;
  int depth = 0;  // > 0 while stepping: removals only mark
};

Registry& Get() {
  static Registry registry;
  return registry;
}

void RunAll() {
  Registry& r = Get();
  ++r.depth;
  // Entries added during the walk wait for the next frame.
  const size_t n = r.entries.size();
  // Indices stay valid during the walk because Remove only marks entries while depth is above 0;
  // the erase below waits until the walk is over.
  for (size_t i = 0; i < n && i < r.entries.size(); ++i) {
    if (r.entries[i].removed) continue;
    FrameStepper::Step step = r.entries[i].step;  // a step may add entries and move the vector
    step();
  }
  --r.depth;
  if (r.depth == 0) std::erase_if(r.entries, [](const Entry& e) { return e.removed; });
}

}  // namespace

void FrameStepper::Add(const void* key, Step step) {
  Registry& r = Get();
  for (Entry& e : r.entries)
    if (e.key == key && !e.removed) {
      // Replacing in place keeps the key's position in the stepping order.
      e.step = std::move(step);
      return;
    }
  // This must come before the push, while count() can still be 0.
  if (count() == 0) r.hook = PlayerLoop::AddHook(PlayerLoopTiming::Update, RunAll);
  r.entries.push_back({key, std::move(step)});
}

void FrameStepper::Remove(const void* key) {
  Registry& r = Get();
  for (Entry& e : r.entries)
    if (e.key == key) e.removed = true;
  if (r.depth == 0) std::erase_if(r.entries, [](const Entry& e) { return e.removed; });
  if (count() == 0 && r.hook != 0) {
    PlayerLoop::RemoveHook(r.hook);
    r.hook = 0;
  }
}

int FrameStepper::count() {
  const Registry& r = Get();
  return static_cast<int>(std::count_if(r.entries.begin(), r.entries.end(), [](const Entry& e) { return !e.removed; }));
}

}  // namespace engine
