// Cushion: runs the game in a window (or headless) through the platform layer.
//
//   cushion [--headless] [--frames N] [--screenshot FILE.png] [--control] [cushion://...]
//
// --control hands the frames to a test that drives the game from stdin (ControlHook.h).
//
// The display draws every frame at the design size and shows it scaled to fit
// the window; headless runs draw the very same frames in memory. Closing the
// window quits; Escape reaches the game as the back key.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "app/ControlHook.h"
#include "app/Startup.h"
#include "platform/engine/Engine.h"
#include "platform/render/Display.h"
#include "platform/sdk/DeepLink.h"
#include "platform/widgets/UIToolkit.h"

namespace {

struct Options {
  bool headless = false;
  long frames = -1;
  std::string screenshot;
  bool control = false;
};

bool ParseOptions(int argc, char** argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      errno = 0;  // strtol reports a number past the range of long only here
      out.frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || errno == ERANGE || out.frames < 0) {
        std::fprintf(stderr, "cushion: --frames wants a number of frames, not '%s'\n", argv[i]);
        return false;
      }
    } else if (a == "--screenshot" && i + 1 < argc) {
      out.screenshot = argv[++i];
    } else if (a == "--control") {
      out.control = true;
    } else if (engine::DeepLink::IsLinkArgument(a)) {
      // a deep link: taken by the start-up's hand-off
    } else {
      std::fprintf(stderr, "usage: cushion [--headless] [--frames N] [--screenshot FILE.png] [--control]\n");
      return false;
    }
  }
  return true;
}

// Keeps a windowed run at the target frame rate; headless runs step as fast as they can.
void WaitForNextFrame(std::chrono::steady_clock::time_point began, bool headless) {
  int fps = engine::Application::targetFrameRate();
  if (headless || fps <= 0) return;
  std::this_thread::sleep_until(began + std::chrono::microseconds(1'000'000 / fps));
}

int Run(const Options& options);

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  if (Startup::HandOffLink(argc, argv)) return 0;  // the running game takes the link
  // SDL's dummy video driver has no window to show: the display draws headless then.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "dummy") options.headless = true;
  // Nobody listens to a headless run: keep the mixer off the sound card, whose absence
  // (a build machine) would only fill the log.
  if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);

  engine::Application::QuitOnTerminationSignals();  // before SDL, which would take them otherwise
  // A missing asset (or assets folder) stops the start with its file's name, not with an abort.
  try {
    return Run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "cushion: cannot start: %s\n", e.what());
    return 1;
  }
}

namespace {

int Run(const Options& options) {
  engine::Engine::Start();
  engine::ui::UIToolkit::Install(options.headless);
  if (!options.headless && !engine::Display::hasWindow()) {
    engine::Log::Error("cannot create the window (try --headless on a machine without a display)");
    engine::Engine::Shutdown();
    return 1;
  }
  Startup::InstallEverything(options.headless);
  Startup::LoadFirstScene();

  if (options.control) ControlHook::Run(std::cin, std::cout);
  for (long n = 0; !options.control && (options.frames < 0 || n < options.frames); ++n) {
    auto began = std::chrono::steady_clock::now();
    engine::Engine::Step();
    if (engine::Application::quitRequested()) break;
    WaitForNextFrame(began, options.headless);
  }

  int status = 0;
  if (!options.screenshot.empty()) {
    if (engine::RenderPipeline::CaptureScreenshot(options.screenshot)) {
      engine::Log::Info("screenshot written to " + options.screenshot);
    } else {
      engine::Log::Error("cannot write the screenshot " + options.screenshot);
      status = 1;
    }
  }
  Startup::Shutdown();
  engine::Engine::Shutdown();
  engine::Display::Close();
  return status;
}

}  // namespace
