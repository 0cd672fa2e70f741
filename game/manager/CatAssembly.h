#pragma once
// CatAssembly: the game manager's factory of cat, cushion and item objects,
// its profile-picture files and its sound calls. GameManager forwards the
// members of the same names here.
//
// A cat is an instance of "Cat/Cat_{0:D3}" wearing a cushion ("Box/" + the
// cushion's Resource, tagged "Box") and deco items ("Items/" + Resource) hung
// under the cat's anchor named by the item's Position. Factories answer null
// (and log why) for an id the tables or templates do not know, rather than
// failing later on a missing object.

#include <optional>
#include <string>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ProfileSticker;

class CatAssembly {
 public:
  static constexpr const char* kCushionRoot = "Box/";
  static constexpr const char* kItemRoot = "Items/";
  static constexpr const char* kUILayer = "UI";
  static constexpr const char* kProfileFolder = "CatProfile";

  /// The template path of cat `id`, or nullopt (PlayerInfos::GetPlayerTemplate).
  static std::optional<std::string> GetPlayerTemplate(int id);

  /// Cat `id` on the current cushion (UserStorage::CurCushion), as a picture:
  /// its box collider and block movement off, under `pivot` at local position
  /// zero and scale one, every sprite (inactive ones included) one sorting
  /// order higher. Null, logged, when the cat has no template.
  static engine::GameObject* CreatePlayer(int id, engine::Transform* pivot);
  /// CreatePlayer, then the whole object (inactive parts included) on the "UI" layer.
  static engine::GameObject* CreatePlayerForUI(int id, engine::Transform* pivot);

  /// Replaces the cushion under `pivotRoot`: the first "Box"-tagged object is
  /// destroyed at once, before the new one is made, so a cat wears one cushion.
  static engine::GameObject* CreateCushion(int id, engine::Transform* pivotRoot);
  static engine::GameObject* CreateCushionForUI(int id, engine::Transform* pivotRoot);
  /// Destroys at once the first of `root` and its descendants (inactive ones
  /// included) tagged `itemType`; nothing when there is none.
  static void RemoveCatItem(engine::Transform* root, const std::string& itemType);

  /// Item `id` made from `rootPath` + its Resource. Its parent is `pivotRoot`
  /// when its Position is empty, else the first active object named Position
  /// among `pivotRoot` and its descendants, else none (the top level); it sits
  /// at local zero, unrotated, at scale one. Null, logged, for an id the
  /// item table does not hold or a template that does not exist.
  static engine::GameObject* CreateCatItem(int id, const std::string& rootPath, engine::Transform* pivotRoot);
  static engine::GameObject* CreateCatItemForUI(int id, const std::string& rootPath, engine::Transform* pivotRoot);
  static engine::GameObject* CreateItem(int id, engine::Transform* pivotRoot);
  /// The UI form of CreateItem, its ProfileItemSticker initialised with the id.
  static engine::GameObject* CreateItemForUI(int id, engine::Transform* pivotRoot);
  /// The UI form of the item as a sticker at sorting depth `depth`; its
  /// ProfileSticker, or null when the item or that component is missing.
  static ProfileSticker* CreateStickerForUI(int id, int depth, engine::Transform* pivotRoot);
  static ProfileSticker* CreateStickerForUI(int id, int depth, engine::Transform* pivotRoot, engine::Vector3 localPos);

  /// "<data folder>/CatProfile".
  static std::string GetCatProfilePicDir();
  /// "<data folder>/CatProfile/Cat_<id>.png".
  static std::string GetCatProfilePicFilePath(int catId);
  /// Deletes the profile-picture folder with everything in it (see DeleteProfilePicturesIn).
  static void DeleteProfilePictures();
  /// The checked removal of "<dataFolder>/CatProfile": refused (logged) unless
  /// `dataFolder` is absolute and non-empty and the folder resolves inside it;
  /// when "CatProfile" is a link, the link alone is removed and never followed.
  /// True when something was removed.
  static bool DeleteProfilePicturesIn(const std::string& dataFolder);

  /// "Lv.Max" at or above the settings' CatMaxLevel, else "LV.{0}" with the level.
  static std::string GetString_CatLevel(int catId);

  /// Volume 0 for "BGM" and "SFX"; the stored switches are kept.
  static void MuteAllSound();
  /// The stored switches written back, which restores both volumes.
  static void ResumeSound();
  /// Starts `bgm` as the music from its beginning and remembers it in
  /// GlobalData::CurBgmName. The track changes even with music switched off;
  /// it then plays silently.
  static void PlayBGM(const std::string& bgm);
  static void PauseBgm(float fadeOutDuration);
  static void UnpauseBgm(float fadeInDuration);
  static void PlaySound(const std::string& soundID);
  static void StopSound(const std::string& soundID);
};
