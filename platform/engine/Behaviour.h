#pragma once
// Behaviour: a component with an enabled flag, the lifecycle callbacks and
// routines. Callbacks come in the original engine's order:
//   Awake      once, when the game object is first active in the hierarchy
//              (inside AddComponent when it already is), even if disabled;
//   OnEnable   each time it becomes enabled and active in the hierarchy;
//   Start      once, at the start of the Update phase before its first Update;
//   Update, LateUpdate  every frame while enabled and active (not after Destroy);
//   OnDisable  each time it stops being enabled and active (also before OnDestroy);
//   OnDestroy  once, when destroyed, if Awake ran;
//   OnApplicationPause(paused), OnApplicationQuit  on every live behaviour.
// An exception thrown by a callback is logged with the component's type and
// object name and the frame goes on.

#include <memory>
#include <source_location>

#include "platform/engine/Cancellation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  bool enabled() const { return enabled_; }
  /// Calls OnEnable or OnDisable at once when the change makes a difference.
  /// Disabling does not stop routines (deactivating the game object does).
  void SetEnabled(bool value);
  /// Enabled, and its game object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Starts a routine owned by this behaviour: its first step runs inside this
  /// call. Refused (error logged, empty handle) when the game object is
  /// inactive. The routine stops at StopCoroutine, StopAllCoroutines, when
  /// the game object is deactivated, and when this behaviour is destroyed.
  Coroutine StartCoroutine(Routine routine, std::source_location where = std::source_location::current());
  /// Stops a routine started on this behaviour; others and empty handles are ignored.
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

  /// A token cancelled when this behaviour is destroyed.
  CancellationToken GetCancellationTokenOnDestroy();

 protected:
  Behaviour() = default;

 private:
  friend class World;
  friend class RoutineScheduler;
  bool enabled_ = true;
  int runningRoutines_ = 0;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  int updateIndex_ = -1;  // slot in the world's update list, -1 if absent
  bool pendingStart_ = false;
  std::unique_ptr<CancellationTokenSource> destroyToken_;  // made on first request
};

}  // namespace engine
