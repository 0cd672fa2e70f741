#pragma once
// Music players: tracks under the members of an enumeration T, one of them
// started when the component is first activated if `autoPlay` asks.
//
//   SoundKitPlayBGM<>   the scene fields
//   SoundKitPlayBGM<T>  the table, the static `instance` and play / stop by track

#include <map>
#include <type_traits>

#include "platform/engine/Ref.h"
#include "platform/engine/StaticState.h"
#include "ui/sound/SoundKitPlayMultiBase.h"

namespace Korvi {

template <class T = void>
class SoundKitPlayBGM;

template <>
class SoundKitPlayBGM<void> : public SoundKitPlayMultiBase<> {
 public:
  float fadeOut = 0;  // seconds, for the track a Play replaces
  bool autoPlay = false;
  int autoPlayTargetIndex = 0;  // into `items`

 protected:
  bool autoPlays() const {
    return autoPlay && autoPlayTargetIndex >= 0 && autoPlayTargetIndex < static_cast<int>(items.size());
  }
};

template <class T>
requires std::is_enum_v<T>
class SoundKitPlayBGM<T> : public SoundKitPlayBGM<> {
 public:
  /// The player created last. Weak: it reads null once that player is
  /// destroyed, and is not handed back to an earlier one.
  static inline engine::Ref<SoundKitPlayBGM> instance;

  std::map<T, SoundKitItemInfo> table;
  T autoPlayTarget{};

  void PrepareTable() override {
    table = MakeSoundKitTable<T>(items);
    if (autoPlays()) autoPlayTarget = ParseSoundKitKeyName<T>(items[autoPlayTargetIndex].key);
  }

  void OnAwake() override {
    static const bool registered = engine::StaticState::Register(&ResetInstance);
    (void)registered;
    instance = this;
    if (autoPlays()) Play(autoPlayTarget);
  }

  /// Another track playing is stopped with `fadeOut`; the same track keeps playing.
  virtual void Play(const T& key) {
    auto it = table.find(key);
    if (it == table.end()) return;
    const SoundKitItemInfo& record = it->second;
    if (SoundKitUtil::IsPlayingMusic() && !SoundKitUtil::IsPlaying(record)) SoundKitUtil::StopMusic(fadeOut);
    if (!SoundKitUtil::IsPlaying(record)) SoundKitUtil::Play(record);
  }
  virtual void Stop(const T& key, float fadeOut) {
    if (auto it = table.find(key); it != table.end()) SoundKitUtil::Stop(it->second, fadeOut);
  }

 private:
  static void ResetInstance() { instance = nullptr; }
};

}  // namespace Korvi
