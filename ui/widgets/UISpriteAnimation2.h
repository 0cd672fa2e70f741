#pragma once
// UISpriteAnimation2: the widget toolkit's sprite animation that also raises
// `onComplete` each time it passes its last frame (after the index has
// returned to 0 and playing has become the loop flag, so a handler may start
// it again).

#include "framework/core/Event.h"
#include "platform/widgets/UISpriteAnimation.h"

namespace Korvi {

class UISpriteAnimation2 : public engine::ui::UISpriteAnimation {
 public:
  Event<> onComplete;

  /// Removes every handler of onComplete.
  void ClearEventHandles() { onComplete = {}; }

 protected:
  void OnWrap() override { onComplete.Raise(); }
};

}  // namespace Korvi
