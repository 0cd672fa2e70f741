#pragma once
// Callback lists of the widget toolkit (click lists, change lists, finished
// lists). A lambda cannot be compared, so each entry gets an id for removal.
// Running a list runs a copy of it: entries added or removed by a callback
// take effect on the next run; one-shot entries are removed after they ran.

#include <functional>
#include <vector>

namespace engine::ui {

struct EventDelegate {
  using Callback = std::function<void()>;
  int id = 0;
  Callback callback;
  bool oneShot = false;

  /// Appends; returns the entry's id.
  static int Add(std::vector<EventDelegate>& list, Callback cb, bool oneShot = false);
  /// Replaces the whole list with one entry; returns its id.
  static int Set(std::vector<EventDelegate>& list, Callback cb);
  static bool Remove(std::vector<EventDelegate>& list, int id);
  /// Runs every entry; an exception is logged and the others still run.
  static void Execute(std::vector<EventDelegate>& list);
};

using EventDelegateList = std::vector<EventDelegate>;

}  // namespace engine::ui
