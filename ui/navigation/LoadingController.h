#pragma once
// The loading cover of the navigation framework. LoadingControllerBase keeps
// the state and the callback; LoadingController animates the cover with a
// toolkit tweener.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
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

}  // namespace Korvi
