#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>

#include "platform/engine/AssetLookups.h"
#include "platform/engine/Log.h"
#include "platform/render/AssetPaths.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

int BytesPerSample(SDL_AudioFormat format) { return SDL_AUDIO_BITSIZE(format) / 8; }

}  // namespace

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
  std::shared_ptr<AudioClip> clip = LoadUnreported(resourcePath);
  AssetLookups::Report("AudioClip", resourcePath, clip != nullptr);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadUnreported(const std::string& resourcePath) {
  auto& cache = Cache();
  if (auto it = cache.find(resourcePath); it != cache.end()) {
    // A clip loaded before the mixer opened has only its length; load it
    // again now that it can be heard.
    if (it->second->chunk_ || !Mix_QuerySpec(nullptr, nullptr, nullptr)) return it->second;
    cache.erase(it);
  }

  auto base = AssetPaths::Resolve(resourcePath);
  if (!base) {
    Log::Warning("[AudioClip] Load:: refused path outside the resources: " + resourcePath);
    return nullptr;
  }
  std::string file;
  for (const char* ext : {".wav", ".ogg"}) {
    if (std::filesystem::exists(*base + ext)) {
      file = *base + ext;
      break;
    }
  }
  if (file.empty()) {
    Log::Warning("[AudioClip] Load:: no sound at " + *base + ".wav (nor .ogg)");
    return nullptr;
  }

  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::filesystem::path(resourcePath).filename().string();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels)) {
    clip->chunk_ = Mix_LoadWAV(file.c_str());
    if (!clip->chunk_) {
      Log::Warning("[AudioClip] Load:: cannot decode " + file + ": " + Mix_GetError());
      return nullptr;
    }
    clip->length_ =
        static_cast<float>(clip->chunk_->alen) / static_cast<float>(frequency * channels * BytesPerSample(format));
  } else {
    // No mixer: decode only to learn the length.
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) {
      Log::Warning("[AudioClip] Load:: cannot decode " + file + ": " + SDL_GetError());
      return nullptr;
    }
    clip->length_ =
        static_cast<float>(bytes) / static_cast<float>(spec.freq * spec.channels * BytesPerSample(spec.format));
    SDL_FreeWAV(buffer);
  }
  cache[resourcePath] = clip;
  return clip;
}

void AudioClip::UnloadAll() { Cache().clear(); }

}  // namespace engine
