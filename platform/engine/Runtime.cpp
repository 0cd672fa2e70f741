/*
 * Brings the engine's global services up and down in a fixed order, guarded by one running flag.
 * Start sets the paths first because the log and the preferences are opened beneath them. Shutdown
 * lets game objects finish while the services still work, then clears the schedulers, scenes,
 * templates and cache.
 */
#include "platform/engine/Runtime.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"

namespace engine {
namespace {
bool running = false;
// Static storage, so the pointer given to PlayerLoop stays valid between Start and Shutdown.
SystemClock systemClock;
}  // namespace

void Engine::Start(const EngineOptions& options) {
  if (running) Shutdown();
  Application::dataPath_ = options.dataPath.empty() ? Application::ResolveDataPath() : options.dataPath;
  Application::assetsPath_ = options.assetsPath.empty() ? Application::ResolveAssetsPath() : options.assetsPath;
  Application::quitRequested_ = false;
  Application::targetFrameRate_ = 60;
  std::error_code ec;
  // Creates the data folder as the parent of "logs"; a failure is reported through ec instead of
  // an exception.
  std::filesystem::create_directories(Application::dataPath_ + "/logs", ec);
  if (ec)
    Log::Error("The data folder " + Application::dataPath_ + " cannot be created (" + ec.message() +
               "); nothing will be saved");
  else if (options.logToFile)
    Log::OpenFile(Application::dataPath_ + "/logs/cushion.log");
  PlayerLoop::Reset(options.clock ? options.clock : &systemClock);
  PlayerPrefs::Open(Application::dataPath_ + "/prefs.sqlite");
  Application::isPlaying_ = true;
  running = true;
}

void Engine::Step() { PlayerLoop::RunFrame(); }

void Engine::SetPaused(bool paused) {
  World::Get().BroadcastPause(paused);
  // Saved after the broadcast, so whatever the pause handlers write is included.
  if (paused) PlayerPrefs::Save();
}

void Engine::Shutdown() {
  if (!running) return;
  // Quit goes out while the behaviours still exist; the reset below destroys them.
  World::Get().BroadcastQuit();
  World::Get().Reset();  // OnDestroy may still write preferences
  PlayerPrefs::Save();
  RoutineScheduler::Get().Reset();
  TaskScheduler::Get().Reset();
  // Builders and listeners go too, so scenes must be registered again after a restart.
  SceneManager::Reset();
  Templates::Clear();
  Resources::ClearCache();
  PlayerLoop::Reset(nullptr);
  PlayerPrefs::Close();
  Log::OpenFile("");
  Application::isPlaying_ = false;
  running = false;
}

bool Engine::IsRunning() { return running; }

}  // namespace engine
