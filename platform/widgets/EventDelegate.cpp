/*
 * Keeps lists of callbacks that are added and removed by id and run together. The ids come from
 * one counter shared by all lists, so an id from one list does not match an entry of another.
 */
#include "platform/widgets/EventDelegate.h"

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"

namespace engine::ui {

namespace {
int gNextId = 1;
}

int EventDelegate::Add(std::vector<EventDelegate>& list, Callback cb, bool oneShot) {
  int id = gNextId++;
  list.push_back({id, std::move(cb), oneShot});
  return id;
}

int EventDelegate::Set(std::vector<EventDelegate>& list, Callback cb) {
  list.clear();
  return Add(list, std::move(cb));
}

bool EventDelegate::Remove(std::vector<EventDelegate>& list, int id) {
  auto it = std::find_if(list.begin(), list.end(), [id](const EventDelegate& d) { return d.id == id; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void EventDelegate::Execute(std::vector<EventDelegate>& list) {
  if (list.empty()) return;
  // Callbacks may change the list while they run: an added one waits for the next Execute, and one
  // removed meanwhile still runs this time.
  std::vector<EventDelegate> copy = list;
  // One-shot entries leave before any callback runs, so a nested Execute on the same list does not
  // run them twice.
  for (const auto& d : copy)
    if (d.oneShot) Remove(list, d.id);
  for (const auto& d : copy) {
    if (!d.callback) continue;
    try {
      d.callback();
    } catch (const std::exception& e) {
      Log::Exception(std::string("[EventDelegate] a callback threw: ") + e.what());
    }
  }
}

}  // namespace engine::ui
