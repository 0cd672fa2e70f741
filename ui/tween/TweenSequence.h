#pragma once
// TweenSequence plays its tweeners one after another and reports the end of
// the whole chain through its own finished list. It never advances a factor
// of its own; it is a tweener only for its enabled state and that list.
// UITweenRandomPlay replays one tweener with a random pause between plays
// (ping-pong goes back at once and pauses before each forward play).

#include <vector>

#include "framework/time/TaskManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UITweener.h"

namespace Korvi {

class TweenSequence : public engine::ui::UITweener {
 public:
  /// Entries may be empty: an empty entry stops the chain there.
  std::vector<engine::Ref<engine::ui::UITweener>> tweeners;  // weak
  int currentTweenIndex = 0;

  /// The toolkit's restart of a sequence on `go`; the duration plays no part.
  static TweenSequence* Begin(engine::GameObject* go, float duration) {
    return UITweener::Begin<TweenSequence>(go, duration);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override {}

 protected:
  void OnUpdate(float, bool) override {}

 private:
  void OnEntryFinished();
};

class UITweenRandomPlay : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UITweener> tween;  // weak
  float delayRangeMin = 2;
  float delayRangeMax = 5;
  /// The tweener's own style and delay, remembered when first activated.
  engine::ui::UITweener::Style style = engine::ui::UITweener::Style::Once;
  float delay = 0;
  /// 1 forward, -1 backward.
  int direction = 1;
  /// The pending forward play; none when nothing waits.
  Task delayCall;

  void KillDelayCall();

  void Awake() override;
  void OnDestroy() override { KillDelayCall(); }

 private:
  void OnTweenFinished();
  void PlayForwardAfterPause();
};

}  // namespace Korvi
