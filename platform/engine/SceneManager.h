#pragma once
// Scenes are built by C++ builder functions registered by name. Loading a
// scene destroys every object of the active scene (OnDisable, OnDestroy),
// keeps the objects marked DontDestroyOnLoad, makes a new active scene and
// runs its builder; objects the builder makes wake as they are made.

#include <functional>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/engine/Task.h"

namespace engine {

class SceneManager {
 public:
  using Builder = std::function<void()>;

  /// Registers (or replaces) the builder of the scene `name`.
  static void RegisterScene(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);

  /// Loads `name` now when no frame is running, else at the end of the current
  /// frame (the last request of a frame wins). An unknown name is refused with
  /// an error line naming it, and nothing changes.
  static void LoadScene(const std::string& name);
  /// Loads `name` at the end of the current frame (or the next one, when
  /// called between frames); the task completes once the builder has run,
  /// and fails with std::invalid_argument for an unknown name.
  static Task<> LoadSceneAsync(const std::string& name);

  static Scene GetActiveScene();

  /// Called after each load with the new scene; returns an id for RemoveSceneLoaded.
  static int AddSceneLoaded(std::function<void(const Scene&)> listener);
  static void RemoveSceneLoaded(int id);

  /// Player-loop internal: runs a load requested during the frame.
  static void ProcessPendingLoad();
  /// Forgets builders, listeners and requests (engine shutdown).
  static void Reset();
};

}  // namespace engine
