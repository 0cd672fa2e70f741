/*
 * Builds the coin, hint, life and ticket shops and the need-money popup, and supplies the steps in
 * which they differ. The shops are laid out by one frame template, which hangs the rows, the timer
 * and the close button on the panel's fields; the two one-product shops then add a swap button.
 * Products are fetched through RequestList, where tickets share the life shop's version and differ
 * only in Kind. Init wires the swap button only if its field is set by then, so building has to
 * come first.
 */
#include "game/screens/shop/PanelShopCoin.h"
#include "game/screens/shop/PanelNeedMoney.h"
#include "game/screens/shop/PanelShopHint.h"
#include "game/screens/shop/PanelShopLife.h"
#include "game/screens/shop/PanelShopTket.h"
#include "game/screens/shop/VPanelShopOneProduct.h"

#include <tuple>

#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/shop/ShopLayout.h"
#include "online/service/GameService.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

namespace Make = engine::ui::Make;
using Korvi::PopupType;

void VPanelShopOneProduct::Init(PopupType type) {
  VPanelShop::Init(type);
  // Other() is asked at the click, so this one binding takes the coin shop to hints and the hint
  // shop to coins.
  if (btnSwap)
    engine::ui::EventDelegate::Bind(btnSwap->onClick, this,
                                    [](VPanelShopOneProduct* self) { self->SwapTo(self->Other()); });
}

// While the service reports itself busy, every product is refused. Otherwise only the limited
// coins depend on their amount: at 0 they cannot be bought, whereas other products pass with any
// amount.
bool VPanelShopOneProduct::PB_CanBuy(const DProduct& value) {
  if (GameService::isBusy()) return false;
  return value.pid != PID_LIMITED_COINS || value.amount > 0;
}

void PanelShopCoin::RequestList(OnBody onSuccess, OnError onError) {
  GameService::GetCoins(std::move(onSuccess), std::move(onError));
}

void PanelShopHint::RequestList(OnBody onSuccess, OnError onError) {
  GameService::GetHints(std::move(onSuccess), std::move(onError));
}

// The reward type derived from Kind() picks the list, so the ticket shop reuses this method by
// overriding Kind alone.
void PanelShopLife::RequestList(OnBody onSuccess, OnError onError) {
  GameService::GetItems(static_cast<int>(ProductItemTypeExtension::ToRewardType(Kind())), std::move(onSuccess),
                        std::move(onError));
}

void PanelNeedMoney::Set(const ProductInfo& value) {
  VPanelNotEnough::Set(value);
  // Both messages are hidden first, so that a second Set does not leave the earlier shortage
  // beside the new one. A type other than coin or ruby leaves both hidden.
  if (widCoin) widCoin->SetActive(false);
  if (widRuby) widRuby->SetActive(false);
  if (value.type == ProductItemType::coin && widCoin) widCoin->SetActive(true);
  if (value.type == ProductItemType::ruby && widRuby) widRuby->SetActive(true);
}

// ---- builders

namespace {

constexpr int kRowHeight = 120;
// The band between the rows and the close button that holds the swap button.
constexpr int kSwapBand = 100;

// A shop frame: title, `rows` product rows from the top, the countdown and
// the close button; `below` keeps that much room free above the close button.
template <class T>
T* ShopFrame(engine::Transform* parent, const std::string& name, const char* titleKey, int rows, PopupType complete,
             int below = 0) {
  // One row with the swap band gives 300 + 120 + 100 = 520 pixels of height, four rows without it
  // 300 + 480 = 780.
  auto* panel = PopupLayout::Create<T>(parent, name, 600, 300 + rows * kRowHeight + below);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), titleKey);
  // Centre of the first row. Four rows give 3 * 60 + 20 = 200, so they stand at 200, 80, -40 and
  // -160; one row above the swap band gives 0 + 20 + 50 = 70.
  const float top = (rows - 1) * kRowHeight / 2.0f + 20 + below / 2.0f;
  for (int i = 0; i < rows; ++i)
    panel->btnPurchase.emplace_back(
        ShopLayout::ProductRow(frame, "btnPurchase" + std::to_string(i), top - i * kRowHeight, complete));
  // Ten pixels above the first row's slot: 270 with four rows, 140 in the one-product shops.
  panel->widRemainTimer = ShopLayout::Timer(frame, top + kRowHeight / 2.0f + 10);
  panel->widRemainTimer->lblRemainTime->color = ScreenText::kInk;  // dark ink on the light frame
  panel->btnClose = ScreenText::KeyedButtonRow(frame, {{"btnClose", "Shop_Close", nullptr, "Button_Grey"}})[0];
  return panel;
}

// T needs a btnSwap field besides those ShopFrame fills. The button's place is fixed at -52, so a
// change to kRowHeight or kSwapBand has to be matched there.
template <class T>
T* OneProductShop(engine::Transform* parent, const std::string& name, const char* titleKey, const char* swapKey,
                  PopupType complete) {
  auto* panel = ShopFrame<T>(parent, name, titleKey, 1, complete, kSwapBand);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  // Midway between the row (bottom at 20) and the close button (top at -124).
  panel->btnSwap = Make::At(Make::Button(frame, "btnSwap", "Button_Orange", {220, 80}, nullptr), 0, -52);
  Korvi::Localized(Make::Label(panel->btnSwap.get(), "Label", "", 30), swapKey);
  return panel;
}

}  // namespace

PanelShopCoin* PanelShopCoin::Create(engine::Transform* parent) {
  return OneProductShop<PanelShopCoin>(parent, "ShopCoin", "Shop_CoinTitle", "Shop_ToHints",
                                       PopupType::vask_RewardCoin);
}

PanelShopHint* PanelShopHint::Create(engine::Transform* parent) {
  return OneProductShop<PanelShopHint>(parent, "ShopHint", "Shop_HintTitle", "Shop_ToCoins",
                                       PopupType::vask_CompleteBuyItem);
}

PanelShopLife* PanelShopLife::Create(engine::Transform* parent) {
  return ShopFrame<PanelShopLife>(parent, "ShopLife", "Shop_LifeTitle", 4, PopupType::vask_CompleteBuy);
}

PanelShopTket* PanelShopTket::Create(engine::Transform* parent) {
  return ShopFrame<PanelShopTket>(parent, "ShopTket", "Shop_TketTitle", 4, PopupType::vask_CompleteBuy);
}

PanelNeedMoney* PanelNeedMoney::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<PanelNeedMoney>(parent, "NeedMoney", 560, 420);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "Shop_NeedMoneyTitle");
  // Both messages get the same default place, since Set shows at most one of them. The tuples
  // carry pointers to the panel's fields, so assigning through field fills widCoin and widRuby
  // themselves.
  for (auto [field, name, key] : {std::tuple{&panel->widCoin, "widCoin", "Shop_NeedCoin"},
                                  std::tuple{&panel->widRuby, "widRuby", "Shop_NeedRuby"}}) {
    engine::ui::UILabel* message = Make::Label(frame, name, "", 34);
    ScreenText::Fit(message);
    *field = Korvi::Localized(message, key)->gameObject();
  }
  panel->btnClose = ScreenText::KeyedButtonRow(frame, {{"btnClose", "Shop_Ok", nullptr}})[0];
  return panel;
}
