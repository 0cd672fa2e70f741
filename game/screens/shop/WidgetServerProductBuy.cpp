/*
 * Runs a purchase as a chain of steps that share one Attempt. OnClick_Buy creates it, then either
 * RouteCannotPay looks for a popup to offer or BuyProduct goes on through the money or the video
 * path to OnComplete_BuyProduct; Finish releases it. attempt_ holds the live one, and a step that
 * resumes after a callback or a popup compares its own pointer with it through Current, so a stale
 * answer does nothing. Screen callbacks may destroy the widget, which is why a weak self is tested
 * after them.
 */
#include "game/screens/shop/WidgetServerProductBuy.h"

#include <algorithm>

#include "foundation/text/CompositeFormat.h"
#include "foundation/text/NumericExtension.h"
#include "framework/core/EventBus.h"
#include "game/ads/RewardAdClaim.h"
#include "game/manager/GameManager.h"
#include "game/screens/shop/ShopBackend.h"
#include "game/screens/shop/VPanelCompleteBuy.h"
#include "game/screens/shop/VPanelConfirmBuy.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "online/service/GameService.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/data/GameData.h"
#include "ui/sound/SoundKitUtil.h"

using Korvi::PopupType;

/// The product and price as they were when the player clicked.
struct WidgetServerProductBuy::Attempt {
  DProduct product;
  ProductInfo info;
  std::string adLocation;
};

namespace {

void SetActiveIfDiffers(engine::GameObject* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

}  // namespace

void WidgetServerProductBuy::Init(const DProduct& value, const std::string& location, ProductAction click,
                                  ProductResult purchased, ProductResult complete, ReplyAction response) {
  product = value;
  productInfo = value.ToProductInfo();
  adLocation = location;
  onClick = std::move(click);
  onPurchased = std::move(purchased);
  onComplete = std::move(complete);
  onResponse = std::move(response);
  // A screen opened again starts afresh, whatever became of its last attempt.
  attempt_.reset();
  isWaitingBuy = false;
  // Bound once only: a second handler would run OnClick_Buy twice for one click.
  if (!isInit && btnBuy) {
    clickHandler_ = engine::ui::EventDelegate::Add(btnBuy->onClick,
                                                   engine::ui::WeakCall(this, &WidgetServerProductBuy::OnClick_Buy));
  }
  UpdateStatus();
  isInit = true;
}

void WidgetServerProductBuy::SetProduct(const DProduct& value) {
  product = value;
  productInfo = value.ToProductInfo();
  UpdateStatus();
}

void WidgetServerProductBuy::OnClick_Buy() {
  if (GameService::isBusy() || isWaitingBuy) return;
  // Set before onClick runs, so a click made from inside that callback is ignored.
  isWaitingBuy = true;
  // A copy, because a reply can replace product through SetProduct while the attempt waits; the
  // callbacks still get the product that was clicked.
  auto attempt = std::make_shared<Attempt>(Attempt{product, productInfo, adLocation});
  attempt_ = attempt;
  engine::Ref<WidgetServerProductBuy> self = this;
  if (onClick) onClick(attempt->product);
  if (!self || !Current(attempt)) return;
  if (CanBuy()) return BuyProduct(attempt);
  RouteCannotPay(attempt);
}

bool WidgetServerProductBuy::CanBuy() {
  if (disableOnLimited && product.amount <= 0) return false;
  return GameData::instance().CanBuy(productInfo.price);
}

// Picks the popup by the price of the attempt. A coin price opens chargePanelType when that is set
// and notEnoughPanelType otherwise; a price that is neither coin, life nor ad uses
// notEnoughPanelType; with none chosen the attempt ends at once as failed.
void WidgetServerProductBuy::RouteCannotPay(const std::shared_ptr<Attempt>& attempt) {
  const MoneyType priceType = attempt->info.price.type;
  PopupType type = notEnoughPanelType;
  if (priceType == MoneyType::coin || priceType == MoneyType::life) type = hasChargePanel() ? chargePanelType : type;
  if (priceType == MoneyType::ad) type = PopupType::none;  // no network: nothing to offer
  GameManager* manager = GameManager::instance();
  if (type == PopupType::none || manager == nullptr) return Finish(attempt, false, true);
  auto finish = engine::ui::WeakCall(this, &WidgetServerProductBuy::Finish, attempt, false, true);
  if (!manager->IsRegisteredAs<VPanelNotEnough>(type)) {
    // A screen may name any popup here: it opens as it is and only reports, so its close finds the attempt ended.
    manager->OpenPopup(type, finish);
    return Finish(attempt, false, true);
  }
  ProductInfo missing;
  missing.type = MoneyTypeExtension::ToProductItemType(priceType);
  if (!VPanelNotEnough::Show(type, missing, finish)) return Finish(attempt, false, true);
}

void WidgetServerProductBuy::BuyProduct(const std::shared_ptr<Attempt>& attempt) {
  // usePredicateFunc affects the display only; a canBuy that is set is asked here whatever the
  // flag says.
  if (canBuy && !canBuy(attempt->product)) {
    engine::Ref<WidgetServerProductBuy> self = this;
    if (onPurchased) onPurchased(attempt->product, false);
    if (self) Finish(attempt, false, true);
    return;
  }
  if (attempt->info.price.type == MoneyType::ad) return BuyProduct_Ad(attempt);
  BuyProduct_Money(attempt);
}

void WidgetServerProductBuy::BuyProduct_Money(const std::shared_ptr<Attempt>& attempt) {
  engine::Ref<WidgetServerProductBuy> self = this;
  // Runs straight away or after the confirmation's yes. The popup can stay open for long, so the
  // attempt and the backend are both tested again here.
  auto proceed = [self, attempt] {
    if (!self || !self->Current(attempt)) return;
    // Another call took the backend meanwhile: nothing is sent, and the attempt ends.
    if (GameService::isBusy()) return self->OnComplete_BuyProduct(attempt, false);
    self->ProcBuyProduct(attempt);
  };
  if (!hasConfirmPanel()) return proceed();
  auto answer = [self, attempt, proceed](bool yes) {
    if (!self || !self->Current(attempt)) return;
    if (!yes) return self->Finish(attempt, false, false);
    proceed();
  };
  if (!VPanelConfirmBuy::Show(confirmPanelType, attempt->info, answer)) Finish(attempt, false, true);
}

void WidgetServerProductBuy::ProcBuyProduct(const std::shared_ptr<Attempt>& attempt) {
  engine::Ref<WidgetServerProductBuy> self = this;
  GameService::Purchase(
      attempt->product.pid,
      [self, attempt](const Json& body) {
        if (!self || !self->Current(attempt)) return;
        // The screen reads the reply before completion, so that onPurchased already finds the
        // renewed list. The callback may destroy the widget, hence the second test of self.
        if (self->onResponse) self->onResponse(body);
        if (self) self->OnComplete_BuyProduct(attempt, true);
      },
      [self, attempt](ResponseState state) {
        ShopBackend::PurchaseFailed(
            state, engine::ui::WeakCall(self, &WidgetServerProductBuy::OnComplete_BuyProduct, attempt, false));
      });
}

void WidgetServerProductBuy::BuyProduct_Ad(const std::shared_ptr<Attempt>& attempt) {
  if (GameService::isBusy()) return OnComplete_BuyProduct(attempt, false);
  // Copied out because the steps can run after the widget is gone; they hold the location and no
  // reference to the widget.
  const std::string location = attempt->adLocation;
  RewardAdClaim::Steps steps;
  steps.prepared = [location](const std::string& payload) {
    engine::PlayerPrefs::SetString(PREF_PAYLOAD_ADS, payload);
    Korvi::EventBus::Dispatch(Korvi::GameEventType::CLICK_AD, Korvi::Value(location));
  };
  steps.watched = [location] {
    Korvi::EventBus::Dispatch(Korvi::GameEventType::AD_END, Korvi::Value(location));
    if (GameManager* manager = GameManager::instance()) manager->OpenAdLoading();
  };
  steps.verified = [] {
    if (GameManager* manager = GameManager::instance()) manager->CloseAdLoading();
  };
  engine::Ref<WidgetServerProductBuy> self = this;
  RewardAdClaim::ClaimProduct(
      attempt->product.pid, std::move(steps), [self, attempt](bool granted, ResponseState failed, const Json& body) {
        if (!self || !self->Current(attempt)) return;
        if (granted) {
          if (self->onResponse) self->onResponse(body);
          if (self) self->OnComplete_BuyProduct(attempt, true);
          return;
        }
        // OK beside a refused grant means there is no backend error to show, so the attempt just
        // fails.
        if (failed == ResponseState::OK) return self->OnComplete_BuyProduct(attempt, false);
        ShopBackend::PurchaseFailed(
            failed, engine::ui::WeakCall(self, &WidgetServerProductBuy::OnComplete_BuyProduct, attempt, false));
      });
}

// On success with a feedback popup the attempt stays current until that popup calls Finish, so
// isWaitingBuy keeps clicks ignored meanwhile. On failure, or without that popup, Finish runs at
// once.
void WidgetServerProductBuy::OnComplete_BuyProduct(const std::shared_ptr<Attempt>& attempt, bool success) {
  if (!Current(attempt)) return;
  engine::Ref<WidgetServerProductBuy> self = this;
  if (onPurchased) onPurchased(attempt->product, success);
  if (!self || !Current(attempt)) return;
  UpdateStatus();
  if (!success) return Finish(attempt, false, true);
  if (usePurchasedSound && !sndPurchased.itemId.empty()) Korvi::SoundKitUtil::Play(sndPurchased);
  GameManager* manager = GameManager::instance();
  if (!hasCompleteFeedbackPanel() || manager == nullptr) return Finish(attempt, true, true);
  if (!VPanelCompleteBuy::Show(completeFeedbackPanelType, attempt->info,
                               engine::ui::WeakCall(this, &WidgetServerProductBuy::Finish, attempt, true, true)))
    Finish(attempt, true, true);
}

// State is cleared before onComplete runs, so the callback can start a new attempt or call Init.
// Pass a pointer other than attempt_ itself: the reset would empty it before attempt->product is
// read.
void WidgetServerProductBuy::Finish(const std::shared_ptr<Attempt>& attempt, bool success, bool report) {
  if (!Current(attempt)) return;
  attempt_.reset();
  isWaitingBuy = false;
  // Copied, since the callback may destroy the widget or replace onComplete while it is running.
  ProductResult complete = onComplete;
  if (report && complete) complete(attempt->product, success);
}

void WidgetServerProductBuy::UpdateStatus() {
  const bool predicate = !usePredicateFunc || !canBuy || canBuy(product);
  if (useDisableState) SetEnabled(CanBuy() && predicate);
  // With both flags set this second call decides: at stock 2 and too little money the call above
  // disables the button and this one enables it again, so a click can still lead to
  // RouteCannotPay.
  if (disableOnLimited) SetEnabled(product.amount > 0 && predicate);
  // Must follow the calls above, because it reads the button state they set.
  UpdateChildrenState();
  if (widBuyFree) {
    const bool free = productInfo.price.amount == 0;
    SetActiveIfDiffers(widBuyFree.get(), free);
    const bool normalIsEnabledChild =
        std::find(widEnabledChildren.begin(), widEnabledChildren.end(), widBuyNormal) != widEnabledChildren.end();
    // When widBuyNormal is among the enabled children, UpdateChildrenState has already set it, and
    // it is only forced off for a price of 0. Showing it here would undo the hiding for a disabled
    // button.
    if (free || !normalIsEnabledChild) SetActiveIfDiffers(widBuyNormal.get(), !free);
  }
  if (widProduct) widProduct->SetInfo(product);
  if (widLimit && lblLimit) lblLimit->SetText(Korvi::Format("{0}", product.amount));
}

bool WidgetServerProductBuy::UpdateChildrenState() {
  // Without either flag UpdateStatus does not touch the button, so the state is worked out from
  // the price and the predicate instead.
  const bool enabled = (useDisableState || disableOnLimited)
                           ? isEnabled()
                           : CanBuy() && (!usePredicateFunc || !canBuy || canBuy(product));
  for (auto& child : widEnabledChildren) SetActiveIfDiffers(child.get(), enabled);
  for (auto& child : widDisabledChildren) SetActiveIfDiffers(child.get(), !enabled);
  return enabled;
}

void WidgetServerProductBuy::OnDestroy() {
  // A handler id of 0 means that Init bound no button.
  if (btnBuy && clickHandler_ != 0) engine::ui::EventDelegate::Remove(btnBuy->onClick, clickHandler_);
  canBuy = nullptr;
  onClick = nullptr;
  onPurchased = nullptr;
  onComplete = nullptr;
  onResponse = nullptr;
  product = DProduct();
  productInfo = ProductInfo();
  attempt_.reset();
  engine::Behaviour::OnDestroy();
}

void WidgetServerProductBuyMoney::UpdateStatus() {
  WidgetServerProductBuy::UpdateStatus();
  const std::string price = Korvi::NumericExtension::FormatNumber(productInfo.price.amount);
  if (lblPrice) lblPrice->SetText(price);
  for (auto& label : lblPrices)
    if (label) label->SetText(price);
}

void WidgetFreeCoinPurchase::Init(const DProduct& value) {
  if (!btnPurchase) return;
  // The null reply handler is allowed: the widget tests it before calling.
  btnPurchase->Init(
      value, "",
      [](const DProduct& p) { engine::Log::Info(Korvi::Format("  >> PB_OnClick:: prod={0}", p.ToString())); },
      [](const DProduct& p, bool success) {
        engine::Log::Info(Korvi::Format("  >> PB_OnPurchased:: prod={0} / success={1}", p.ToString(), success));
      },
      [](const DProduct& p, bool success) {
        engine::Log::Info(Korvi::Format("  >> PB_OnComplete:: prod={0} / success={1}", p.ToString(), success));
      },
      nullptr);
}
