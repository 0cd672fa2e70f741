#pragma once
// Components that play a scene-set sound record through SoundKitUtil, so
// that the category volume and the music rules apply; and the single-sound
// player fired by one moment of its component's life.

#include "platform/engine/Behaviour.h"
#include "ui/sound/SoundKitItemInfo.h"

namespace Korvi {

class SoundKitPlayBase : public engine::Behaviour {
 public:
  SoundKitItemInfo target;

  /// Base: the component is enabled.
  virtual bool canPlay() const { return enabled(); }
  virtual void Play();
  virtual void Stop(float fadeOut);
};

/// Plays `target` once at the moment `trigger` names. Awake and Start play
/// only when canPlay; enabling and disabling play without asking (a disabled
/// component is exactly what OnDisabled plays for). None never plays by itself.
class SoundKitPlaySingle : public SoundKitPlayBase {
 public:
  enum class Trigger : int { None = 0, OnAwake = 1, OnStart = 2, OnEnabled = 3, OnDisabled = 4 };
  Trigger trigger = Trigger::OnAwake;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Korvi
