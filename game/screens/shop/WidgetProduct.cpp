/*
 * Stores what a product or reward gives and redraws it: the SetInfo overloads narrow down to a
 * kind and an amount, which Shown passes on to the icons and the label.
 */
#include "game/screens/shop/WidgetProduct.h"

#include "foundation/text/CompositeFormat.h"
#include "shell/data/RewardType.h"
#include "ui/localization/LocalizedText.h"
#include "ui/widgets/WidgetKitExtension.h"

void WidgetProduct::SetInfo(const DProduct& value) {
  product = value;
  SetInfo(value.ToProductInfo());
}

void WidgetProduct::SetInfo(const ProductInfo& value) {
  productInfo = value;
  type = value.type;
  amount = value.amount;
  Shown();
}

// Leaves product and productInfo as they were.
void WidgetProduct::SetInfo(ProductItemType typeValue, int amountValue) {
  type = typeValue;
  amount = amountValue;
  Shown();
}

void WidgetProduct::Shown() {
  UpdateIcon();
  UpdateAmount();
  if (activeOnSet) gameObject()->SetActive(true);
}

std::string WidgetProduct::IconName(ProductItemType kind) {
  const ProductItemRow* row = FindProductItemRow(kind);
  return row ? row->shopSprite : "";
}

void WidgetProduct::UpdateIcon() {
  const std::string name = IconName(type);
  if (name.empty()) return;
  for (auto& sprite : sprReward)
    if (sprite) Korvi::WidgetKitExtension::ChangeSprite(sprite.get(), name);
}

void WidgetProduct::UpdateAmount() {
  if (!lblReward) return;
  // An empty format becomes "{0}" first, so front() has a character to read. The callback captures
  // copies and not the widget; "@" keys are looked up when it runs.
  Korvi::Localized(lblReward.get(), [pattern = format.empty() ? std::string("{0}") : format, shown = amount] {
    return Korvi::Format(pattern.front() == '@' ? Korvi::TableText(pattern) : pattern, shown);
  });
}
