#pragma once
// The engine as the frame benchmarks run it: headless, on a fake clock, in a
// fresh data folder of this process, logging to stderr only, with the widget
// toolkit installed. Each benchmark steps the clock itself.
//
// Every start is a new run of the game, as the test fixtures make it: a
// repetition of a benchmark in the same process must not find the last one's
// session (its token belongs to a backend that is gone) or its caches.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticState.h"
#include "platform/widgets/UIToolkit.h"

namespace bench {

/// Starts the engine on `clock` in "<temp>/<name>-<pid>" and returns that folder,
/// which the caller removes after engine::Engine::Shutdown.
inline std::string StartHeadlessEngine(engine::FakeClock& clock, const std::string& name) {
  const std::string dir = (std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::StaticState::ResetAll();
  engine::EngineOptions o;
  o.clock = &clock;
  o.dataPath = dir;
  o.logToFile = false;
  engine::Engine::Start(o);
  engine::ui::UIToolkit::Install(true);
  return dir;
}

}  // namespace bench
