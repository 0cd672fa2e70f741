/*
 * Keeps named scene builders and swaps the active scene, either at once or through a single
 * pending slot. Requests made inside a frame and all async ones wait there until
 * ProcessPendingLoad runs the load and then completes the waiting tasks. Both routes end in Load,
 * which replaces the scene, runs the builder and tells the listeners.
 */
#include "platform/engine/SceneManager.h"

#include <map>
#include <stdexcept>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

struct SceneState {
  std::map<std::string, SceneManager::Builder> builders;
  std::vector<std::pair<int, std::function<void(const Scene&)>>> listeners;
  int nextListener = 1;
  // Holds one name, so a later request replaces an earlier one; empty means nothing is due.
  std::string pending;
  std::vector<TaskCompletionSource<>> waiting;
};

SceneState& State() {
  static SceneState state;
  return state;
}

void Load(const std::string& name) {
  SceneState& s = State();
  auto it = s.builders.find(name);
  if (it == s.builders.end()) return;
  auto builder = it->second;  // a builder may register scenes
  // Replaced before the builder runs, so that the builder works with the new scene as the active
  // one.
  World::Get().ReplaceActiveScene(name);
  try {
    builder();
  } catch (const std::exception& e) {
    // After a failed build the new scene stays active and the listeners are still called.
    Log::Exception("Exception while building the scene '" + name + "': " + e.what());
  }
  Scene scene = SceneManager::GetActiveScene();
  // A copy, so listeners may add or remove entries while it is walked; one removed during the
  // round is still called in it.
  auto listeners = s.listeners;
  for (auto& [id, listener] : listeners) {
    try {
      listener(scene);
    } catch (const std::exception& e) {
      Log::Exception(std::string("Exception in a scene-loaded listener: ") + e.what());
    }
  }
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  State().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return State().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  // Inside a frame, an immediate load could destroy objects whose code is still on the call stack.
  if (PlayerLoop::InFrame())
    State().pending = name;
  else
    Load(name);
}

Task<> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return Task<>::FromException(std::make_exception_ptr(std::invalid_argument("unknown scene: " + name)));
  }
  SceneState& s = State();
  s.pending = name;
  s.waiting.emplace_back();
  return s.waiting.back().Task();
}

Scene SceneManager::GetActiveScene() {
  int handle = World::Get().activeSceneHandle();
  return Scene{handle, World::Get().SceneName(handle)};
}

int SceneManager::AddSceneLoaded(std::function<void(const Scene&)> listener) {
  SceneState& s = State();
  int id = s.nextListener++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(State().listeners, [id](auto& p) { return p.first == id; });
}

void SceneManager::ProcessPendingLoad() {
  SceneState& s = State();
  if (s.pending.empty()) return;
  // Name and tasks are taken out before loading, so a request made by the builder or a listener is
  // kept for the next call.
  std::string name = std::exchange(s.pending, {});
  auto waiting = std::move(s.waiting);
  s.waiting.clear();
  Load(name);
  for (auto& w : waiting) w.TrySetResult();
}

void SceneManager::Reset() {
  // The listener counter keeps running, so an id from before the reset cannot remove a listener
  // added after it.
  SceneState& s = State();
  s.builders.clear();
  s.listeners.clear();
  s.pending.clear();
  s.waiting.clear();
}

}  // namespace engine
