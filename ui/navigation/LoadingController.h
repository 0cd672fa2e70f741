#pragma once
// The loading cover of the navigation framework and the fade of its scene
// changes. LoadingControllerBase and TranstionControllerBase keep the states
// and callbacks; the derived components animate them with the toolkit's
// tweeners.

#include <functional>

#include "framework/time/TaskManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITweener.h"
#include "platform/widgets/UIWidget.h"

namespace Korvi {

enum class LoadingState { Opening = 0, Opened = 1, Closing = 2, Closed = 3 };

class LoadingControllerBase : public engine::Behaviour {
 public:
  /// A cover that has not been shown yet counts as closed, so that it blocks
  /// neither the back key nor IsTopPanel.
  LoadingState state = LoadingState::Closed;

  /// Sets the state and runs the callback at once when one is given.
  virtual void Init(LoadingState newState, std::function<void()> callback);
};

class LoadingController : public LoadingControllerBase {
 public:
  engine::Ref<engine::ui::UITweener> animMask;   // weak; shows and hides the cover
  engine::Ref<engine::ui::UIWidget> widLoading;  // weak; no behaviour reads it
  std::function<void()> callback;

  /// Opening plays the tween forward from its beginning and Closing plays it in
  /// reverse from its end; both finish when it ends. Opened and Closed sample
  /// the tween's end or beginning and finish at once.
  void Init(LoadingState newState, std::function<void()> onDone) override;

  void Awake() override;

 private:
  /// Opening becomes Opened and Closing Closed; the stored callback runs once.
  void Finish();
  /// Plays the tween from the factor; it finishes when the tween ends (at once without a tween).
  void Play(float fromFactor, bool forward);
  /// Shows the tween's pose at the factor and finishes at once.
  void Settle(float factor);
};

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
