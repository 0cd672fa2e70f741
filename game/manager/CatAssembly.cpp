/*
 * Builds cats and their accessories by instantiating a template, hanging it in the transform tree
 * and resetting its local pose; the UI forms run the same path and then change the layer of the
 * finished object. Accessories are found again by tag or name in the tree, not through a list kept
 * here. The sound calls act on shared categories, while UserStorage holds the switches from which
 * the volumes are restored. The picture folder is deleted only after a series of path checks.
 */
#include "game/manager/CatAssembly.h"

#include <filesystem>
#include <system_error>

#include "foundation/engine/AssetFiles.h"
#include "foundation/text/CompositeFormat.h"
#include "framework/storage/Constants.h"
#include "game/manager/PlayerInfos.h"
#include "game/play/BlockMovement.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "platform/anim/Collider.h"
#include "platform/audio/SoundKit.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/SpriteRenderer.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/run/GameSettings.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Transform;

namespace {

constexpr const char* kBgm = "BGM";
constexpr const char* kSfx = "SFX";

void PlaceAtPivot(Transform* t) {
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::identity());
  t->SetLocalScale({1, 1, 1});
}

// The whole object, inactive parts included, so that a part shown later is
// still drawn by the widget camera.
void MoveToUILayer(GameObject* go) {
  if (!go) return;
  const int layer = engine::LayerMask::NameToLayer(CatAssembly::kUILayer);
  for (Transform* t : go->GetComponentsInChildren<Transform>(true)) t->gameObject()->SetLayer(layer);
}

// The first active object named `name` among `root` and its descendants.
Transform* FindActiveAnchor(Transform* root, const std::string& name) {
  if (!root) return nullptr;
  Transform* found = nullptr;
  // The false leaves inactive objects out, unlike the tag search in RemoveCatItem, and the
  // callback's result ends the walk at the first match.
  root->gameObject()->VisitTree(false, [&](const GameObject* go) {
    if (go->name() == name) found = go->transform();
    return found == nullptr;
  });
  return found;
}

}  // namespace

std::optional<std::string> CatAssembly::GetPlayerTemplate(int id) { return PlayerInfos::GetPlayerTemplate(id); }

GameObject* CatAssembly::CreatePlayer(int id, Transform* pivot) {
  const std::optional<std::string> path = GetPlayerTemplate(id);
  if (!path) {
    engine::Log::Error(Korvi::Format("[GameManager] CreatePlayer:: no template for cat {0}", id));
    return nullptr;
  }
  GameObject* cat = engine::Templates::Instantiate(*path);
  if (!cat) return nullptr;
  // The cushion goes on before the sprite pass below, so its sprites are raised together with the
  // cat's. Its result is not tested: a cat whose cushion could not be made is still returned.
  CreateCushion(UserStorage::CurCushion(), cat->transform());
  if (auto* box = cat->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  if (auto* movement = cat->GetComponent<BlockMovement>()) movement->SetEnabled(false);
  cat->transform()->SetParent(pivot, false);
  cat->transform()->SetLocalPosition({0, 0, 0});
  cat->transform()->SetLocalScale({1, 1, 1});
  // Each sprite is raised from its own order, which keeps the layering inside the cat: orders 3
  // and 5 become 4 and 6.
  for (engine::SpriteRenderer* sprite : cat->GetComponentsInChildren<engine::SpriteRenderer>(true))
    sprite->sortingOrder += 1;
  return cat;
}

GameObject* CatAssembly::CreatePlayerForUI(int id, Transform* pivot) {
  GameObject* cat = CreatePlayer(id, pivot);
  MoveToUILayer(cat);
  return cat;
}

GameObject* CatAssembly::CreateCushion(int id, Transform* pivotRoot) {
  // The old cushion goes first, because a search by tag after the new one is in place could find
  // either. When the new id is unknown, the cat is left without a cushion and the answer is null.
  RemoveCatItem(pivotRoot, Korvi::Constants::ITEM_TYPE_BOX);
  return CreateCatItem(id, kCushionRoot, pivotRoot);
}

GameObject* CatAssembly::CreateCushionForUI(int id, Transform* pivotRoot) {
  RemoveCatItem(pivotRoot, Korvi::Constants::ITEM_TYPE_BOX);
  return CreateCatItemForUI(id, kCushionRoot, pivotRoot);
}

void CatAssembly::RemoveCatItem(Transform* root, const std::string& itemType) {
  if (!root) return;
  GameObject* found = nullptr;
  root->gameObject()->VisitTree(true, [&](const GameObject* go) {
    if (go->CompareTag(itemType)) found = const_cast<GameObject*>(go);
    return found == nullptr;
  });
  // Destroyed only once the walk is over, so the tree does not change while it is being visited.
  if (found) engine::Object::DestroyImmediate(found);
}

GameObject* CatAssembly::CreateCatItem(int id, const std::string& rootPath, Transform* pivotRoot) {
  const TableCatItem* table = TableCatItem::instance();
  if (!table->Has(id)) {
    engine::Log::Error(Korvi::Format("[GameManager] CreateCatItem:: no cat item {0}", id));
    return nullptr;
  }
  const TableCatItem::Data& data = table->GetData(id);
  Transform* parent = data.Position.empty() ? pivotRoot : FindActiveAnchor(pivotRoot, data.Position);
  GameObject* item = engine::Templates::Instantiate(rootPath + data.Resource);
  if (!item) return nullptr;
  item->transform()->SetParent(parent, false);
  // The pose is set after parenting because its values are local to the new parent.
  PlaceAtPivot(item->transform());
  return item;
}

GameObject* CatAssembly::CreateCatItemForUI(int id, const std::string& rootPath, Transform* pivotRoot) {
  GameObject* item = CreateCatItem(id, rootPath, pivotRoot);
  MoveToUILayer(item);
  return item;
}

GameObject* CatAssembly::CreateItem(int id, Transform* pivotRoot) { return CreateCatItem(id, kItemRoot, pivotRoot); }

GameObject* CatAssembly::CreateItemForUI(int id, Transform* pivotRoot) {
  GameObject* item = CreateCatItemForUI(id, kItemRoot, pivotRoot);
  if (!item) return nullptr;
  // The qualified name calls the base class's own Init, whatever ProfileItemSticker declares under
  // that name. An item without this component is still returned, unlike in CreateStickerForUI,
  // which answers null.
  if (auto* sticker = item->GetComponent<ProfileItemSticker>()) sticker->ProfileStickerBase::Init(id);
  return item;
}

ProfileSticker* CatAssembly::CreateStickerForUI(int id, int depth, Transform* pivotRoot) {
  GameObject* item = CreateCatItemForUI(id, kItemRoot, pivotRoot);
  if (!item) return nullptr;
  auto* sticker = item->GetComponent<ProfileSticker>();
  if (!sticker) {
    engine::Log::Error(Korvi::Format("[GameManager] CreateStickerForUI:: item {0} is not a sticker", id));
    return nullptr;
  }
  sticker->Init(id, depth);
  return sticker;
}

ProfileSticker* CatAssembly::CreateStickerForUI(int id, int depth, Transform* pivotRoot, engine::Vector3 localPos) {
  ProfileSticker* sticker = CreateStickerForUI(id, depth, pivotRoot);
  // The offset has to be applied last, since CreateCatItem puts each new item at local zero.
  if (sticker) sticker->transform()->SetLocalPosition(localPos);
  return sticker;
}

std::string CatAssembly::GetCatProfilePicDir() {
  return engine::Application::persistentDataPath() + "/" + kProfileFolder;
}

std::string CatAssembly::GetCatProfilePicFilePath(int catId) {
  return Korvi::Format("{0}/Cat_{1}.png", GetCatProfilePicDir(), catId);
}

void CatAssembly::DeleteProfilePictures() { DeleteProfilePicturesIn(engine::Application::persistentDataPath()); }

bool CatAssembly::DeleteProfilePicturesIn(const std::string& dataFolder) {
  // Without a data folder the path would name "/CatProfile" at the root.
  if (dataFolder.empty() || !fs::path(dataFolder).is_absolute()) {
    engine::Log::Error("[GameManager] DeleteProfilePictures:: refused, the data folder '" + dataFolder +
                       "' is not an absolute path");
    return false;
  }
  std::error_code ec;
  // A folder such as "/data/.." passes the test for an absolute path and yet resolves to "/", so
  // the root is looked for in the canonical form.
  const fs::path base = fs::weakly_canonical(fs::path(dataFolder), ec);
  if (ec || base == base.root_path()) {
    engine::Log::Error("[GameManager] DeleteProfilePictures:: refused, the data folder '" + dataFolder +
                       "' is the root");
    return false;
  }
  const fs::path folder = fs::path(dataFolder) / kProfileFolder;
  // symlink_status describes the entry itself and not what a link points to, so even a link whose
  // target is gone is recognised below. A missing folder ends here with false and without a log
  // entry.
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (ec || !fs::exists(status)) return false;
  if (fs::is_symlink(status)) return fs::remove(folder, ec) && !ec;
  try {
    // The result of Confine is not used; what counts is whether it throws.
    Korvi::AssetFiles::Confine(dataFolder, kProfileFolder);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[GameManager] DeleteProfilePictures:: refused, ") + e.what());
    return false;
  }
  // remove_all removes links found inside as links; it never follows them.
  const auto removed = fs::remove_all(folder, ec);
  // The error is tested before the count, because on failure remove_all returns the largest
  // uintmax_t value, which would read as something removed.
  if (ec) {
    engine::Log::Error("[GameManager] DeleteProfilePictures:: " + ec.message());
    return false;
  }
  return removed > 0;
}

std::string CatAssembly::GetString_CatLevel(int catId) {
  const int level = UserStorage::GetCatLevel(catId);
  // With a maximum of 10, level 9 reads "LV.9", while 10 and 11 both read "Lv.Max".
  if (level >= GameSettings::Load()->CatMaxLevel()) return "Lv.Max";
  return Korvi::Format("LV.{0}", level);
}

void CatAssembly::MuteAllSound() {
  engine::SoundKit& kit = engine::SoundKit::Shared();
  kit.SetCategoryVolume(kBgm, 0);
  kit.SetCategoryVolume(kSfx, 0);
}

void CatAssembly::ResumeSound() {
  // Each switch is set to the value it already holds for the sake of the setter's effect on the
  // volume.
  UserStorage::SetBgm(UserStorage::Bgm());
  UserStorage::SetSFX(UserStorage::SFX());
}

// After MuteAllSound this also brings the music back to the player's setting, while "SFX" stays at
// 0.
void CatAssembly::PlayBGM(const std::string& bgm) {
  // The stored switch is written back once, before the start, instead of
  // switching music on around it: the category is at the player's volume
  // from the track's first sample, so music switched off is never heard.
  UserStorage::SetBgm(UserStorage::Bgm());
  engine::SoundKit::Shared().PlayMusic(bgm, 1.0f, 0.0f, 0.0f);
  GlobalData::CurBgmName = bgm;
}

// Pausing and unpausing address the whole "BGM" category, so the caller need not know the track,
// and CurBgmName stays as it is.
void CatAssembly::PauseBgm(float fadeOutDuration) { engine::SoundKit::Shared().PauseCategory(kBgm, fadeOutDuration); }

void CatAssembly::UnpauseBgm(float fadeInDuration) { engine::SoundKit::Shared().ResumeCategory(kBgm, fadeInDuration); }

void CatAssembly::PlaySound(const std::string& soundID) { engine::SoundKit::Shared().Play(soundID); }

void CatAssembly::StopSound(const std::string& soundID) { engine::SoundKit::Shared().Stop(soundID); }
