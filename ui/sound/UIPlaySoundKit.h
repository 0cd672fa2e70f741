#pragma once
// The lighter twin of SoundKitPlayUI: plays a bare sound id straight through
// the kit with its own volume, delay and start time (no category volume, no
// global switch), on touch reports, on enabling or disabling, or when code
// calls Play (the Custom trigger sounds only so).

#include <string>

#include "platform/engine/Behaviour.h"
#include "ui/sound/WidgetSoundReports.h"

namespace Korvi {

class UIPlaySoundKit : public engine::Behaviour, public WidgetSoundReports<UIPlaySoundKit> {
 public:
  enum class Trigger : int {
    OnClick = 0,
    OnMouseOver = 1,
    OnMouseOut = 2,
    OnPress = 3,
    OnRelease = 4,
    Custom = 5,
    OnEnabled = 6,
    OnDisabled = 7,
  };

  std::string audioID;
  Trigger trigger = Trigger::OnClick;
  float volume = 1;
  float delay = 0;      // seconds
  float startTime = 0;  // seconds into the clip
  /// The last hover or press state seen.
  bool mIsOver = false;

  /// Enabled, and a button on the object enabled.
  bool canPlay() const;
  bool& touchState() { return mIsOver; }
  void Play();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Korvi
