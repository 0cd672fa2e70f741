#include "ui/sound/SoundKitUtil.h"

#include <algorithm>

#include "platform/audio/SoundKit.h"
#include "platform/engine/StaticState.h"

namespace Korvi {

namespace {

engine::SoundKit& Kit() { return engine::SoundKit::Shared(); }

void ResetSwitches() {
  SoundKitUtil::useSFX = true;
  SoundKitUtil::useBGM = true;
}
const bool registered = engine::StaticState::Register(&ResetSwitches);

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The kit multiplies every voice by its category's volume, so a play "at the
// category volume" hands it 1, and any other volume its share of the
// category's: the voice is heard at the asked volume now, and follows the
// category (a switch, a ducker) from then on. A silent category cannot be
// divided by; its voice keeps the asked volume for when it is heard again.
float KitVolume(const std::string& category, const float* volume) {
  if (volume == nullptr) return 1.0f;
  const float categoryVolume = Kit().GetCategoryVolume(category);
  return categoryVolume > 0 ? *volume / categoryVolume : *volume;
}

}  // namespace

std::vector<std::string> SoundKitUtil::GetCategoryNames() { return Kit().GetCategoryNames(); }

std::vector<std::string> SoundKitUtil::GetCategoryItemIds(const std::string& categoryName) {
  return Kit().GetCategoryItemIds(categoryName);
}

bool SoundKitUtil::HasAudio(const std::string& categoryName, const std::string& itemId) {
  return Contains(GetCategoryNames(), categoryName) && Contains(GetCategoryItemIds(categoryName), itemId);
}

bool SoundKitUtil::IsPlaying(const std::string& itemId) { return Kit().IsPlaying(itemId); }

bool SoundKitUtil::IsPlaying(const SoundKitItemInfo& info) {
  if (!info.isMusic) return IsPlaying(info.itemId);
  return Kit().HasMusic() && Kit().CurrentMusicId() == info.itemId;
}

bool SoundKitUtil::IsPlayingMusic() { return Kit().HasMusic(); }

int SoundKitUtil::Play(const SoundKitItemInfo& info, bool ignoreDisabled) {
  return PlayAt(info, nullptr, ignoreDisabled);
}

int SoundKitUtil::Play(const SoundKitItemInfo& info, float volume, bool ignoreDisabled) {
  return PlayAt(info, &volume, ignoreDisabled);
}

int SoundKitUtil::PlayAt(const SoundKitItemInfo& info, const float* volume, bool ignoreDisabled) {
  engine::SoundKit& kit = Kit();
  if (info.isMusic) {
    if (!ignoreDisabled && !useBGM) return -1;
    if (kit.HasMusic() && kit.CurrentMusicId() != info.itemId) kit.StopMusic(0);
    if (kit.CurrentMusicId() != info.itemId) kit.PlayMusic(info.itemId, KitVolume(info.categoryName, volume), 0, 0);
    return -1;
  }
  if (!ignoreDisabled && !useSFX) return -1;
  return kit.Play(info.itemId, KitVolume(info.categoryName, volume), 0, 0);
}

void SoundKitUtil::PlaySFX(const std::string& name, bool ignoreDisabled) {
  if (useSFX || ignoreDisabled) Kit().Play(name);
}

void SoundKitUtil::PlayBGM(const std::string& name, const std::string& categoryName, bool ignoreDisabled) {
  if (useBGM || ignoreDisabled) Play(SoundKitItemInfo{categoryName, name, true}, ignoreDisabled);
}

void SoundKitUtil::Stop(const SoundKitItemInfo& info, float fadeOut) {
  if (info.isMusic)
    Kit().StopMusic(fadeOut);
  else
    Kit().Stop(info.itemId, fadeOut);
}

void SoundKitUtil::StopMusic(float fadeOut) { Kit().StopMusic(fadeOut); }

void SoundKitUtil::Pause() { Kit().Pause(); }

void SoundKitUtil::Resume() { Kit().Resume(); }

}  // namespace Korvi
