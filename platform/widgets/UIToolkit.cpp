#include "platform/widgets/UIToolkit.h"

#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"
#include "platform/render/Display.h"
#include "platform/tween/Tween.h"

namespace engine::ui {

void UIToolkit::Install(bool headless) {
  Input::Reset();
  TouchGestures::Reset();
  TouchGestures::Install();
  TweenManager::Install();
  RenderPipeline::Install(headless);
}

}  // namespace engine::ui
