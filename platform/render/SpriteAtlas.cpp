/*
 * Builds atlases from a JSON index and a PNG image and shares them through a cache keyed by
 * resource path. Load answers from the cache or goes to LoadUncached, which resolves the path,
 * takes the image Prefetch started decoding if there is one, and has FromFiles and Parse build the
 * atlas. Parse throws on bad input, and LoadUncached turns that into a warning and a cached null.
 * Both maps are plain statics without a lock, so calls belong on one thread; only the file read
 * started by Prefetch runs on another.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/engine/AssetLookups.h"
#include "platform/engine/Log.h"
#include "platform/render/AssetPaths.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<SpriteAtlas>>& Cache() {
  static std::map<std::string, std::shared_ptr<SpriteAtlas>> cache;
  return cache;
}
// Images that Prefetch is decoding, until a Load takes them; touched by the main thread only.
std::map<std::string, std::future<std::shared_ptr<Texture2D>>>& Prefetches() {
  static std::map<std::string, std::future<std::shared_ptr<Texture2D>>> images;
  return images;
}
}  // namespace

const Sprite* SpriteAtlas::GetSprite(const std::string& spriteName) const {
  auto it = sprites_.find(spriteName);
  // The observed() test comes first so that the joined name is not built on each lookup for
  // nothing.
  if (AssetLookups::observed()) AssetLookups::Report("Sprite", name + "/" + spriteName, it != sprites_.end());
  if (it != sprites_.end()) return it->second.get();
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), spriteName) == reportedMissing_.end()) {
    reportedMissing_.push_back(spriteName);
    Log::Warning("[SpriteAtlas] GetSprite:: " + name + " has no sprite " + spriteName);
  }
  return nullptr;
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSharedSprite(const std::string& spriteName) const {
  // Goes through GetSprite so that a missing name is reported and logged the same way; after it,
  // at() cannot throw.
  if (!GetSprite(spriteName)) return nullptr;
  return sprites_.at(spriteName);
}

std::vector<std::string> SpriteAtlas::GetSpriteNames() const {
  std::vector<std::string> names;
  for (const auto& [key, _] : sprites_) names.push_back(key);
  return names;
}

void SpriteAtlas::AddSprite(Sprite sprite) {
  // Takes the atlas texture as it is now; assigning another one to the atlas later does not change
  // sprites already added.
  if (!sprite.texture) sprite.texture = texture;
  // The key is copied out first because the next line moves the sprite, name included.
  std::string key = sprite.name;
  // Replacing a name makes a new Sprite object. Shared handles keep the old one alive, but a raw
  // pointer from GetSprite does not.
  sprites_[key] = std::make_shared<Sprite>(std::move(sprite));
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromFiles(const std::string& jsonPath, const std::string& pngPath) {
  return FromFiles(jsonPath, pngPath, nullptr);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromFiles(const std::string& jsonPath, const std::string& pngPath,
                                                    std::shared_ptr<Texture2D> decoded) {
  try {
    return Parse(jsonPath, pngPath, std::move(decoded));
  } catch (const nlohmann::json::exception& e) {
    // A field of the wrong type: report it like any other malformed index.
    throw std::runtime_error("atlas index malformed: " + jsonPath + ": " + e.what());
  }
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(const std::string& jsonPath, const std::string& pngPath,
                                                std::shared_ptr<Texture2D> decoded) {
  std::ifstream in(jsonPath);
  if (!in) throw std::runtime_error("atlas index missing: " + jsonPath);
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // catches.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array())
    throw std::runtime_error("atlas index malformed: " + jsonPath);
  auto atlas = std::make_shared<SpriteAtlas>();
  // An image the prefetch could not decode is read again here, to report why.
  atlas->texture = decoded ? std::move(decoded) : Texture2D::LoadFile(pngPath);
  if (!atlas->texture) throw std::runtime_error("atlas image unreadable: " + pngPath);
  atlas->name = doc.value("name", std::string());
  atlas->texture->name = atlas->name;
  const float imageH = static_cast<float>(atlas->texture->height());
  for (const auto& s : doc["sprites"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
      throw std::runtime_error("atlas sprite without a name: " + jsonPath);
    Sprite sp;
    sp.name = s["name"].get<std::string>();
    // An absent field counts as 0, but one of the wrong type throws a JSON exception, which
    // FromFiles rewraps with the path.
    float x = s.value("x", 0.0f), y = s.value("y", 0.0f), w = s.value("w", 0.0f), h = s.value("h", 0.0f);
    // A sprite may touch the image's edges: x + w equal to the width passes.
    if (w < 0 || h < 0 || x < 0 || y < 0 || x + w > atlas->texture->width() || y + h > imageH)
      throw std::runtime_error("atlas sprite outside the image: " + sp.name);
    // The index measures y from the top and Rect from the bottom: in an image 256 high, y = 10 and
    // h = 32 give 256 - 10 - 32 = 214.
    sp.rect = Rect(x, imageH - y - h, w, h);
    // A border that is not an array of four is ignored, while a non-number inside such an array
    // throws.
    if (s.contains("border") && s["border"].is_array() && s["border"].size() == 4) {
      const auto& b = s["border"];
      sp.border = Vector4(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>());
    }
    // The pivot's y is turned over within the sprite: with h = 32, 8 from the top becomes 24 from
    // the bottom.
    if (s.contains("pivot") && s["pivot"].is_array() && s["pivot"].size() == 2)
      sp.pivot = Vector2(s["pivot"][0].get<float>(), h - s["pivot"][1].get<float>());
    else
      sp.pivot = Vector2(w / 2, h / 2);
    sp.texture = atlas->texture;
    atlas->AddSprite(std::move(sp));
  }
  return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& resourcePath) {
  auto& cache = Cache();
  auto it = cache.find(resourcePath);
  // A cached null is a hit too, so a failed atlas is not tried again until Register replaces it or
  // ClearCache drops it.
  std::shared_ptr<SpriteAtlas> atlas = it != cache.end() ? it->second : LoadUncached(resourcePath);
  AssetLookups::Report("SpriteAtlas", resourcePath, atlas != nullptr);
  return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadUncached(const std::string& resourcePath) {
  auto& cache = Cache();
  auto base = AssetPaths::Resolve(resourcePath);
  std::shared_ptr<SpriteAtlas> atlas;
  if (!base) {
    Log::Warning("[SpriteAtlas] Load:: refused path " + resourcePath);
  } else {
    // Extracting removes the entry, since a future's get() works only once.
    auto prefetched = Prefetches().extract(resourcePath);
    try {
      atlas = FromFiles(*base + ".json", *base + ".png", prefetched ? prefetched.mapped().get() : nullptr);
      // An unnamed atlas takes the last part of its path: "Atlas/Common" gives "Common". Without a
      // slash, npos + 1 wraps to 0 and the whole path is used.
      if (atlas->name.empty()) atlas->name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    } catch (const std::exception& e) {
      Log::Warning("[SpriteAtlas] Load:: " + resourcePath + ": " + e.what());
    }
  }
  cache[resourcePath] = atlas;  // a missing atlas is reported once, not every frame
  return atlas;
}

void SpriteAtlas::Register(const std::string& resourcePath, std::shared_ptr<SpriteAtlas> atlas) {
  Cache()[resourcePath] = std::move(atlas);
}

void SpriteAtlas::Prefetch(const std::string& resourcePath) {
  if (Cache().count(resourcePath) || Prefetches().count(resourcePath)) return;
  const auto base = AssetPaths::Resolve(resourcePath);
  if (!base) return;
  try {
    // The async policy is given explicitly because the default one may put the work off until
    // get(), which would decode inside Load after all. The path is captured by value, as the
    // lambda outlives this call.
    auto image = std::async(std::launch::async, [png = *base + ".png"] { return Texture2D::ReadFile(png); });
    Prefetches().emplace(resourcePath, std::move(image));
  } catch (const std::system_error&) {
    // No thread to spare: the Load decodes it itself.
  }
}

void SpriteAtlas::ClearCache() {
  Cache().clear();
  Prefetches().clear();  // waits for the decodes still running
}

}  // namespace engine
