#pragma once
// The game's one buy button. A screen hands it a product and its callbacks;
// the widget shows the product, decides whether the player can pay and runs
// the whole purchase against the backend: the optional confirmation, the
// rewarded video of a video-priced product (prepare, video, verify), the
// purchase call, the error popup, the purchase sound and the optional
// purchase-complete popup. When the player cannot pay it opens the charge or
// not-enough popup of its settings instead, and sends nothing.
//
// One click is one attempt, and an attempt ends exactly once: `onComplete`
// runs once for it, after which the widget takes clicks again. Every way out
// ends it: a refused predicate, a confirmation answered no (no callback) or
// yes while the backend is busy, a not-enough popup closing, a failed step
// (access denied included, which also returns to the title view), a video
// not watched. `Init` forgets an attempt still waiting, so a screen opened
// again is never stuck; a late answer of a forgotten attempt calls nothing.
//
// Clicks are ignored while any backend call is in flight or an attempt waits.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/screens/shop/WidgetProduct.h"
#include "online/records/DRecords.h"
#include "online/service/ResponseState.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "shell/core/PopupType.h"
#include "ui/sound/SoundKitItemInfo.h"

class WidgetServerProductBuy : public engine::Behaviour {
 public:
  using Json = nlohmann::ordered_json;
  using ProductAction = std::function<void(const DProduct&)>;
  using ProductResult = std::function<void(const DProduct&, bool success)>;
  using ReplyAction = std::function<void(const Json& reply)>;
  using Predicate = std::function<bool(const DProduct&)>;

  /// The payload of the last video-priced purchase that the backend prepared.
  static constexpr const char* PREF_PAYLOAD_ADS = "__PAYLOAD_ADS";

  // Set by the builder.
  engine::Ref<engine::ui::UIButton> btnBuy;  // weak
  bool useDisableState = false;
  bool usePredicateFunc = false;
  engine::Ref<WidgetProduct> widProduct;      // weak, optional
  engine::Ref<engine::GameObject> widLimit;   // weak, optional
  engine::Ref<engine::ui::UILabel> lblLimit;  // weak
  bool disableOnLimited = false;
  std::vector<engine::Ref<engine::GameObject>> widEnabledChildren;   // weak
  std::vector<engine::Ref<engine::GameObject>> widDisabledChildren;  // weak
  engine::Ref<engine::GameObject> widBuyNormal;                      // weak, optional
  engine::Ref<engine::GameObject> widBuyFree;                        // weak, optional
  bool usePurchasedSound = false;
  Korvi::SoundKitItemInfo sndPurchased;
  Korvi::PopupType confirmPanelType = Korvi::PopupType::none;
  Korvi::PopupType notEnoughPanelType = Korvi::PopupType::none;
  Korvi::PopupType chargePanelType = Korvi::PopupType::none;
  Korvi::PopupType completeFeedbackPanelType = Korvi::PopupType::none;

  // Run time.
  bool isInit = false;
  DProduct product;
  ProductInfo productInfo;
  std::string adLocation;
  Predicate canBuy = [](const DProduct&) { return true; };
  ProductAction onClick;
  ProductResult onPurchased;
  ReplyAction onResponse;
  ProductResult onComplete;
  /// An attempt started by this widget has not ended yet.
  bool isWaitingBuy = false;

  bool hasConfirmPanel() const { return confirmPanelType != Korvi::PopupType::none; }
  bool hasNotEnoughPanel() const { return notEnoughPanelType != Korvi::PopupType::none; }
  bool hasChargePanel() const { return chargePanelType != Korvi::PopupType::none; }
  bool hasCompleteFeedbackPanel() const { return completeFeedbackPanelType != Korvi::PopupType::none; }
  bool isEnabled() const { return btnBuy && btnBuy->isEnabled(); }
  void SetEnabled(bool on) {
    if (btnBuy) btnBuy->SetIsEnabled(on);
  }

  /// Keeps the product and the callbacks (any may be empty), binds the button
  /// on the first call, forgets a waiting attempt and refreshes the display.
  void Init(const DProduct& value, const std::string& location, ProductAction click, ProductResult purchased,
            ProductResult complete, ReplyAction response);
  void SetProduct(const DProduct& value);
  void SetBuyPredicate(Predicate predicate) { canBuy = std::move(predicate); }
  void Click() { OnClick_Buy(); }
  void OnClick_Buy();

  /// False for a limited product without stock; otherwise whether the player can pay the price.
  virtual bool CanBuy();
  virtual void UpdateStatus();
  /// Shows the enabled or the disabled children; returns the state applied.
  virtual bool UpdateChildrenState();

 protected:
  void OnDestroy() override;

 private:
  struct Attempt;
  void RouteCannotPay(const std::shared_ptr<Attempt>& attempt);
  void BuyProduct(const std::shared_ptr<Attempt>& attempt);
  void BuyProduct_Money(const std::shared_ptr<Attempt>& attempt);
  void BuyProduct_Ad(const std::shared_ptr<Attempt>& attempt);
  void ProcBuyProduct(const std::shared_ptr<Attempt>& attempt);
  void OnComplete_BuyProduct(const std::shared_ptr<Attempt>& attempt, bool success);
  /// Ends the attempt with onComplete(success) once, and takes clicks again.
  void Finish(const std::shared_ptr<Attempt>& attempt, bool success, bool report);
  bool Current(const std::shared_ptr<Attempt>& attempt) const { return attempt && attempt == attempt_; }

  std::shared_ptr<Attempt> attempt_;
  int clickHandler_ = 0;
};

/// The buy button of a video-priced product; its count labels are the scene's.
class WidgetServerProductBuyAd : public WidgetServerProductBuy {
 public:
  engine::Ref<engine::ui::UILabel> lblCount;                // weak
  std::vector<engine::Ref<engine::ui::UILabel>> lblCounts;  // weak
};

/// The buy button that writes the price ("N0") into its price labels.
class WidgetServerProductBuyMoney : public WidgetServerProductBuy {
 public:
  engine::Ref<engine::ui::UILabel> lblPrice;                // weak, optional
  std::vector<engine::Ref<engine::ui::UILabel>> lblPrices;  // weak

  void UpdateStatus() override;
};

/// A free-coin button that no screen of the game binds; it logs its callbacks.
class WidgetFreeCoinPurchase : public engine::Behaviour {
 public:
  engine::Ref<WidgetServerProductBuy> btnPurchase;  // weak

  void Init(const DProduct& value);
};
