/*
 * Registers one loader for .wav and .ogg resources that passes its second argument on to
 * AudioClip::Load.
 */
#include "platform/audio/AudioResources.h"

#include "platform/audio/AudioClip.h"
#include "platform/engine/Resources.h"

namespace engine {

void RegisterAudioResources() {
  Resources::RegisterLoader<AudioClip>(
      {".wav", ".ogg"}, [](const std::string&, const std::string& path) { return AudioClip::Load(path); });
}

}  // namespace engine
