#pragma once
// A decoded sound, loaded by resource path ("Sound/SFX_Clear") from the
// packaged resources. The samples are kept in the mixer's format when the
// mixer is open; without it (no audio device) only the length is known, so
// that the sound kit still keeps time and state the same way.

#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  /// The largest sound file read: far over the longest the game ships.
  static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

  /// Loads "<Resources>/<resourcePath>.wav" (or .ogg). Returns null, with a
  /// warning in the log, when the path leaves the resources folder, the file
  /// is missing or unreadable (a missing one is reported once per path; a name
  /// that cannot be a file is missing), or a WAV file is over kMaxFileBytes or
  /// declares sizes past its end. Loaded clips are cached by path.
  static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
  /// Drops the cache (the kit keeps its own references).
  static void UnloadAll();

  const std::string& name() const { return name_; }
  /// Length in seconds.
  float length() const { return length_; }
  /// The mixer's copy of the samples, or null without an open mixer.
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  AudioClip() = default;
  static std::shared_ptr<AudioClip> LoadUnreported(const std::string& resourcePath);
  std::string name_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
