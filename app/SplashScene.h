#pragma once
// The placeholder splash scene: a warm background, a cushion with a sleeping
// cat drawn from filled shapes, and one line of text. Later work replaces it
// with the real splash and lobby.

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/engine/Behaviour.h"

/// Draws the placeholder splash with plain SDL calls at the 720 x 1280 design size.
class SplashView : public engine::Behaviour {
 public:
  static constexpr const char* kSceneName = "Splash";
  /// Registers the "Splash" scene, whose builder makes one object with this view.
  static void RegisterScene();

  /// Draws the current frame; `font` may be null (the text line is left out).
  void Draw(SDL_Renderer* renderer, TTF_Font* font) const;
};
