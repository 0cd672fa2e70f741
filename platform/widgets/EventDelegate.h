#pragma once
// Callback lists of the widget toolkit (click lists, change lists, finished
// lists). A lambda cannot be compared, so each entry gets an id for removal.
// Running a list runs a copy of it: entries added or removed by a callback
// take effect on the next run; one-shot entries are removed after they ran.
//
// A handler of a scene object is bound weakly, by `Bind` for a click list and
// by `WeakCall` for any other stored callback, so that a callback kept by a
// widget, a tween or a backend reply never calls into an object that is gone.

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine::ui {

/// A callable that calls `method` on `object` with the `bound` arguments first
/// and the caller's after them, while the object lives; once it is destroyed
/// the call is dropped. `method` is a member function of T, or any callable
/// that takes the live object first (for a handler of several steps). The object is held weakly (Ref), so the callable
/// may be stored anywhere and outlive it. A method that takes none of the caller's arguments is called without them (a
/// reply handler that only needs to know the reply came). Only handlers without a result qualify: a dropped call has no
/// value to give back.
template <class T, class Method, class... Bound>
auto WeakCall(Ref<T> object, Method method, Bound... bound) {
  return [ self = std::move(object), method, ... bound = std::move(bound) ]<class... Args>
  requires std::is_void_v<std::invoke_result_t<Method, T*, const Bound&..., Args...>> ||
      std::is_void_v<std::invoke_result_t<Method, T*, const Bound&...>>(Args && ... args) {
    T* o = self.get();
    if (!o) return;
    if constexpr (std::is_invocable_v<Method, T*, const Bound&..., Args...>)
      std::invoke(method, o, bound..., std::forward<Args>(args)...);
    else
      std::invoke(method, o, bound...);
  };
}
template <class T, class Method, class... Bound>
auto WeakCall(T* object, Method method, Bound... bound) {
  return WeakCall(Ref<T>(object), method, std::move(bound)...);
}

struct EventDelegate {
  using Callback = std::function<void()>;
  int id = 0;
  Callback callback;
  bool oneShot = false;

  /// Appends; returns the entry's id.
  static int Add(std::vector<EventDelegate>& list, Callback cb, bool oneShot = false);
  /// Replaces the whole list with one entry; returns its id.
  static int Set(std::vector<EventDelegate>& list, Callback cb);
  /// Makes `handler` on `owner` the list's only entry, held weakly: a click
  /// after the owner is gone does nothing. Returns the entry's id.
  template <class T, class Method>
  static int Bind(std::vector<EventDelegate>& list, T* owner, Method handler) {
    return Set(list, WeakCall(owner, handler));
  }
  static bool Remove(std::vector<EventDelegate>& list, int id);
  /// Runs every entry; an exception is logged and the others still run.
  static void Execute(std::vector<EventDelegate>& list);
};

using EventDelegateList = std::vector<EventDelegate>;

}  // namespace engine::ui
