#pragma once
// Ready-made waits for routines, and custom waits polled once per frame.
//
//   co_await RoutineUtil::waitForEndOfFrame;
//   co_await RoutineUtil::WaitForNull(ref);
//   RoutineUtil::ExecuteForSeconds fade(1.0f, [&](float t) { ... });
//   co_await fade.Wait();

#include <functional>
#include <memory>
#include <tuple>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
}

namespace Korvi {

class RoutineUtil {
 public:
  static inline const engine::WaitForEndOfFrame waitForEndOfFrame{};
  static inline const engine::WaitForSeconds waitForMilliseconds50{0.05f};
  static inline const engine::WaitForSeconds waitForMilliseconds100{0.1f};
  static inline const engine::WaitForSeconds waitForMilliseconds500{0.5f};
  static inline const engine::WaitForSecondsRealtime waitForMilliseconds50RT{0.05f};
  static inline const engine::WaitForSecondsRealtime waitForMilliseconds100RT{0.1f};
  static inline const engine::WaitForSecondsRealtime waitForMilliseconds500RT{0.5f};

  /// Waits while `target` is alive; a destroyed object counts as null.
  template <class T>
  static engine::WaitWhile WaitForNull(engine::Ref<T> target) {
    return engine::WaitWhile{[target] { return target.get() != nullptr; }};
  }
  /// Waits while `target` is null or destroyed.
  template <class T>
  static engine::WaitWhile WaitForNotNull(engine::Ref<T> target) {
    return engine::WaitWhile{[target] { return target.get() == nullptr; }};
  }
  /// Waits while the animator's current state on `layerNo` is the one it had
  /// when this wait was made and has not reached its end; a destroyed animator ends the wait.
  static engine::WaitWhile WaitForAnimator(engine::Ref<engine::Animator> animator, int layerNo);
  /// Waits while keepWaitingFunc answers true.
  static engine::WaitWhile WaitForFunc(std::function<bool()> keepWaitingFunc) {
    return engine::WaitWhile{std::move(keepWaitingFunc)};
  }
  /// Waits while keepWaitingFunc(suppliers()...) answers true; the suppliers are called in order at every poll.
  template <class F, class... Suppliers>
  static engine::WaitWhile WaitForFunc(F keepWaitingFunc, Suppliers... suppliers) {
    return engine::WaitWhile{[keepWaitingFunc, suppliers...] {
      // A braced call keeps the suppliers' left-to-right order.
      return std::apply(keepWaitingFunc, std::tuple{suppliers()...});
    }};
  }

  /// Calls `handle` with the progress 0..1 at every poll, from 0 at the first
  /// poll to exactly 1 at the last, then ends (one poll after the frames that
  /// reach `duration`). Progress follows scaled frame time.
  class ExecuteForSeconds {
   public:
    ExecuteForSeconds(float duration, std::function<void(float)> handle)
        : state_(std::make_shared<State>(State{std::move(handle), 0, duration})) {}
    engine::WaitWhile Wait() const;
    void Reset() { state_->elapsed = 0; }
    void Reset(float duration) {
      state_->duration = duration;
      Reset();
    }
    void Reset(std::function<void(float)> handle) {
      state_->handle = std::move(handle);
      Reset();
    }
    void Reset(float duration, std::function<void(float)> handle) {
      state_->duration = duration;
      state_->handle = std::move(handle);
      Reset();
    }
    float elapsed() const { return state_->elapsed; }

   private:
    struct State {
      std::function<void(float)> handle;
      float elapsed;
      float duration;
    };
    std::shared_ptr<State> state_;
  };
};

}  // namespace Korvi
