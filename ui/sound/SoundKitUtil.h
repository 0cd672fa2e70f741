#pragma once
// The game's way to play a sound record through the shared sound kit
// (engine::SoundKit::Shared()): music or effect by the record, at the volume
// of the record's category unless one is given, behind two global switches.
//
// The player's sound settings are category volumes ("BGM", "SFX" at 1 or 0),
// so a record of a switched-off category plays, silently.

#include <string>
#include <vector>

#include "ui/sound/SoundKitItemInfo.h"

namespace Korvi {

class SoundKitUtil {
 public:
  /// Gate effect and music playback for callers that do not pass
  /// ignoreDisabled. Nothing in the game turns them off.
  static inline bool useSFX = true;
  static inline bool useBGM = true;

  static std::vector<std::string> GetCategoryNames();
  /// Throws std::out_of_range for a category the kit does not hold.
  static std::vector<std::string> GetCategoryItemIds(const std::string& categoryName);
  /// The category exists and lists the item (an item of another category: false).
  static bool HasAudio(const std::string& categoryName, const std::string& itemId);

  static bool IsPlaying(const std::string& itemId);
  /// For music: the current track is this item; for an effect: the item sounds.
  static bool IsPlaying(const SoundKitItemInfo& info);
  static bool IsPlayingMusic();

  /// Plays the record at its category's volume. Music that is already the
  /// current track keeps playing from where it is; other music replaces the
  /// current track at once. Effects overlap.
  /// Returns the kit's voice handle of the effect started, or -1 when no
  /// effect started (music, a closed gate, or an item the kit cannot play).
  static int Play(const SoundKitItemInfo& info, bool ignoreDisabled = false);
  /// The same at `volume` instead of the category's.
  static int Play(const SoundKitItemInfo& info, float volume, bool ignoreDisabled = false);
  /// An effect by id at the item's own volume.
  static void PlaySFX(const std::string& name, bool ignoreDisabled = false);
  /// Music by id as a record of `categoryName`.
  static void PlayBGM(const std::string& name, const std::string& categoryName, bool ignoreDisabled = false);

  /// Music: stops the current track, whatever it is; effect: stops the item.
  static void Stop(const SoundKitItemInfo& info, float fadeOut);
  static void StopMusic(float fadeOut);
  /// Everything at once, without a fade.
  static void Pause();
  static void Resume();

 private:
  static int PlayAt(const SoundKitItemInfo& info, const float* volume, bool ignoreDisabled);
};

}  // namespace Korvi
