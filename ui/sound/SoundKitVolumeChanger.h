#pragma once
// Ducks the category of `target` to `volume` while the component is enabled
// and gives the category its volume back when it is disabled.
//
// A silenced category (volume 0: the player switched it off) is left alone.
// The volume goes back only while the category still has the volume this
// component left it at: a change made meanwhile (the player switching music
// off, the sound muted for an ad) stands.

#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "ui/sound/SoundKitItemInfo.h"

namespace Korvi {

class SoundKitVolumeChanger : public engine::Behaviour {
 public:
  std::optional<SoundKitItemInfo> target;
  /// Duck only while the target plays as the music track.
  bool checkItemId = false;
  float volume = 0.3f;
  /// The category's volume found at the last enable.
  float volumeOrigin = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float volumeLeft_ = 0;  // the category's volume as the last enable left it
};

/// Plays a sound id straight through the kit, at its own volume, delay and
/// start time: no category volume and no global switch. Meant to be bound to
/// a widget or clip event in a scene.
class SoundKitTriggerPlay : public engine::Behaviour {
 public:
  std::string audioID;
  float volume = 1;
  float delay = 0;      // seconds
  float startTime = 0;  // seconds into the clip

  void Play();
};

}  // namespace Korvi
