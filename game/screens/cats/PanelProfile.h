#pragma once
// PanelProfile: the popup in which the player dresses one cat: a cushion,
// deco items (one per anchor) and stickers dragged around the profile
// background, chosen from two tabbed lists. The lists, stickers and border
// talk to it through the event bus with the item id.
//
// Every close stores the cat's cushion, items and sticker positions in user
// storage. A close with the close button first takes a picture of the cat
// with its cushion and items but no stickers, and writes it as the cat's
// profile picture: through a temporary file and a rename, so that a crash
// mid-write keeps the old picture. A failed write is logged, keeps the old
// picture and announces nothing; the popup still closes and stores.
//
// The items and stickers iterate in the runtime dictionaries' order (new
// entries refill the most recently freed slot): the stored item order and the
// change check follow it.

#include <string>
#include <vector>

#include "foundation/data/Value.h"
#include "framework/core/OrderedSlotMap.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UITexture.h"
#include "shell/core/GameEventType.h"
#include "shell/popup/PopupBase.h"

namespace Korvi {
class ScreenShotMaker;
}
class CatProfileView;
class CushionScrollView;
class ProfileItemSticker;
class ProfileSticker;
class ProfileStickerBorder;
class StickerScrollView;
class TabView;

class PanelProfile : public PopupBase {
 public:
  enum class TabType { sticker = 0, cushion = 1 };
  static constexpr const char* kAniIdle = "LAniCatIdle_downIdle";
  static constexpr const char* kAniClickIdle = "LAniCatClick_Idle";

  // Set by the builder.
  engine::Ref<engine::ui::UIButton> btnClose;               // weak
  engine::Ref<engine::BoxCollider> backDropCollider;        // weak
  engine::Ref<TabView> tabView;                             // weak
  engine::Ref<CushionScrollView> cushionScrollView;         // weak
  engine::Ref<StickerScrollView> stickerScrollView;         // weak
  engine::Ref<engine::Transform> catProfileRoot, catPivot;  // weak
  engine::Ref<engine::ui::UITexture> profileBg;             // weak; a dragged sticker stays inside its bounds
  engine::Ref<engine::GameObject> profileBgRunAway;         // weak
  engine::Ref<Korvi::ScreenShotMaker> profileShotMaker;     // weak
  engine::Ref<engine::BoxCollider> picFrame;                // weak
  engine::Ref<engine::Camera> shotCam;                      // weak
  engine::Ref<engine::BoxCollider> picFrameForShare;        // weak
  engine::Ref<CatProfileView> profileView;                  // weak
  std::vector<engine::Ref<engine::GameObject>> hideObjectsForRunAway, showObjectsForRunAway;  // weak
  std::vector<engine::Ref<engine::ui::UIButton>> aniTestButtons;                              // weak

  // Run time.
  TabType curTapType = TabType::sticker;
  engine::Ref<engine::GameObject> cat;  // weak
  float backDropOriginPosZ = 0;
  int catID = -1;
  int curCushionID = -1;
  Korvi::OrderedSlotMap<int, engine::Ref<ProfileSticker>> curStickers;   // weak values
  Korvi::OrderedSlotMap<int, engine::Ref<ProfileItemSticker>> curItems;  // weak values
  engine::Ref<ProfileStickerBorder> stickerBorder;                       // weak
  engine::Ref<engine::Transform> catPivotParent;                         // weak
  std::vector<int> originItemIDs;
  int originCushionID = -1;
  bool tabSticker = false, tabCushion = false;

  /// The popup built in code under `parent` (the popup manager's root).
  static PanelProfile* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  void Open(Action onFinishOpening, Action onClose) override;
  void Close(bool tween) override;
  void OnEnable() override;

  /// Fills the editor for a cat that has appeared; called right after opening.
  void Set(int catID);
  /// Opens the editor on cat `catID`; null while it is open already.
  static PanelProfile* Show(int catID);
  bool IsStickerAttached(int id) const { return curStickers.Contains(id); }
  bool IsItemAttached(int id) const { return curItems.Contains(id); }
  bool IsCushionAttached(int id) const { return id == curCushionID; }
  /// The world bounds of every active widget of the profile background (itself included).
  engine::Bounds GetProfileBgBounds() const;
  int GetNextDepth() const;
  /// The ids of curItems, then those of curStickers, each in map order.
  std::vector<int> GetCurItemIDs() const;

  void OnClick_Tab(int type);
  void SetCushion(int id);
  void SetItem(int id);
  void DeleteItem(int id);
  void SetSticker(int id);
  void SetSticker(int id, engine::Vector3 localPos);
  void DeleteSticker(int id);
  void OnTouchStart_Sticker(int id);
  void OnTouchStart_Item(int id);
  void SetActive_TestButtons(bool on);
  void OnClick_AniTest(int index);

  /// The close button: the picture of the cat without stickers, then the close.
  void OnClick_Close();
  /// Writes the picture as the cat's profile picture. False (logged, the old file kept) when
  /// it cannot be written.
  bool SaveProfilePic(const engine::Texture2D& shot);
  void CheckProfileChange();

 private:
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);
  void OnPictureTaken(std::shared_ptr<engine::Texture2D> shot);
  void HideBorder();
  /// Enters a made sticker (none: nothing) with this editor as its profile; `select` borders it.
  void AttachSticker(int id, ProfileSticker* sticker, bool select);
  void ShowStickers(bool shown);
  void ShowCat(bool shown);
  void StoreCat();
};
