/*
 * Answers from one process-wide map and goes to the file when a cat has no entry. A missing,
 * unreadable or undecodable file is stored as a null entry too, so a newly written picture stays
 * unseen until Forget or ForgetAll drops that entry.
 */
#include "game/screens/cats/ProfilePictures.h"

#include <map>
#include <stdexcept>

#include "foundation/engine/AssetFiles.h"
#include "foundation/text/CompositeFormat.h"
#include "game/manager/GameManager.h"
#include "platform/engine/Log.h"

namespace {

struct Cache {
  std::map<int, std::shared_ptr<engine::Texture2D>> pictures;  // null: no usable file
  int decodes = 0;
};

Cache& cache() {
  static Cache c;
  return c;
}

std::shared_ptr<engine::Texture2D> Load(int catID) {
  const std::string path = GameManager::GetCatProfilePicFilePath(catID);
  if (!Korvi::AssetFiles::FileExists(path)) return nullptr;
  Korvi::Bytes bytes;
  try {
    bytes = Korvi::AssetFiles::ReadAll(path);
  } catch (const std::runtime_error& e) {
    engine::Log::Warning(Korvi::Format("[ProfilePictures] cannot read the picture of cat {0}: {1}", catID, e.what()));
    return nullptr;
  }
  // Counted before decoding, so a corrupt file adds one while a missing or unreadable file adds
  // none.
  ++cache().decodes;
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  if (!texture->LoadImage(bytes)) {
    engine::Log::Warning(Korvi::Format("[ProfilePictures] the picture of cat {0} does not decode", catID));
    return nullptr;
  }
  return texture;
}

}  // namespace

std::shared_ptr<engine::Texture2D> ProfilePictures::Get(int catID) {
  auto& pictures = cache().pictures;
  if (auto it = pictures.find(catID); it != pictures.end()) return it->second;
  return pictures[catID] = Load(catID);
}

// Drops the map's reference alone: whoever still holds the shared texture keeps the old picture
// alive.
void ProfilePictures::Forget(int catID) { cache().pictures.erase(catID); }
void ProfilePictures::ForgetAll() { cache().pictures.clear(); }
int ProfilePictures::decodeCount() { return cache().decodes; }
