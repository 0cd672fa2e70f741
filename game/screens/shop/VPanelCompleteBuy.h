#pragma once
// The purchase-complete and reward popups. They open after the backend has
// already applied the new balance, so they start their counter at the
// balance less what was gained and count it up with a coin burst; while the
// burst plays the popup cannot be closed and input is blocked.

#include <functional>
#include <vector>

#include "game/screens/hud/WidgetCoinBurst.h"
#include "game/screens/shop/WidgetProduct.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIWidget.h"
#include "shell/data/Money.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class VPanelCompleteBuy : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;          // weak, optional
  engine::Ref<WidgetCoinBurst> widCoinBurst;           // weak, optional
  engine::Ref<engine::ui::UIWidget> rqModifierTarget;  // weak
  ProductInfo product;
  bool coinBurstEnabled = false;

  void Init(Korvi::PopupType type) override;
  bool CanClose() override { return !coinBurstEnabled; }
  /// Shows the balance before the gain (coin or ruby) and readies the burst; other kinds show the coins.
  virtual void Set(const ProductInfo& value);
  /// Closes the popup unless a burst is pending.
  virtual void OnClick_Close();

  void SetCoinTotal(int value);
  void ResetCoinButst(int before, int amount);
  /// Plays the readied burst behind the input block, then `onFinished`; without a burst widget at once.
  void PlayCoinButst(std::function<void()> onFinished);

 protected:
  /// Runs `next` once the popup stands open.
  void AfterOpening(std::function<void()> next);
  static void Show(engine::GameObject* go, bool visible) {
    if (go) go->SetActive(visible);
  }
};

/// The completion of a purchase without a burst (lives, tickets).
class PanelCompleteBuy : public VPanelCompleteBuy {
 public:
  static PanelCompleteBuy* Create(engine::Transform* parent);
};

/// The completion of an item purchase (hints): the item and its amount, no burst.
class PanelCompleteBuyItem : public VPanelCompleteBuy {
 public:
  engine::Ref<WidgetProduct> widReward;        // weak
  engine::Ref<engine::GameObject> widButtons;  // weak

  void Set(const ProductInfo& value) override;
  static PanelCompleteBuyItem* Create(engine::Transform* parent);
};

/// A coin (or, in the ruby form, ruby) reward counted up with a burst, then its buttons.
class PanelRewardCoin : public VPanelCompleteBuy {
 public:
  engine::Ref<WidgetProduct> widReward;        // weak
  engine::Ref<engine::GameObject> widButtons;  // weak

  void Set(const ProductInfo& value) override;
  static PanelRewardCoin* Create(engine::Transform* parent);

 protected:
  virtual int Balance() const;
};

class PanelRewardRuby : public PanelRewardCoin {
 public:
  static PanelRewardRuby* Create(engine::Transform* parent);

 protected:
  int Balance() const override;
};

/// The attendance reward: one reward or several, the coins among them counted up with a burst.
class PanelRewardAttend : public VPanelCompleteBuy {
 public:
  engine::Ref<engine::GameObject> widRewardRoot;       // weak
  engine::Ref<WidgetProduct> widReward;                // weak
  engine::Ref<engine::GameObject> widRewardsRoot;      // weak
  std::vector<engine::Ref<WidgetProduct>> widRewards;  // weak
  engine::Ref<engine::GameObject> widButtons;          // weak
  int coinIncrAmount = 0;

  void Set(const ProductInfo& value) override;
  void Set(std::vector<ChestProduct> rewards, int multiply);
  static PanelRewardAttend* Create(engine::Transform* parent);
};
