#include "app/SplashScene.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace {

void FillEllipse(SDL_Renderer* r, int cx, int cy, int rx, int ry) {
  for (int dy = -ry; dy <= ry; ++dy) {
    double t = static_cast<double>(dy) / ry;
    int half = static_cast<int>(rx * std::sqrt(std::max(0.0, 1.0 - t * t)));
    SDL_RenderDrawLine(r, cx - half, cy + dy, cx + half, cy + dy);
  }
}

void FillTriangle(SDL_Renderer* r, SDL_Point a, SDL_Point b, SDL_Point c) {
  Uint8 cr, cg, cb, ca;
  SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
  SDL_Vertex v[3] = {{{static_cast<float>(a.x), static_cast<float>(a.y)}, {cr, cg, cb, ca}, {0, 0}},
                     {{static_cast<float>(b.x), static_cast<float>(b.y)}, {cr, cg, cb, ca}, {0, 0}},
                     {{static_cast<float>(c.x), static_cast<float>(c.y)}, {cr, cg, cb, ca}, {0, 0}}};
  SDL_RenderGeometry(r, nullptr, v, 3, nullptr, 0);
}

}  // namespace

void SplashView::RegisterScene() {
  engine::SceneManager::RegisterScene(kSceneName,
                                      [] { engine::GameObject::Create("Splash")->AddComponent<SplashView>(); });
}

void SplashView::Draw(SDL_Renderer* r, TTF_Font* font) const {
  SDL_SetRenderDrawColor(r, 250, 236, 214, 255);
  SDL_RenderClear(r);

  // A soft floor band.
  SDL_SetRenderDrawColor(r, 238, 214, 186, 255);
  SDL_Rect floor{0, 820, 720, 460};
  SDL_RenderFillRect(r, &floor);

  // The cushion breathes slowly, so that a running frame loop is visible.
  int bob = static_cast<int>(std::lround(6.0 * std::sin(engine::Time::time() * 2.0)));
  SDL_SetRenderDrawColor(r, 233, 120, 140, 255);
  FillEllipse(r, 360, 760 + bob, 230, 80);
  SDL_SetRenderDrawColor(r, 246, 160, 176, 255);
  FillEllipse(r, 360, 740 + bob, 200, 55);

  // The cat: body, head and ears.
  SDL_SetRenderDrawColor(r, 96, 84, 78, 255);
  FillEllipse(r, 380, 660 + bob, 140, 70);
  FillEllipse(r, 250, 640 + bob, 62, 56);
  FillTriangle(r, {205, 610 + bob}, {222, 560 + bob}, {250, 598 + bob});
  FillTriangle(r, {250, 598 + bob}, {280, 560 + bob}, {296, 612 + bob});
  // Closed eyes.
  SDL_SetRenderDrawColor(r, 250, 236, 214, 255);
  SDL_Rect eyeL{222, 640 + bob, 18, 4}, eyeR{262, 640 + bob, 18, 4};
  SDL_RenderFillRect(r, &eyeL);
  SDL_RenderFillRect(r, &eyeR);

  if (!font) return;
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Cushion", SDL_Color{120, 72, 64, 255});
  if (!text) return;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, text);
  SDL_Rect where{360 - text->w / 2, 960, text->w, text->h};
  if (tex) SDL_RenderCopy(r, tex, nullptr, &where);
  SDL_DestroyTexture(tex);
  SDL_FreeSurface(text);
}
