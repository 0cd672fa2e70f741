#pragma once
// The popups around the cat decoration items: the two selling popups (a
// cushion's gain condition, and any other item previewed on the current cat),
// the confirmation of an item obtained, the reward of an item for a watched
// video after a cleared stage, and the inventory with the cat collection.
//
// An item joins the player's items only once it is paid for: on the purchase's
// or the video's success, before its confirmation shows, so that an item is
// never lost when the confirmation cannot open.

#include <functional>

#include "foundation/data/Value.h"
#include "game/ads/AdButton.h"
#include "game/screens/shop/WidgetServerProductBuy.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "shell/core/GameEventType.h"
#include "shell/popup/PopupBase.h"

class CatItemImageView;
class CatProfileView;
class CatInvenScrollView;

namespace ItemProducts {
inline constexpr int PID_ITEM_BASE = 41000;
/// The client-built product of a cat item: 41000 + id, one, for `price` coins.
DProduct ItemProduct(int itemId, int price);
/// Adds the item to the player's items, then shows it in the confirmation (with `onClose`).
void GrantAndConfirm(int itemId, std::function<void()> onClose);
}  // namespace ItemProducts

/// What both selling popups share: the close button, the buy button and the item.
class VPanelItemSell : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;       // weak
  engine::Ref<WidgetServerProductBuy> btnPurchase;  // weak
  int id = -1;
  int price = 0;

  void Init(Korvi::PopupType type) override;
  virtual void Set(int itemId, int itemPrice);
  void UpdateState();

 protected:
  void PB_OnComplete(const DProduct& product, bool success);
};

/// A cushion for coins, with its picture.
class PanelItemGainCondition : public VPanelItemSell {
 public:
  engine::Ref<CatItemImageView> itemImageView;  // weak
  void Set(int itemId, int itemPrice) override;
  static PanelItemGainCondition* Create(engine::Transform* parent);
};

/// Any other item for coins, previewed on the cat shown in the profile editor.
class PanelItemPurchase : public VPanelItemSell {
 public:
  static inline int CURRENT_CAT_ID = 1;
  engine::Ref<engine::Transform> catProfilePivot;  // weak
  engine::Ref<CatProfileView> catProfileView;      // weak
  void Set(int itemId, int itemPrice) override;
  void OnEnable() override;
  void OnDisable() override;
  static PanelItemPurchase* Create(engine::Transform* parent);

 private:
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);
};

/// The item just obtained.
class PanelItemRewardConfirm : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;   // weak
  engine::Ref<CatItemImageView> itemImageView;  // weak
  void Init(Korvi::PopupType type) override;
  /// Shows the item; the caller has added it to the player's items already.
  void Set(int itemId);
  static PanelItemRewardConfirm* Create(engine::Transform* parent);
};

/// An item reached by its obtain condition, given for a watched video.
class PanelItemReward : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;     // weak
  engine::Ref<AdButton> btnAd;                    // weak
  engine::Ref<CatItemImageView> itemImageView;    // weak
  engine::Ref<engine::ui::UILabel> lblCondition;  // weak
  int itemId = -1;
  std::function<void()> onEnd = [] {};

  bool CanClose() override { return false; }
  void Init(Korvi::PopupType type) override;
  void Set(int id, std::function<void()> end);
  void OnClick_Close();
  void OnCompleteAD(bool success);
  static PanelItemReward* Create(engine::Transform* parent);
};

/// The cat collection and an options button.
class PanelInventory : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose, btnOption;  // weak
  engine::Ref<CatInvenScrollView> catScrollView;          // weak
  void Init(Korvi::PopupType type) override;
  void Open(Action finishOpening, Action closed) override;
  void Close(bool tween) override;
  static PanelInventory* Create(engine::Transform* parent);
};
