#pragma once
// Plays its record when the widget toolkit reports a click, press, release,
// hover, selection or value change on its object, or at a moment of its life.
//
// Value changes come from a toggle and from a counting label on the same
// object, hooked up one end of frame after the first frame; each plays after
// `eventDelay` seconds of game time (at once for 0 or less). Delayed plays
// are not cancelled by later changes; one whose component is destroyed
// meanwhile does nothing.
//
// The counting label belongs to the tween components of this toolkit; it is
// found through the same lookup the vibration trigger uses
// (VibrationPlayUI::CounterLookup), so one installation serves both.

#include "platform/engine/Routine.h"
#include "ui/sound/SoundKitPlayBase.h"
#include "ui/sound/WidgetSoundReports.h"

namespace Korvi {

class SoundKitPlayUI : public SoundKitPlayBase, public WidgetSoundReports<SoundKitPlayUI> {
 public:
  enum class Trigger : int {
    None = 0,
    OnClick = 1,
    OnMouseOver = 2,
    OnMouseOut = 3,
    OnPress = 4,
    OnRelease = 5,
    OnChange = 6,
    OnAwake = 7,
    OnStart = 8,
    OnEnabled = 9,
    OnDisabled = 10,
  };

  Trigger trigger = Trigger::OnClick;
  /// Play whatever the state of a button on the object.
  bool passCheckEnabled = false;
  float eventDelay = 0.05f;
  /// Play on a change only when the new value equals the one below.
  bool checkChangedValue = false;
  bool changedValueBool = true;
  float changedValueFloat = 1;
  /// The last hover or press state seen.
  bool isOver = false;

  /// Enabled, and a button on the object enabled unless passCheckEnabled.
  bool canPlay() const override;
  bool& touchState() { return isOver; }

  void OnToggleChanged();
  void OnCounterChanged();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine HookUpChanges();
  void PlayAfterEventDelay();
};

}  // namespace Korvi
