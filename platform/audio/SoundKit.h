#pragma once
// The sound kit: named categories ("BGM", "SFX") of sounds addressed by text
// id, a volume per category, one music track, and any number of overlapping
// effects. It keeps its own time: Update(seconds) advances delays, fades and
// play positions, so that what is playing, and how loudly, follows the game's
// (or a test's) clock exactly; the mixer only renders it.
//
// A voice's volume is its own volume x its category's volume x its fade x its
// pause ramp. Without an audio device the kit behaves the same, silently.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VolumeRamp.h"

namespace engine {

struct SoundKitItem {
  std::string id;
  std::string category;
  std::string resource;  // "Sound/<id>" unless the catalogue says otherwise
  float volume = 1.0f;   // the item's default volume
  bool loop = false;
};

class SoundKit {
 public:
  /// An empty kit; Configure or LoadCatalog gives it categories and items.
  SoundKit();
  ~SoundKit();
  SoundKit(const SoundKit&) = delete;
  SoundKit& operator=(const SoundKit&) = delete;

  /// The kit of the running game, made on first use from "Sound/SoundKit",
  /// and stepped by the engine's frames from then on.
  static SoundKit& Shared();

  /// Replaces the catalogue: {"categories": [{"name", "volume", "music",
  /// "items": [{"id", "resource", "volume", "loop"}]}]}. Items of a "music"
  /// category loop unless they say otherwise. Throws std::invalid_argument on
  /// a malformed catalogue or an id listed twice. Stops everything playing.
  void Configure(const nlohmann::json& catalogue);
  /// Configure from a JSON resource ("Sound/SoundKit"); false, logged, when
  /// it is missing or malformed.
  bool LoadCatalog(const std::string& resourcePath);

  std::vector<std::string> GetCategoryNames() const;
  /// Throws std::out_of_range for a category the kit does not hold.
  std::vector<std::string> GetCategoryItemIds(const std::string& category) const;
  bool HasCategory(const std::string& category) const;
  bool HasItem(const std::string& id) const;
  const SoundKitItem* FindItem(const std::string& id) const;

  /// 0 for a category the kit does not hold.
  float GetCategoryVolume(const std::string& category) const;
  /// Clamped to [0, 1]; applies at once to the sounds of the category.
  void SetCategoryVolume(const std::string& category, float volume);

  /// Plays an effect. `volume` < 0 takes the item's own volume; `delay` and
  /// `startTime` are seconds. Returns a voice handle, or -1 (logged) for an
  /// unknown id or a clip that cannot be loaded.
  int Play(const std::string& id, float volume = -1.0f, float delay = 0.0f, float startTime = 0.0f);
  /// Stops every voice of the id (effects and music), fading out over `fadeOut`.
  void Stop(const std::string& id, float fadeOut = 0.0f);
  void StopAll();
  /// A voice of the id is playing or waiting for its delay.
  bool IsPlaying(const std::string& id) const;

  /// Starts `id` as the music track, replacing the current one at once.
  /// Returns false (logged) when it cannot.
  bool PlayMusic(const std::string& id, float volume = -1.0f, float delay = 0.0f, float startTime = 0.0f,
                 float fadeIn = 0.0f);
  void StopMusic(float fadeOut = 0.0f);
  /// Fades the music out and holds it where it is; ResumeMusic fades it back.
  void PauseMusic(float fadeOut = 0.0f);
  void ResumeMusic(float fadeIn = 0.0f);
  bool HasMusic() const;
  /// The id of the current music track, or empty.
  std::string CurrentMusicId() const;

  /// Pauses / resumes every sound of one category, with a fade.
  void PauseCategory(const std::string& category, float fade = 0.0f);
  void ResumeCategory(const std::string& category, float fade = 0.0f);
  /// Pauses / resumes everything at once.
  void Pause();
  void Resume();

  /// Advances time by `seconds` (the frame's unscaled time).
  void Update(float seconds);

  /// The volume the mixer plays a voice at now, 0 when it is not playing.
  float GetVoiceVolume(int handle) const;
  /// The current music's volume as heard now, 0 without music.
  float GetMusicVolume() const;
  /// Seconds played of the current music.
  float GetMusicTime() const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

 private:
  struct Voice;
  struct Category {
    std::string name;
    float volume = 1.0f;
    bool music = false;
    bool paused = false;
    std::vector<std::string> itemIds;
  };

  Category* FindCategory(const std::string& name);
  const Category* FindCategory(const std::string& name) const;
  std::unique_ptr<Voice> MakeVoice(const SoundKitItem& item, float volume, float delay, float startTime, bool music);
  float Loudness(const Voice& voice) const;
  void Apply(Voice& voice);
  void StartMixer(Voice& voice);
  void Halt(Voice& voice);
  Voice* Music() const;

  std::vector<Category> categories_;
  std::map<std::string, SoundKitItem> items_;
  std::vector<std::unique_ptr<Voice>> voices_;  // in start order
  int nextHandle_ = 1;
  bool pausedAll_ = false;
  bool mixerOpen_ = false;
};

}  // namespace engine
