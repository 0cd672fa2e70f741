#pragma once
// AnimationSequence: starts several legacy animations together, each after
// its own delay, and reports when the longest of them has ended. An item's
// duration is its default clip's length plus its delay; the end callback rides
// on the first item whose duration is the largest, as an "OnAnimationEvent"
// clip event at that clip's length.
//
// Each item plays a copy of its clip of this sequence's own (OwnClips.h), so
// the planted end is seen by no other player of the shared clip, and the
// delays and callbacks are kept per copy. An item's animation may sit on
// another object: its events are forwarded here.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/time/TaskManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "ui/anim/OwnClips.h"

namespace Korvi {

enum class AnimationSequenceEventType { Start = 0, AtTime = 1, Interval = 2, Finish = 3 };
enum class AnimationSequenceEventAction { Handle = 0, Sound = 1 };

/// One animation of a sequence. The event settings are declared for the
/// scenes but read by no operation.
struct SequenceItem {
  engine::Ref<engine::Animation> anim;  // weak; its default clip is played
  float delay = 0;
  AnimationSequenceEventType eventType = AnimationSequenceEventType::Start;
  AnimationSequenceEventAction eventAction = AnimationSequenceEventAction::Handle;
  std::string eventName, eventSound;
  float eventInterval = 0, eventAtTime = 0;
};

class AnimationSequence : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  using Action = std::function<void()>;

  bool autoPlay = true;
  std::vector<SequenceItem> items;
  /// Pending delayed starts and end callbacks, by the item's own clip.
  std::map<const engine::AnimationClip*, Task> delays;
  std::map<const engine::AnimationClip*, Action> events;

  /// The largest item duration; 0 for no items.
  float duration() const;
  /// Any item's animation plays.
  bool isPlaying() const;

  /// Stops, then starts every item from time 0, with onEnd on the longest one.
  void Play(Action onEnd);
  /// Cancels every delayed start, forgets the callbacks, stops every animation.
  void Stop();

  void Start() override;
  void OnDestroy() override;
  void OnAnimationEvent(const engine::AnimationEvent& event, engine::AnimationState& state) override;

 private:
  static float ItemDuration(const SequenceItem& item);
  /// The item's default state, its clip made this sequence's copy; null without a clip.
  engine::AnimationState* ItemState(const SequenceItem& item);
  static void StartItem(engine::Animation& anim);

  OwnClips ownClips_;
};

}  // namespace Korvi
