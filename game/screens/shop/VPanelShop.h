#pragma once
// What the four shops share: they fetch their list from the backend when set
// up, fill their buy buttons once they stand open, take the refreshed list
// from every purchase answer, may close after a purchase, and refuse to close
// while a backend call is in flight. A shop opened by a buy widget that
// lacked the money closes after its first successful purchase.
//
// A list shorter than the shop's buy buttons leaves the extra buttons hidden;
// a reply without a readable list counts as an empty list.

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/screens/hud/WidgetRemainTimer.h"
#include "game/screens/shop/WidgetServerProductBuy.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "online/records/DRecords.h"
#include "online/service/ResponseState.h"

class VPanelShop : public VPanelNotEnough {
 public:
  using Json = nlohmann::ordered_json;
  using OnBody = std::function<void(const Json&)>;
  using OnError = std::function<void(ResponseState)>;

  std::vector<engine::Ref<WidgetServerProductBuy>> btnPurchase;  // weak
  engine::Ref<WidgetRemainTimer> widRemainTimer;                 // weak
  int remainTime = 0;
  std::vector<DProduct> products;

  using VPanelNotEnough::Set;
  /// The not-enough form: keeps what is missing and closes after a purchase.
  void Set(const ProductInfo& value) override;
  bool CanClose() override;
  /// Closes the shop unless a backend call is in flight.
  void OnClick_Close() override;

  void FlowStart() { FlowStart_FetchData(); }
  void FlowStart_FetchData() override;
  void FlowStart_LazyInit();

  virtual bool PB_CanBuy(const DProduct& value);
  void PB_OnClick(const DProduct&) {}
  void PB_OnResponse(const Json& reply);
  void PB_OnPurchased(const DProduct& value, bool success);
  void PB_OnComplete(const DProduct& value, bool success);

 protected:
  /// The shop's list request.
  virtual void RequestList(OnBody onSuccess, OnError onError) = 0;
  /// How many buy buttons take a product: the coin and hint shops use their first only.
  virtual std::size_t BoundCount() const { return btnPurchase.size(); }
  /// Opens `shop` with Set(false) in place of this one, unless a backend call is in flight.
  void SwapTo(Korvi::PopupType shop);

 private:
  void ReadList(const Json& reply);
  void SetTimer();
  void RefreshProducts();
};
