// Cushion: opens the window (or runs headless) and shows the splash scene.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace {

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
      out.frames = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--screenshot" && i + 1 < argc) {
      out.screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "usage: cushion [--headless] [--frames N] [--screenshot FILE.png]\n");
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 2;
  if (options.headless) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    engine::Log::Error(std::string("SDL_Init failed: ") + SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Cushion", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 360, 640,
                                        SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    engine::Log::Error(std::string("cannot create the window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  bool running = true;
  for (long frame = 0; running && (options.frames < 0 || frame < options.frames); ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) running = false;
    SDL_SetRenderDrawColor(renderer, 250, 236, 214, 255);
    SDL_RenderClear(renderer);
    SDL_Rect cushion{90, 360, 180, 60};
    SDL_SetRenderDrawColor(renderer, 233, 120, 140, 255);
    SDL_RenderFillRect(renderer, &cushion);
    SDL_RenderPresent(renderer);
    if (!options.headless) SDL_Delay(16);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
