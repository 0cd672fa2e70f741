#pragma once
// A sprite atlas: one texture and the named sprites cut from it.
//
// On disk an atlas is <Name>.png beside <Name>.json:
//   {"name": "Common", "width": W, "height": H,
//    "sprites": [{"name": "btn_ok", "x": 0, "y": 0, "w": 64, "h": 32,
//                 "border": [left, bottom, right, top], "pivot": [px, py]}]}
// x and y place the sprite's top-left corner, measured from the image's
// top-left; "pivot" is in pixels from the sprite's top-left corner as well
// (the centre when absent); "border" is optional (no slicing).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace engine {

class SpriteAtlas {
 public:
  std::string name;
  std::shared_ptr<Texture2D> texture;

  /// The sprite of that name, or null. A missing name is logged once per atlas.
  const Sprite* GetSprite(const std::string& spriteName) const;
  /// The same sprite as a shared handle, for components that keep it; null when missing.
  std::shared_ptr<const Sprite> GetSharedSprite(const std::string& spriteName) const;
  bool HasSprite(const std::string& spriteName) const { return sprites_.count(spriteName) > 0; }
  std::vector<std::string> GetSpriteNames() const;
  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  /// Adds or replaces a sprite (used by atlases built in code and by tests).
  void AddSprite(Sprite sprite);

  /// Parses the index and image of an atlas. Throws std::runtime_error on a
  /// malformed index or an unreadable image.
  static std::shared_ptr<SpriteAtlas> FromFiles(const std::string& jsonPath, const std::string& pngPath);
  /// Loads "Atlas/<Name>" from the resources, once; later calls share it.
  /// A missing or broken atlas is logged and answers null. After a Prefetch it takes the
  /// image decoded there, waiting for the rest of the decode when it is not done yet.
  static std::shared_ptr<SpriteAtlas> Load(const std::string& resourcePath);
  /// Starts decoding the image of "Atlas/<Name>" on a thread of its own, so that a Load
  /// that comes later finds it decoded, off the frames. Nothing is shared with that thread:
  /// it reads the file into a texture of its own and hands it over whole to the Load,
  /// which waits for it, so no frame ever draws from a half-decoded image. Does nothing
  /// for an atlas loaded or prefetched already, or a path outside the resources.
  static void Prefetch(const std::string& resourcePath);
  /// Registers an atlas under a resource path, so that Load finds it (tests, generated atlases).
  static void Register(const std::string& resourcePath, std::shared_ptr<SpriteAtlas> atlas);
  static void ClearCache();

 private:
  static std::shared_ptr<SpriteAtlas> LoadUncached(const std::string& resourcePath);
  static std::shared_ptr<SpriteAtlas> FromFiles(const std::string& jsonPath, const std::string& pngPath,
                                                std::shared_ptr<Texture2D> decoded);
  static std::shared_ptr<SpriteAtlas> Parse(const std::string& jsonPath, const std::string& pngPath,
                                            std::shared_ptr<Texture2D> decoded);
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  mutable std::vector<std::string> reportedMissing_;
};

}  // namespace engine
