#pragma once
// Start-up and shutdown of the engine as a whole. The program and the test
// fixture call these; nothing else should.

#include <string>

namespace engine {

class Clock;

struct EngineOptions {
  /// The time source; null: the system clock. Must outlive the engine.
  const Clock* clock = nullptr;
  /// Empty: resolved from the environment (see Application).
  std::string dataPath;
  std::string assetsPath;
  /// Open "<data>/logs/cushion.log" for the log.
  bool logToFile = true;
};

class Engine {
 public:
  /// Resolves the folders, creates the data folder (an unwritable one is
  /// logged, and the game runs on without saving), opens the log file and
  /// the preference store. Starting a running engine restarts it.
  static void Start(const EngineOptions& options = {});
  /// Runs one frame.
  static void Step();
  /// OnApplicationPause on every live behaviour, and the preferences saved
  /// when pausing.
  static void SetPaused(bool paused);
  /// OnApplicationQuit, every object destroyed, routines and tasks dropped,
  /// preferences saved and closed, the log file closed.
  static void Shutdown();
  static bool IsRunning();
};

}  // namespace engine
