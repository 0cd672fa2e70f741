/*
 * Turns the backend's product list into bound buy widgets and keeps both in step while purchases
 * run. The reply to RequestList passes through ReadList, then FlowStart_LazyInit gives each
 * bindable widget the product at its own index. After a successful purchase the widget calls
 * PB_OnResponse, PB_OnPurchased and PB_OnComplete in that order, so products is already renewed
 * when the later two redraw from it.
 */
#include "game/screens/shop/VPanelShop.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/BackendFlow.h"
#include "online/service/GameService.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"

void VPanelShop::Set(const ProductInfo& value) {
  VPanelNotEnough::Set(value);
  Set(true);
}

bool VPanelShop::CanClose() { return !GameService::isBusy(); }

void VPanelShop::OnClick_Close() {
  if (GameService::isBusy()) return;
  VPanelNotEnough::OnClick_Close();
}

void VPanelShop::FlowStart_FetchData() {
  engine::Ref<VPanelShop> self = this;
  RequestList(
      [self](const Json& reply) {
        if (!self) return;
        self->ReadList(reply);
        BackendFlow::FillWhenOpen(*self, engine::ui::WeakCall(self, &VPanelShop::FlowStart_LazyInit));
      },
      [self](ResponseState state) {
        if (!self) return;
        BackendFlow::FetchFailed(self->popupType, state, engine::ui::WeakCall(self, &VPanelShop::FlowStart_FetchData));
      });
}

void VPanelShop::ReadList(const Json& reply) {
  // Both fields are emptied before parsing, so an early return leaves no products or time from the
  // last reply.
  remainTime = 0;
  products.clear();
  const auto list = reply.find("list");
  if (list == reply.end() || !list->is_object()) return;
  const auto time = list->find("remainTime");
  if (time != list->end() && time->is_number_integer()) remainTime = time->get<int>();
  const auto items = list->find("items");
  try {
    if (items != list->end()) products = DProduct::ParseProducts(&*items).value_or(std::vector<DProduct>{});
  } catch (const std::exception&) {
    // An unreadable list sells nothing rather than something half read.
    products.clear();
  }
}

void VPanelShop::SetTimer() {
  if (!widRemainTimer) return;
  widRemainTimer->gameObject()->SetActive(remainTime > 0);
  widRemainTimer->SetRemainTime(remainTime, engine::Time::realtimeSinceStartup(), nullptr);
}

void VPanelShop::FlowStart_LazyInit() {
  SetTimer();
  engine::Ref<VPanelShop> self = this;
  for (std::size_t i = 0; i < btnPurchase.size(); ++i) {
    WidgetServerProductBuy* widget = btnPurchase[i].get();
    if (widget == nullptr) continue;
    // With three buttons, a BoundCount of 1 and two products, only index 0 is bound; the other two
    // widgets are hidden and get no callbacks.
    const bool bound = i < BoundCount() && i < products.size();
    widget->gameObject()->SetActive(bound);
    if (!bound) continue;
    // The widget keeps this predicate, so it tests the shop reference first and answers no once
    // the shop is gone.
    widget->canBuy = [self](const DProduct& p) { return self && self->PB_CanBuy(p); };
    widget->Init(products[i], "", engine::ui::WeakCall(this, &VPanelShop::PB_OnClick),
                 engine::ui::WeakCall(this, &VPanelShop::PB_OnPurchased),
                 engine::ui::WeakCall(this, &VPanelShop::PB_OnComplete),
                 engine::ui::WeakCall(this, &VPanelShop::PB_OnResponse));
  }
}

bool VPanelShop::PB_CanBuy(const DProduct& value) { return !GameService::isBusy() && value.amount > 0; }

void VPanelShop::PB_OnResponse(const Json& reply) {
  ReadList(reply);
  SetTimer();
}

// Uses SetProduct and not Init: this runs inside a purchase, and Init would drop the waiting
// attempt, whose onComplete would then never run.
void VPanelShop::RefreshProducts() {
  for (std::size_t i = 0; i < btnPurchase.size() && i < BoundCount(); ++i) {
    WidgetServerProductBuy* widget = btnPurchase[i].get();
    if (widget == nullptr) continue;
    widget->gameObject()->SetActive(i < products.size());
    if (i < products.size()) widget->SetProduct(products[i]);
  }
}

void VPanelShop::PB_OnPurchased(const DProduct&, bool success) {
  if (success) RefreshProducts();
}

void VPanelShop::PB_OnComplete(const DProduct&, bool success) {
  if (!success) return;
  RefreshProducts();
  if (closeAfterPurchase) GameManager::instance()->ClosePopupWithoutTween(popupType);
}

void VPanelShop::SwapTo(Korvi::PopupType shop) {
  if (GameService::isBusy()) return;
  GameManager* manager = GameManager::instance();
  // The target is a by-value parameter, so nothing of this shop is read after it has been closed.
  manager->ClosePopupWithoutTween(popupType);
  VPanelNotEnough::Show(shop, false);
}
