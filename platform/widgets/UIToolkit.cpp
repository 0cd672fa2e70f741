/*
 * Clears input and gesture state, installs gestures, tweens and rendering, then tells Resources
 * which loader serves which file extension.
 */
#include "platform/widgets/UIToolkit.h"

#include "platform/engine/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/tween/Tween.h"

namespace engine::ui {

void UIToolkit::Install(bool headless) {
  Input::Reset();
  TouchGestures::Reset();
  TouchGestures::Install();
  TweenManager::Install();
  RenderPipeline::Install(headless);
  RenderPipeline::SetEnabled(true);
  // Textures load from the first argument, the file, while atlases below load from the second, the
  // path; each lambda ignores the other one.
  Resources::RegisterLoader<Texture2D>(
      {".png", ".jpg"}, [](const std::string& file, const std::string&) { return Texture2D::LoadFile(file); });
  Resources::RegisterLoader<SpriteAtlas>(
      {".json"}, [](const std::string&, const std::string& path) { return SpriteAtlas::Load(path); });
}

}  // namespace engine::ui
