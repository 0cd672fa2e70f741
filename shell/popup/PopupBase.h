#pragma once
// PopupBase: the base of every popup. A popup is an object of the lobby scene
// that stays inactive while closed; the popup manager opens and closes it.
//
// Its opening animation is made of the first tweener on its own object and
// every tweener on its direct children (deeper ones are the popup's own
// business). The longest of them marks the end of opening (played forward)
// and of closing (played backward). Without any, opening and closing end
// inside the Open and Close calls.
//
// Each Open and Close replaces the finish callback of the longest tweener, so
// a popup closed while still opening reports only the end of its closing.

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Cancellation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Task.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UITweener.h"
#include "shell/core/PopupType.h"

class PopupBase : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  Korvi::PopupType popupType = Korvi::PopupType::none;
  std::vector<engine::Ref<engine::ui::UITweener>> openingTweeners;  // weak
  engine::Ref<engine::ui::UITweener> maxDurationTweener;             // weak
  Action onFinishOpening;
  Action onClose;
  /// Every panel under the popup, inactive ones included, by ascending depth at Init.
  std::vector<engine::Ref<engine::ui::UIPanel>> panels;  // weak
  /// True from the end of opening to the end of closing.
  bool isOpened = false;

  /// Whether the back key may close the popup now.
  virtual bool CanClose() { return true; }
  /// Stores the type and collects the panels and the opening tweeners. A
  /// subclass that does not call this keeps the type none.
  virtual void Init(Korvi::PopupType type);
  /// Stores both callbacks, activates the object and starts the opening.
  virtual void Open(Action onFinishOpening, Action onClose);
  /// Sets isOpened, then runs onFinishOpening.
  virtual void OnFinishOpening();
  /// With tween false the popup disappears at once and its tweeners go back
  /// to their start; with tween true the tweeners play backward first.
  virtual void Close(bool tween);
  /// Clears isOpened, runs onClose, then dispatches CloseEndPanel with popupType.
  virtual void OnCloseEnd();

  /// The k-th panel (from 0) gets depth + k.
  void SetDepth(int depth);

  /// Completes once the popup stands fully open (checked in each Update
  /// phase), one step later in the last phase of that frame, after running
  /// `next`. It ends cancelled instead when the popup finishes closing
  /// without having opened, or is destroyed, so a wait never outlives the
  /// opening it was made for.
  engine::Task<> WaitStartAsync(Action next);

  /// Waits one frame, then runs `act`; the caller starts it as a routine.
  engine::Routine DoAfterDelay(Action act);

 protected:
  void OnDestroy() override;

 private:
  void CollectPanels();
  void CollectOpeningTweeners();
  /// Ends every WaitStartAsync waiting for the current opening.
  void CancelStartWaits();

  std::shared_ptr<engine::CancellationTokenSource> startWaits_;
};
