#pragma once
// The icon and amount of what a product gives (or of a reward): the icon
// sprites show the good's kind, the label its amount through `format`.

#include <string>
#include <vector>

#include "online/records/DRecords.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"

class WidgetProduct : public engine::Behaviour {
 public:
  bool activeOnSet = false;
  std::vector<engine::Ref<engine::ui::UISprite>> sprReward;  // weak
  engine::Ref<engine::ui::UILabel> lblReward;                // weak, optional
  /// "{0}" when empty; an "@" key is looked up; any other text is the format itself.
  std::string format;
  DProduct product;
  ProductInfo productInfo;
  ProductItemType type = ProductItemType::reward;
  int amount = 0;

  void SetInfo(const DProduct& value);
  void SetInfo(const ProductInfo& value);
  void SetInfo(const ChestProduct& value) { SetInfo(value.type, value.amount); }
  void SetInfo(ProductItemType typeValue, int amountValue);

  /// The shop sprite of a kind (kProductItemRows), empty for kinds without an icon.
  static std::string IconName(ProductItemType kind);

  /// Sets every icon to the kind's sprite; kinds without one leave the icons as they are.
  virtual void UpdateIcon();
  virtual void UpdateAmount();

 protected:
  void Shown();
};

/// A product shown with a unit picture that its scene gives; nothing fills the unit.
class WidgetUnitProduct : public WidgetProduct {
 public:
  std::vector<engine::Ref<engine::ui::UITexture>> texUnit;  // weak
  engine::Ref<engine::ui::UILabel> lblUnit;                 // weak

  void SetInfo(int /*level*/) {
    if (activeOnSet) gameObject()->SetActive(true);
  }
  void UpdateUnit(int /*level*/) {}
  /// The icons keep what the scene gave them.
  void UpdateIcon() override {}
};
