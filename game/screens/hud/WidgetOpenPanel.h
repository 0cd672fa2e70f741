#pragma once
// Buttons that open a popup: the shop buttons beside the HUD counters (each
// opens its shop, kept open after a purchase, and refuses while a backend
// call is in flight) and a button that opens any popup type.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/core/PopupType.h"
#include "shell/popup/PopupBase.h"

class WidgetOpenPanelBase : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UIButton> btnOpen;  // weak
  std::function<void()> onOpened;
  std::function<void()> onClosed;
  bool isOpened = false;

  virtual PopupBase* OpenPanel(Korvi::PopupType type);
  virtual void OnClick_Open() {}
  void Click() { OnClick_Open(); }
  bool isEnabled() const { return btnOpen && btnOpen->isEnabled(); }
  void SetEnabled(bool on) {
    if (btnOpen) btnOpen->SetIsEnabled(on);
  }

  void Start() override;

 private:
  bool bound_ = false;
};

/// The shop buttons: `OnClick_Open` opens `kShop` with `Set(false)`.
class WidgetOpenShop : public WidgetOpenPanelBase {
 public:
  explicit WidgetOpenShop(Korvi::PopupType shop) : shop_(shop) {}
  PopupBase* OpenPanel(Korvi::PopupType type) override;
  void OnClick_Open() override { OpenPanel(shop_); }

 private:
  Korvi::PopupType shop_;
};

class WidgetOpenCoinShop : public WidgetOpenShop {
 public:
  WidgetOpenCoinShop() : WidgetOpenShop(Korvi::PopupType::vask_ShopCoin) {}
};
class WidgetOpenHintShop : public WidgetOpenShop {
 public:
  WidgetOpenHintShop() : WidgetOpenShop(Korvi::PopupType::vask_ShopHint) {}
};
class WidgetOpenLifeShop : public WidgetOpenShop {
 public:
  WidgetOpenLifeShop() : WidgetOpenShop(Korvi::PopupType::vask_ShopLife) {}
};
class WidgetOpenTketShop : public WidgetOpenShop {
 public:
  WidgetOpenTketShop() : WidgetOpenShop(Korvi::PopupType::vask_ShopTket) {}
};

class WidgetOpenPanel : public WidgetOpenPanelBase {
 public:
  Korvi::PopupType panelType = Korvi::PopupType::none;
  void OnClick_Open() override {
    if (panelType != Korvi::PopupType::none) OpenPanel(panelType);
  }
};
