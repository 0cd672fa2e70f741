#pragma once
// The four views inside the lobby scene, by their index in the scene changer; none (-1) before the first switch.

#include <string_view>

namespace Korvi {

enum class SceneType : int {
  none = -1,
  title = 0,
  SelectLevel = 1,
  SelectStage = 2,
  Game = 3,
};

/// The enumerator's own name (for logs); "" for a value that has none.
std::string_view ToString(SceneType value);

}  // namespace Korvi
