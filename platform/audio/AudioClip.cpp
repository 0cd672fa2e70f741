#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/engine/AssetLookups.h"
#include "platform/engine/Log.h"
#include "platform/render/AssetPaths.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

// Paths already reported missing: a sound played every few frames would fill the log.
std::set<std::string>& ReportedMissing() {
  static std::set<std::string> paths;
  return paths;
}

// Whether a RIFF file's declared sizes (its own and each chunk's) stay inside
// the file and under AudioClip::kMaxFileBytes. The decoders allocate what the
// header declares before they read it.
bool WavDeclaresAFittingSize(const std::string& file) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > AudioClip::kMaxFileBytes) return false;
  std::ifstream in(file, std::ios::binary);
  auto u32 = [&](std::uint32_t& out) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    out = std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
    return true;
  };
  char id[4];
  std::uint32_t length = 0;
  if (!in.read(id, 4) || std::memcmp(id, "RIFF", 4) != 0 || !u32(length) || length > size - 8) return false;
  std::uintmax_t at = 12;  // past "RIFF", its length and the form type
  in.seekg(12);
  while (at + 8 <= size) {
    if (!in.read(id, 4) || !u32(length) || length > size - at - 8) return false;
    at += 8 + length + (length & 1);  // chunks are padded to even lengths
    in.seekg(static_cast<std::streamoff>(at));
  }
  return true;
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
    // A name too long for a file (or otherwise unusable) names no file: no exception.
    std::error_code ec;
    if (std::filesystem::is_regular_file(*base + ext, ec)) {
      file = *base + ext;
      break;
    }
  }
  if (file.empty()) {
    if (ReportedMissing().insert(resourcePath).second)
      Log::Warning("[AudioClip] Load:: no sound at " + *base + ".wav (nor .ogg)");
    return nullptr;
  }
  if (file.ends_with(".wav") && !WavDeclaresAFittingSize(file)) {
    Log::Warning("[AudioClip] Load:: " + file + " declares more than it holds or over " +
                 std::to_string(kMaxFileBytes) + " bytes");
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
