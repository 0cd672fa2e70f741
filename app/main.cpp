// Cushion: opens the window (or runs headless) and shows the splash scene.
//
//   cushion [--headless] [--frames N] [--screenshot FILE.png] [cushion://...]
//
// Every frame is drawn at the 720 x 1280 design size onto a surface with the
// software renderer; the window shows that surface scaled to fit, and the
// headless mode (SDL's dummy video driver) draws the very same frames.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SplashScene.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/DeepLink.h"

namespace {

constexpr int kDesignWidth = 720;
constexpr int kDesignHeight = 1280;

struct Options {
  bool headless = false;
  long frames = -1;
  std::string screenshot;
};

bool ParseOptions(int argc, char** argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      out.frames = std::strtol(argv[++i], &end, 10);
      if (!end || *end != '\0' || out.frames < 0) {
        std::fprintf(stderr, "cushion: --frames wants a number of frames, not '%s'\n", argv[i]);
        return false;
      }
    } else if (a == "--screenshot" && i + 1 < argc) {
      out.screenshot = argv[++i];
    } else if (engine::DeepLink::IsLinkArgument(a)) {
      // a deep link: taken by the deep-link channel below
    } else {
      std::fprintf(stderr, "usage: cushion [--headless] [--frames N] [--screenshot FILE.png]\n");
      return false;
    }
  }
  return true;
}

// The window's size: the design size scaled to fit 90% of the display.
SDL_Rect WindowSize() {
  SDL_Rect bounds{0, 0, kDesignWidth / 2, kDesignHeight / 2};
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    double scale = std::min(0.9 * mode.w / kDesignWidth, 0.9 * mode.h / kDesignHeight);
    bounds.w = std::max(1, static_cast<int>(kDesignWidth * scale));
    bounds.h = std::max(1, static_cast<int>(kDesignHeight * scale));
  }
  return bounds;
}

TTF_Font* OpenFont() {
  const std::string candidates[] = {
      engine::Application::resourcesPath() + "/Fonts/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  for (const auto& path : candidates)
    if (TTF_Font* f = TTF_OpenFont(path.c_str(), 72)) return f;
  engine::Log::Warning(std::string("no font found for the splash text: ") + TTF_GetError());
  return nullptr;
}

// Hands a URL to the desktop's opener as one argument, never through a shell.
bool OpenWithDesktop(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    engine::Log::Error("cannot start xdg-open for " + url);
    return false;
  }
  return true;
}

void InstallDesktopServices(bool headless) {
  engine::UrlOpener::InstallHook(OpenWithDesktop);
  if (headless) return;  // the dummy driver has no clipboard: keep the in-memory one
  engine::Clipboard::InstallHooks(
      [] {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
      },
      [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  if (engine::DeepLink::HandOffFromCommandLine(argc, argv)) return 0;  // the running game takes the link
  if (options.headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    engine::Log::Error(std::string("SDL_Init failed: ") + SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0) engine::Log::Warning(std::string("TTF_Init failed: ") + TTF_GetError());

  SDL_Window* window = nullptr;
  SDL_Renderer* windowRenderer = nullptr;
  if (!options.headless) {
    SDL_Rect size = WindowSize();
    window = SDL_CreateWindow("Cushion", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                              SDL_WINDOW_RESIZABLE);
    windowRenderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!windowRenderer) {
      engine::Log::Error(std::string("cannot create the window: ") + SDL_GetError() +
                         " (try --headless on a machine without a display)");
      SDL_Quit();
      return 1;
    }
    SDL_RenderSetLogicalSize(windowRenderer, kDesignWidth, kDesignHeight);
  }
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* painter = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
  if (!painter) {
    engine::Log::Error(std::string("cannot create the frame surface: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }

  engine::Engine::Start();
  engine::DeepLink::Listen();
  InstallDesktopServices(options.headless);
  TTF_Font* font = OpenFont();
  SplashView::RegisterScene();
  engine::SceneManager::LoadScene(SplashView::kSceneName);

  engine::PlayerLoop::SetRenderer([&] {
    if (auto* view = engine::Object::FindObjectOfType<SplashView>()) view->Draw(painter, font);
    SDL_RenderPresent(painter);
    if (!windowRenderer) return;
    SDL_Texture* shown = SDL_CreateTextureFromSurface(windowRenderer, frame);
    SDL_SetRenderDrawColor(windowRenderer, 0, 0, 0, 255);
    SDL_RenderClear(windowRenderer);
    if (shown) SDL_RenderCopy(windowRenderer, shown, nullptr, nullptr);
    SDL_RenderPresent(windowRenderer);
    SDL_DestroyTexture(shown);
  });

  for (long n = 0; !engine::Application::quitRequested() && (options.frames < 0 || n < options.frames); ++n) {
    Uint64 began = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) engine::Application::Quit();
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine::Engine::SetPaused(true);
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_RESTORED) engine::Engine::SetPaused(false);
    }
    engine::Engine::Step();
    int fps = engine::Application::targetFrameRate();
    if (!options.headless && fps > 0) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - began) / SDL_GetPerformanceFrequency();
      double left = 1.0 / fps - spent;
      if (left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
  }

  int status = 0;
  if (!options.screenshot.empty()) {
    if (IMG_SavePNG(frame, options.screenshot.c_str()) != 0) {
      engine::Log::Error("cannot write the screenshot " + options.screenshot + ": " + IMG_GetError());
      status = 1;
    } else {
      engine::Log::Info("screenshot written to " + options.screenshot);
    }
  }
  engine::DeepLink::StopListening();
  engine::Engine::Shutdown();
  if (font) TTF_CloseFont(font);
  SDL_DestroyRenderer(painter);
  SDL_FreeSurface(frame);
  if (windowRenderer) SDL_DestroyRenderer(windowRenderer);
  if (window) SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return status;
}
