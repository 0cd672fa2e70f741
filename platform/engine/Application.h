#pragma once
// Where the game's files live, and the application-wide switches.

#include <csignal>
#include <string>

namespace engine {

class Application {
 public:
  /// The writable data folder: $CUSHION_DATA_DIR, else $XDG_DATA_HOME/cushion,
  /// else ~/.local/share/cushion. Fixed when the engine starts.
  static const std::string& persistentDataPath() { return dataPath_; }
  /// The read-only packaged files: <assets>/StreamingAssets.
  static std::string streamingAssetsPath() { return assetsPath_ + "/StreamingAssets"; }
  /// The assets folder: $CUSHION_ASSETS_DIR, else the one this build was made from.
  static const std::string& assetsPath() { return assetsPath_; }
  /// <assets>/Resources, the root of Resources::Load paths.
  static std::string resourcesPath() { return assetsPath_ + "/Resources"; }

  /// Frames a second the window loop aims at (60 by default; <= 0: as fast as it can).
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  /// Asks the program to end after the current frame.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_ || terminationSignal_ != 0; }
  /// From now on SIGTERM and SIGINT ask the program to end as Quit does (seen
  /// between frames), and interrupt a blocking read of the input. Installed
  /// before SDL starts, which then leaves them to us.
  static void QuitOnTerminationSignals();
  static bool isPlaying() { return isPlaying_; }

  /// Resolves the folders from the environment (as the engine does at start).
  static std::string ResolveDataPath();
  static std::string ResolveAssetsPath();

 private:
  friend class Engine;
  static inline std::string dataPath_;
  static inline std::string assetsPath_;
  static inline int targetFrameRate_ = 60;
  static inline bool quitRequested_ = false;
  static inline volatile std::sig_atomic_t terminationSignal_ = 0;
  static inline bool isPlaying_ = false;
};

}  // namespace engine
