/*
 * Hands the record to SoundKitUtil; the single-sound player compares its trigger with the callback
 * that is running, so a given trigger plays from one of the four at most.
 */
#include "ui/sound/SoundKitPlayBase.h"

#include "ui/sound/SoundKitUtil.h"

namespace Korvi {

void SoundKitPlayBase::Play() { SoundKitUtil::Play(target); }

void SoundKitPlayBase::Stop(float fadeOut) { SoundKitUtil::Stop(target, fadeOut); }

void SoundKitPlaySingle::Awake() {
  if (trigger == Trigger::OnAwake && canPlay()) Play();
}

void SoundKitPlaySingle::Start() {
  if (trigger == Trigger::OnStart && canPlay()) Play();
}

void SoundKitPlaySingle::OnEnable() {
  if (trigger == Trigger::OnEnabled) Play();
}

void SoundKitPlaySingle::OnDisable() {
  if (trigger == Trigger::OnDisabled) Play();
}

}  // namespace Korvi
