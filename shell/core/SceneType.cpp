#include "shell/core/SceneType.h"

namespace Korvi {

std::string_view ToString(SceneType value) {
  switch (value) {
    case SceneType::none: return "none";
    case SceneType::title: return "title";
    case SceneType::SelectLevel: return "SelectLevel";
    case SceneType::SelectStage: return "SelectStage";
    case SceneType::Game: return "Game";
  }
  return "";
}

}  // namespace Korvi
