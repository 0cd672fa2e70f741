#pragma once
// Where colour and alpha curves land on an object by default: its widget's
// colour, else its sprite renderer's or particle renderer's colour, else its
// panel's alpha (as a colour of white with that alpha). Animation uses these
// unless the game installs its own access with Animation::SetColorAccess.

#include <optional>

#include "platform/engine/Math.h"

namespace engine {

class GameObject;

namespace animated_color {

std::optional<Color> Get(GameObject& go);
bool Set(GameObject& go, const Color& color);

}  // namespace animated_color
}  // namespace engine
