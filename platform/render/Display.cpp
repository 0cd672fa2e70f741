/*
 * Draws the cameras into a frame held in memory and, when a window exists, copies that frame to
 * it. Window, renderer, texture, frame and switches live in one shared state that both classes
 * use. Install opens the display and hands RenderFrame to the player loop; each run collects the
 * cameras, draws them, counts the frame and presents it. Without a window everything but the final
 * copy still happens, so captures work headless.
 */
#include "platform/render/Display.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"

namespace engine {

namespace {
struct DisplayState {
  Texture2D frame{kDesignWidth, kDesignHeight};
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  long frames = 0;
  bool enabled = true;
};
DisplayState& D() {
  static DisplayState d;
  return d;
}
}  // namespace

bool Display::Open(bool headless, const char* title) {
  DisplayState& d = D();
  if (d.window || headless) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "dummy") == 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(std::string("[Display] no video, running headless: ") + SDL_GetError());
    return false;
  }
  // Half the design size is the fallback when the desktop's size cannot be read.
  int w = kDesignWidth / 2, h = kDesignHeight / 2;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    // The tighter side decides. A 1000 by 2000 design on a 1920 by 1080 desktop gives 1.728 and
    // 0.486, so the window is about 486 by 972.
    double scale = std::min(0.9 * mode.w / kDesignWidth, 0.9 * mode.h / kDesignHeight);
    w = std::max(1, static_cast<int>(kDesignWidth * scale));
    h = std::max(1, static_cast<int>(kDesignHeight * scale));
  }
  d.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (d.window) d.renderer = SDL_CreateRenderer(d.window, -1, 0);
  if (d.renderer)
    d.texture =
        SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kDesignWidth, kDesignHeight);
  // Each step runs only if the one before it succeeded, so a null texture covers a failure of any
  // of the three, and Close releases whatever was made.
  if (!d.texture) {
    Log::Warning(std::string("[Display] could not open a window, running headless: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_StartTextInput();
  return true;
}

// Releases in reverse order of creation. Clearing the pointers makes a second Close harmless and
// lets Open build a new window.
void Display::Close() {
  DisplayState& d = D();
  if (d.texture) SDL_DestroyTexture(d.texture);
  if (d.renderer) SDL_DestroyRenderer(d.renderer);
  if (d.window) SDL_DestroyWindow(d.window);
  d.texture = nullptr;
  d.renderer = nullptr;
  d.window = nullptr;
}

bool Display::hasWindow() { return D().window != nullptr; }
Texture2D& Display::frame() { return D().frame; }

void Display::Present() {
  DisplayState& d = D();
  if (!d.texture) return;
  SDL_UpdateTexture(d.texture, nullptr, d.frame.data(), kDesignWidth * 4);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(d.renderer, &w, &h);
  float scale = std::min(w / static_cast<float>(kDesignWidth), h / static_cast<float>(kDesignHeight));
  // Centres the scaled picture. A 1000 by 2000 design in a 1000 by 1000 window scales by 0.5 to
  // 500 by 1000, leaving 250 pixels on either side, which the clear below paints black.
  SDL_Rect dst{static_cast<int>((w - kDesignWidth * scale) / 2), static_cast<int>((h - kDesignHeight * scale) / 2),
               static_cast<int>(kDesignWidth * scale), static_cast<int>(kDesignHeight * scale)};
  SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
  SDL_RenderClear(d.renderer);
  // The frame is stored bottom row first.
  SDL_RenderCopyEx(d.renderer, d.texture, nullptr, &dst, 0, nullptr, SDL_FLIP_VERTICAL);
  SDL_RenderPresent(d.renderer);
}

void RenderPipeline::Install(bool headless) {
  Display::Open(headless);
  PlayerLoop::SetRenderer([] { RenderFrame(); });
}

void RenderPipeline::SetEnabled(bool on) { D().enabled = on; }
bool RenderPipeline::enabled() { return D().enabled; }

void RenderPipeline::RenderFrame() {
  // When disabled, nothing is drawn, counted or presented.
  if (!D().enabled) return;
  Texture2D& frame = Display::frame();
  static std::vector<Camera*> cameras;  // kept between frames
  Camera::CollectCameras(cameras);
  // The cameras that draw onto the screen share one painter, so that a clear (the screen's
  // black, a camera's colour) waits for the first draw of any of them: when that draw is an
  // opaque full-screen background, the clear is never written. A camera's own target is
  // done, clear and all, before anything can read it.
  Painter screen(frame);
  screen.ClearBeforeFirstDraw(Color32(0, 0, 0, 255), {0, 0, frame.width(), frame.height()});
  for (Camera* c : cameras) {
    if (c->targetTexture) {
      c->RenderInto(*c->targetTexture);
      c->targetTexture->Apply();
    } else {
      c->RenderWith(screen);
    }
  }
  // If no camera drew to the screen, the clear is still pending and must be written now, or the
  // previous picture would remain.
  screen.FlushClear();
  frame.Apply();
  ++D().frames;
  Display::Present();
}

std::shared_ptr<Texture2D> RenderPipeline::CaptureScreen() { return std::make_shared<Texture2D>(Display::frame()); }

std::shared_ptr<Texture2D> RenderPipeline::CaptureCamera(Camera& camera, int width, int height) {
  auto target = std::make_shared<RenderTexture>(width, height);
  // Holding the old target keeps it alive while the camera points at the new one.
  auto keep = camera.targetTexture;
  camera.targetTexture = target;  // sizes the view to the texture
  camera.RenderInto(*target);
  camera.targetTexture = keep;
  target->Apply();
  return target;
}

bool RenderPipeline::CaptureScreenshot(const std::string& path) {
  bool was = D().enabled;
  // RenderFrame returns at once when drawing is off, so it is switched on for this one frame,
  // which also counts and is presented.
  D().enabled = true;
  RenderFrame();
  D().enabled = was;
  return Display::frame().SavePNG(path);
}

long RenderPipeline::frameCount() { return D().frames; }

}  // namespace engine
