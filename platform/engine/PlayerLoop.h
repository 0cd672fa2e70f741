#pragma once
// The frame: one RunFrame call runs every phase once, in this order:
//   Initialization (posted work, hooks, tasks), EarlyUpdate, FixedUpdate,
//   PreUpdate (hooks, tasks); Update (Start, every Update, routines, hooks,
//   tasks); PreLateUpdate (every LateUpdate, hooks, tasks); PostLateUpdate
//   (hooks, tasks); rendering; EndOfFrame (end-of-frame routines, hooks,
//   tasks); then deferred destruction, a pending scene load, and the
//   preference flush.
// Other platform parts (input, tweens, network, rendering) hook into phases.

#include <functional>

#include "platform/engine/PlayerLoopTiming.h"

namespace engine {

class PlayerLoop {
 public:
  /// Runs one frame on the engine's clock. Not re-entrant: a call from inside
  /// a frame is refused with an error line.
  static void RunFrame();
  /// True while RunFrame is running.
  static bool InFrame();
  /// The phase running now (EndOfFrame also between frames).
  static PlayerLoopTiming CurrentTiming();

  /// Calls `hook` in `timing` of every frame (before that phase's tasks),
  /// in the order added, until RemoveHook(id) or Engine::Shutdown, which
  /// drops every hook and the renderer so that one run (or test) cannot reach
  /// into the next: a part that hooks in once must do so again after a
  /// restart. An exception is logged.
  static int AddHook(PlayerLoopTiming timing, std::function<void()> hook);
  static void RemoveHook(int id);
  /// The one renderer, called between PostLateUpdate and EndOfFrame.
  static void SetRenderer(std::function<void()> render);

  /// Queues `work` to run on the main thread at the next Initialization
  /// phase. The one call that is safe from any thread.
  static void Post(std::function<void()> work);

 private:
  friend class Engine;
  static void Reset(const class Clock* clock);
};

}  // namespace engine
