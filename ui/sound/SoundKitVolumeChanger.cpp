/*
 * Sets a category's volume on enable and uses the two volumes remembered there to decide on
 * disable whether to restore it.
 */
#include "ui/sound/SoundKitVolumeChanger.h"

#include "platform/audio/SoundKit.h"
#include "ui/sound/SoundKitUtil.h"

namespace Korvi {

void SoundKitVolumeChanger::OnEnable() {
  if (!target) return;
  engine::SoundKit& kit = engine::SoundKit::Shared();
  volumeOrigin = kit.GetCategoryVolume(target->categoryName);
  // Set before the early returns, so a disable after an enable that changed nothing does not
  // compare with a value from an earlier enable.
  volumeLeft_ = volumeOrigin;
  if (volumeOrigin <= 0) return;
  if (checkItemId && !(SoundKitUtil::IsPlayingMusic() && SoundKitUtil::IsPlaying(*target))) return;
  kit.SetCategoryVolume(target->categoryName, volume);
  volumeLeft_ = kit.GetCategoryVolume(target->categoryName);
}

void SoundKitVolumeChanger::OnDisable() {
  if (!target || volumeOrigin <= 0) return;
  engine::SoundKit& kit = engine::SoundKit::Shared();
  if (kit.GetCategoryVolume(target->categoryName) != volumeLeft_) return;
  kit.SetCategoryVolume(target->categoryName, volumeOrigin);
}

void SoundKitTriggerPlay::Play() { engine::SoundKit::Shared().Play(audioID, volume, delay, startTime); }

}  // namespace Korvi
