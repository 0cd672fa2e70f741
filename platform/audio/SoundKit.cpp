/*
 * Turns a JSON catalogue into categories and items, and play requests into voices that run on the
 * kit's own clock. Play and PlayMusic build a voice with MakeVoice, store it in voices_ and pass
 * it to StartMixer, or leave that to Update when there is a delay. Update steps the ramps and
 * positions, and Apply sends the resulting Loudness to the voice's channel. A voice has to go
 * through Halt before it is erased, because destroying it neither stops its channel nor frees its
 * view.
 */
#include "platform/audio/SoundKit.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <stdexcept>

#include "platform/audio/SoundKitDriver.h"
#include "platform/engine/AssetLookups.h"
#include "platform/engine/Log.h"
#include "platform/render/AssetPaths.h"

namespace engine {
namespace {

// One channel is reserved for music, which leaves 31 for effects that sound at the same time.
constexpr int kMixerChannels = 32;
constexpr int kMusicChannel = 0;  // reserved: effects never take it
// The mixer plays at the format the build makes every sound in
// (assets/Resources/Sound/MakeSounds.cmake: 22,050 Hz, mono, 16-bit), so that
// loading a sound copies it instead of resampling it in a frame. 512 frames a
// buffer keep the 23 ms of latency that 1,024 frames give at 44.1 kHz.
constexpr int kMixerFrequency = 22050;
constexpr int kMixerOutputChannels = 1;
constexpr int kMixerBufferFrames = 512;

// The mixer is opened once for the process and kept: reopening the device for
// every kit (tests make many) costs far more than it saves.
bool OpenMixerOnce() {
  // The static holds the result of the first attempt, so a failure is remembered too and later
  // kits stay silent without trying the device again.
  static const bool open = [] {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("[SoundKit] no audio device, playing silently: ") + SDL_GetError());
      return false;
    }
    if (Mix_OpenAudio(kMixerFrequency, AUDIO_S16SYS, kMixerOutputChannels, kMixerBufferFrames) != 0) {
      Log::Warning(std::string("[SoundKit] cannot open the mixer, playing silently: ") + Mix_GetError());
      return false;
    }
    Mix_AllocateChannels(kMixerChannels);
    // Reserves channel 0, so that asking for any free channel (-1) cannot hand an effect the
    // music's place.
    Mix_ReserveChannels(1);
    return true;
  }();
  return open;
}

}  // namespace

// One sound being played or waiting. Its state is complete without the mixer: channel stays -1
// when nothing renders it, and time, fades and the end of the sound still work.
struct SoundKit::Voice {
  int handle = 0;
  std::string id;
  std::string category;
  // Shared ownership keeps the samples alive while a channel or the view reads them, even after
  // AudioClip::UnloadAll.
  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float delay = 0;
  float startTime = 0;
  float position = 0;  // seconds played
  bool loop = false;
  bool music = false;
  VolumeRamp fade{1};
  bool stopWhenSilent = false;  // a fade-out that ends the voice
  // Kept apart from fade, so that a pause and a fade-in or fade-out can overlap without
  // overwriting each other.
  VolumeRamp pause{1};
  bool pausing = false;  // fading towards a hold
  bool held = false;     // paused: silent and not advancing
  bool finished = false;
  int channel = -1;
  Mix_Chunk* view = nullptr;  // the clip's samples from startTime on
};

SoundKit::SoundKit() { mixerOpen_ = OpenMixerOnce(); }

SoundKit::~SoundKit() { StopAll(); }

SoundKit& SoundKit::Shared() {
  static SoundKit kit;
  // The catalogue is loaded on the first call only; if that fails, the shared kit stays empty
  // until someone configures it.
  static const bool loaded = kit.LoadCatalog("Sound/SoundKit");
  (void)loaded;
  // Asked on each call, because the first one may come before the engine runs, when no driver can
  // be made.
  SoundKitDriver::Ensure();
  return kit;
}

void SoundKit::Configure(const nlohmann::json& catalogue) {
  if (!catalogue.is_object() || !catalogue.contains("categories") || !catalogue["categories"].is_array())
    throw std::invalid_argument("sound catalogue needs a \"categories\" array");
  // The new catalogue is built in locals, so an exception part-way leaves the current one and its
  // voices as they were.
  std::vector<Category> categories;
  std::map<std::string, SoundKitItem> items;
  std::set<std::string> categoryNames;
  for (const auto& c : catalogue["categories"]) {
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string())
      throw std::invalid_argument("sound category without a name");
    Category category;
    category.name = c["name"].get<std::string>();
    if (!categoryNames.insert(category.name).second)
      throw std::invalid_argument("sound category listed twice: " + category.name);
    category.volume = std::clamp(c.value("volume", 1.0f), 0.0f, 1.0f);
    category.music = c.value("music", false);
    for (const auto& i : c.value("items", nlohmann::json::array())) {
      if (!i.is_object() || !i.contains("id") || !i["id"].is_string())
        throw std::invalid_argument("sound item without an id in " + category.name);
      SoundKitItem item;
      item.id = i["id"].get<std::string>();
      item.category = category.name;
      // An item with id "SFX_Clear" and no resource of its own loads "Sound/SFX_Clear".
      item.resource = i.value("resource", "Sound/" + item.id);
      item.volume = std::clamp(i.value("volume", 1.0f), 0.0f, 1.0f);
      item.loop = i.value("loop", category.music);
      // Ids share one map across the categories, so the same id in two different categories is
      // refused as well.
      if (items.count(item.id)) throw std::invalid_argument("sound id listed twice: " + item.id);
      category.itemIds.push_back(item.id);
      items[item.id] = item;
    }
    categories.push_back(std::move(category));
  }
  // Nothing is replaced until the whole catalogue has been accepted. Voices of the old one end
  // here, since their categories may no longer exist.
  StopAll();
  categories_ = std::move(categories);
  items_ = std::move(items);
}

bool SoundKit::LoadCatalog(const std::string& resourcePath) {
  auto path = AssetPaths::Resolve(resourcePath);
  std::ifstream in(path ? *path + ".json" : std::string());
  if (!in) {
    Log::Warning("[SoundKit] LoadCatalog:: no catalogue at " + resourcePath);
    return false;
  }
  try {
    Configure(nlohmann::json::parse(in));
  } catch (const std::exception& e) {
    Log::Error("[SoundKit] LoadCatalog:: " + resourcePath + ": " + e.what());
    return false;
  }
  return true;
}

std::vector<std::string> SoundKit::GetCategoryNames() const {
  std::vector<std::string> names;
  for (const Category& c : categories_) names.push_back(c.name);
  return names;
}

std::vector<std::string> SoundKit::GetCategoryItemIds(const std::string& category) const {
  const Category* c = FindCategory(category);
  if (!c) throw std::out_of_range("no sound category named " + category);
  return c->itemIds;
}

bool SoundKit::HasCategory(const std::string& category) const { return FindCategory(category) != nullptr; }
bool SoundKit::HasItem(const std::string& id) const { return items_.count(id) > 0; }

const SoundKitItem* SoundKit::FindItem(const std::string& id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : &it->second;
}

SoundKit::Category* SoundKit::FindCategory(const std::string& name) {
  for (Category& c : categories_)
    if (c.name == name) return &c;
  return nullptr;
}

const SoundKit::Category* SoundKit::FindCategory(const std::string& name) const {
  for (const Category& c : categories_)
    if (c.name == name) return &c;
  return nullptr;
}

float SoundKit::GetCategoryVolume(const std::string& category) const {
  const Category* c = FindCategory(category);
  return c ? c->volume : 0.0f;
}

void SoundKit::SetCategoryVolume(const std::string& category, float volume) {
  Category* c = FindCategory(category);
  if (!c) {
    Log::Warning("[SoundKit] SetCategoryVolume:: unknown category " + category);
    return;
  }
  c->volume = std::clamp(volume, 0.0f, 1.0f);
  // Voices read the category's volume through Loudness, so a new value only has to be sent again
  // to the channels in use.
  for (auto& v : voices_)
    if (v->category == category) Apply(*v);
}

// Builds a voice without storing or starting it; the caller does both. Returns null when the clip
// cannot be loaded, before a handle is used up.
std::unique_ptr<SoundKit::Voice> SoundKit::MakeVoice(const SoundKitItem& item, float volume, float delay,
                                                     float startTime, bool music) {
  auto clip = AudioClip::Load(item.resource);
  if (!clip) return nullptr;
  auto voice = std::make_unique<Voice>();
  voice->handle = nextHandle_++;
  voice->id = item.id;
  voice->category = item.category;
  voice->clip = std::move(clip);
  // A negative volume picks the item's own; anything above 1 is cut to 1, so 1.5 plays as 1.
  voice->volume = volume < 0 ? item.volume : std::min(volume, 1.0f);
  voice->delay = std::max(0.0f, delay);
  voice->startTime = std::max(0.0f, startTime);
  voice->position = voice->startTime;
  // Only music loops: an item marked as looping still plays once when started as an effect.
  voice->loop = music ? item.loop : false;
  voice->music = music;
  // A voice started in a paused category begins held and silent, and waits at its start position
  // for ResumeCategory to release it.
  if (const Category* c = FindCategory(item.category); c && c->paused) {
    voice->pause.Set(0);
    voice->held = true;
  }
  return voice;
}

int SoundKit::Play(const std::string& id, float volume, float delay, float startTime) {
  const SoundKitItem* item = FindItem(id);
  AssetLookups::Report("SoundKitItem", id, item != nullptr);
  if (!item) {
    Log::Warning("[SoundKit] Play:: unknown sound id " + id);
    return -1;
  }
  auto voice = MakeVoice(*item, volume, delay, startTime, false);
  if (!voice) return -1;
  if (voice->startTime >= voice->clip->length()) return -1;  // starts past its end: nothing to hear
  // The reference stays good after the move, because moving the unique_ptr does not move the voice
  // it points to.
  Voice& v = *voice;
  voices_.push_back(std::move(voice));
  if (v.delay <= 0) StartMixer(v);
  return v.handle;
}

void SoundKit::Stop(const std::string& id, float fadeOut) {
  for (auto& v : voices_) {
    if (v->id != id || v->finished) continue;
    // A voice that is waiting or held cannot be heard, so it ends at once instead of fading.
    if (fadeOut <= 0 || v->delay > 0 || v->held) {
      v->finished = true;
      Halt(*v);
    } else {
      v->fade.Start(0, fadeOut);
      // The voice keeps playing, and still counts for IsPlaying, until Update sees the fade reach
      // 0 and ends it.
      v->stopWhenSilent = true;
    }
  }
  std::erase_if(voices_, [](const auto& v) { return v->finished; });
}

void SoundKit::StopAll() {
  for (auto& v : voices_) Halt(*v);
  voices_.clear();
}

bool SoundKit::IsPlaying(const std::string& id) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const auto& v) { return v->id == id && !v->finished; });
}

// Finds the one unfinished music voice. PlayMusic keeps it single by removing the old track before
// it adds a new one.
SoundKit::Voice* SoundKit::Music() const {
  for (const auto& v : voices_)
    if (v->music && !v->finished) return v.get();
  return nullptr;
}

bool SoundKit::PlayMusic(const std::string& id, float volume, float delay, float startTime, float fadeIn) {
  const SoundKitItem* item = FindItem(id);
  AssetLookups::Report("SoundKitItem", id, item != nullptr);
  if (!item) {
    Log::Warning("[SoundKit] PlayMusic:: unknown sound id " + id);
    return false;
  }
  // The new voice is made before the old track is touched, so a clip that fails to load leaves the
  // current music playing.
  auto voice = MakeVoice(*item, volume, delay, startTime, true);
  if (!voice) return false;
  if (Voice* old = Music()) {
    old->finished = true;
    Halt(*old);
    std::erase_if(voices_, [](const auto& v) { return v->finished; });
  }
  if (voice->loop && voice->clip->length() > 0) voice->position = std::fmod(voice->position, voice->clip->length());
  if (fadeIn > 0) {
    // A new voice's fade stands at 1, and a ramp from 1 to 1 would not run, so it is set to 0
    // first.
    voice->fade.Set(0);
    voice->fade.Start(1, fadeIn);
  }
  Voice& v = *voice;
  voices_.push_back(std::move(voice));
  if (v.delay <= 0) StartMixer(v);
  return true;
}

void SoundKit::StopMusic(float fadeOut) {
  if (Voice* m = Music()) {
    // Held music is already silent, so there is nothing to fade.
    if (fadeOut <= 0 || m->held) {
      m->finished = true;
      Halt(*m);
      std::erase_if(voices_, [](const auto& v) { return v->finished; });
    } else {
      m->fade.Start(0, fadeOut);
      m->stopWhenSilent = true;
    }
  }
}

void SoundKit::PauseMusic(float fadeOut) {
  Voice* m = Music();
  if (!m || m->held) return;
  m->pause.Start(0, fadeOut);
  m->pausing = true;
  // Without a fade the hold happens here; with one, Update sets held and pauses the channel when
  // the ramp reaches 0.
  if (fadeOut <= 0) {
    m->held = true;
    if (m->channel >= 0) Mix_Pause(m->channel);
  }
  Apply(*m);
}

void SoundKit::ResumeMusic(float fadeIn) {
  Voice* m = Music();
  if (!m || (!m->held && !m->pausing)) return;
  m->pausing = false;
  if (m->held) {
    m->held = false;
    // While the whole kit is paused the channel stays paused; clearing held is enough for Resume
    // to start it later.
    if (m->channel >= 0 && !pausedAll_) Mix_Resume(m->channel);
  }
  // The ramp goes on from where the pause left it: resumed 0.6 s into a 1 s fade-out, it climbs
  // from 0.4 instead of jumping.
  m->pause.Start(1, fadeIn);
  Apply(*m);
}

bool SoundKit::HasMusic() const { return Music() != nullptr; }

std::string SoundKit::CurrentMusicId() const {
  Voice* m = Music();
  return m ? m->id : std::string();
}

void SoundKit::PauseCategory(const std::string& category, float fade) {
  Category* c = FindCategory(category);
  if (!c) return;
  // Remembered on the category as well as on its voices, so that MakeVoice can hold sounds started
  // during the pause.
  c->paused = true;
  for (auto& v : voices_) {
    if (v->category != category || v->held) continue;
    v->pause.Start(0, fade);
    v->pausing = true;
    if (fade <= 0) {
      v->held = true;
      if (v->channel >= 0) Mix_Pause(v->channel);
    }
    Apply(*v);
  }
}

void SoundKit::ResumeCategory(const std::string& category, float fade) {
  Category* c = FindCategory(category);
  if (!c) return;
  c->paused = false;
  for (auto& v : voices_) {
    // Voices that are neither held nor fading towards a hold are left alone.
    if (v->category != category || (!v->held && !v->pausing)) continue;
    v->pausing = false;
    if (v->held) {
      v->held = false;
      if (v->channel >= 0 && !pausedAll_) Mix_Resume(v->channel);
    }
    v->pause.Start(1, fade);
    Apply(*v);
  }
}

// Leaves each voice's held flag as it is, so that Resume can tell the voices paused on their own
// from the rest. Update also stops advancing time.
void SoundKit::Pause() {
  pausedAll_ = true;
  for (auto& v : voices_)
    if (v->channel >= 0) Mix_Pause(v->channel);
}

void SoundKit::Resume() {
  pausedAll_ = false;
  for (auto& v : voices_) {
    if (v->channel >= 0 && !v->held) Mix_Resume(v->channel);
    // Loudness is 0 while everything is paused, so a voice started or changed in that time has its
    // channel at volume 0. The flag is cleared first, and Apply then restores the real volume.
    Apply(*v);
  }
}

void SoundKit::Update(float seconds) {
  if (pausedAll_ || seconds <= 0) return;
  for (auto& vp : voices_) {
    Voice& v = *vp;
    if (v.finished) continue;
    float played = seconds;
    if (v.delay > 0) {
      v.delay -= seconds;
      // Fades and position do not move during the delay, so a fade-in begins with the sound.
      if (v.delay > 0) continue;
      // With 0.1 s of delay left and a frame of 0.25 s, delay becomes -0.15 and the voice advances
      // 0.15 s.
      played = -v.delay;  // the part of this frame after the delay ran out
      v.delay = 0;
      StartMixer(v);
    }
    v.fade.Step(played);
    v.pause.Step(played);
    // A held voice keeps its position, while its ramps still step.
    if (!v.held) v.position += played;
    float length = v.clip->length();
    // A 5 s loop at 4.9 s that advances 0.3 s continues at 0.2 s. The length check avoids a
    // remainder by zero.
    if (v.loop && length > 0) v.position = std::fmod(v.position, length);
    // The kit's clock decides the end, not the mixer, so sounds also finish without an audio
    // device.
    if (!v.loop && v.position >= length) v.finished = true;
    if (v.stopWhenSilent && v.fade.value() <= 0) v.finished = true;
    // The position keeps advancing during the fade and stops only here, once the pause ramp is
    // silent.
    if (v.pausing && !v.held && v.pause.value() <= 0) {
      v.held = true;
      v.pausing = false;
      if (v.channel >= 0) Mix_Pause(v.channel);
    }
    if (v.finished)
      Halt(v);
    else
      Apply(v);
  }
  // Erasing waits until the loop is over, and also removes effects that StartMixer marked finished
  // to free a channel.
  std::erase_if(voices_, [](const auto& v) { return v->finished; });
}

float SoundKit::Loudness(const Voice& v) const {
  if (v.finished || v.delay > 0 || v.held || pausedAll_) return 0.0f;
  return v.volume * GetCategoryVolume(v.category) * v.fade.value() * v.pause.value();
}

void SoundKit::Apply(Voice& v) {
  // Scales to the mixer's 0 to 128 range: 0.2 becomes 25.6 and is rounded to 26.
  if (v.channel >= 0) Mix_Volume(v.channel, static_cast<int>(std::lround(Loudness(v) * MIX_MAX_VOLUME)));
}

// Gives the voice a channel if it can. Each early return leaves channel at -1, and the voice then
// runs silently on the kit's clock.
void SoundKit::StartMixer(Voice& v) {
  if (!mixerOpen_ || !v.clip->chunk()) return;
  Mix_Chunk* chunk = v.clip->chunk();
  if (v.startTime > 0) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Uint32 frameBytes = static_cast<Uint32>(channels * (SDL_AUDIO_BITSIZE(format) / 8));
    // The cast to whole frames comes before the multiplication, so the offset cannot split a
    // sample. At 22,050 Hz, mono, 16-bit, 0.5 s is 11,025 frames, or 22,050 bytes.
    Uint32 offset = static_cast<Uint32>(v.startTime * frequency) * frameBytes;
    if (offset >= chunk->alen) return;
    // The view points into the clip's samples without copying them, so freeing it later releases
    // only the small header.
    v.view = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    chunk = v.view;
  }
  int wanted = v.music ? kMusicChannel : -1;
  int channel = Mix_PlayChannel(wanted, chunk, v.loop ? -1 : 0);
  if (channel < 0 && !v.music) {
    // Every effect channel is busy: the oldest effect gives way.
    for (auto& other : voices_) {
      // voices_ is in start order, so the first effect with a channel is the oldest. Music is
      // passed over.
      if (!other->music && other->channel >= 0 && other.get() != &v) {
        Halt(*other);
        // Only marked here: erasing would break the loops, in Update too, that are walking
        // voices_.
        other->finished = true;
        break;
      }
    }
    channel = Mix_PlayChannel(-1, chunk, v.loop ? -1 : 0);
  }
  if (channel < 0) return;
  // A channel the mixer hands out again has ended by the mixer's own clock;
  // its old voice plays on silently until the kit's clock ends it too.
  for (auto& other : voices_)
    if (other.get() != &v && other->channel == channel) other->channel = -1;
  v.channel = channel;
  // A channel starts running as soon as it is given out, so a voice that is held, or started while
  // the kit is paused, is stopped again here.
  if (v.held || pausedAll_) Mix_Pause(channel);
  Apply(v);
}

// Stops the channel before freeing the view it may be reading. Both fields are reset, so a second
// call does nothing and cannot stop a channel that now belongs to another voice. Marking or
// erasing the voice is up to the caller.
void SoundKit::Halt(Voice& v) {
  if (v.channel >= 0) Mix_HaltChannel(v.channel);
  v.channel = -1;
  if (v.view) {
    Mix_FreeChunk(v.view);
    v.view = nullptr;
  }
}

// Computed from the kit's state rather than read from the mixer, so it also works without a
// device. A handle whose voice is gone gives 0.
float SoundKit::GetVoiceVolume(int handle) const {
  for (const auto& v : voices_)
    if (v->handle == handle) return Loudness(*v);
  return 0.0f;
}

float SoundKit::GetMusicVolume() const {
  Voice* m = Music();
  return m ? Loudness(*m) : 0.0f;
}

float SoundKit::GetMusicTime() const {
  Voice* m = Music();
  // Counts from the start time the track was given, and wraps around with a loop.
  return m ? m->position : 0.0f;
}

}  // namespace engine
