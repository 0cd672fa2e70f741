#pragma once
// The fade of the navigation framework's scene changes (the class names keep
// their original spelling). TranstionControllerBase keeps the callback and
// times the fade; TranstionController fades a full-screen sprite's colour.

#include <functional>

#include "framework/time/TaskManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UISprite.h"

namespace Korvi {

class TranstionControllerBase : public engine::Behaviour {
 public:
  float enterDuration = 1;
  float exitDuration = 0.3f;
  std::function<void()> onFinished;

  virtual void ToggleVisible(bool visible);
  /// Shows the object and finishes after enterDuration (exitDuration) seconds of scaled time.
  virtual void Enter(std::function<void()> finished);
  virtual void Exit(std::function<void()> finished);

 protected:
  /// The stored callback runs once.
  void Finish();

 private:
  void FinishAfter(float seconds, std::function<void()> finished);
  Task delay_;
};

class TranstionController : public TranstionControllerBase {
 public:
  engine::Ref<engine::ui::TweenColor> tweenColor;  // weak; over a full-screen sprite
  engine::Ref<engine::ui::UISprite> sprite;        // weak; found when first activated

  void ToggleVisible(bool visible) override;
  /// Opaque black to transparent black over enterDuration.
  void Enter(std::function<void()> finished) override;
  /// Transparent black to opaque black over exitDuration.
  void Exit(std::function<void()> finished) override;

  void Awake() override;

 private:
  void Fade(engine::Color from, engine::Color to, float duration, std::function<void()> finished);
};

}  // namespace Korvi
