/*
 * Shows an item's price on one of two buttons, chosen by the coin balance, and opens a popup from
 * either. Set must come before a click, as OnClick_Buy passes on the id, price and kind stored
 * there.
 */
#include "game/screens/cats/ItemBuyButton.h"

#include "foundation/text/CompositeFormat.h"
#include "game/manager/GameManager.h"
#include "game/screens/items/VPanelItemSell.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/core/PopupType.h"
#include "shell/data/GameData.h"

void ItemBuyButton::Set(int itemID, bool cushion) {
  id = itemID;
  isCushion = cushion;
  price = TableCatItem::instance()->GetObtainValue(itemID);
  const std::string text = Korvi::Format("{0:N0}", price);
  for (engine::ui::UILabel* label : {lblPriceOn.get(), lblPriceOff.get()})
    if (label) label->SetText(text);
  // A balance equal to the price is enough: 500 coins for a price of 500 shows the on button.
  const bool affordable = GameData::instance().GetCoin() >= price;
  if (btnBuyOn) btnBuyOn->gameObject()->SetActive(affordable);
  if (btnBuyOff) btnBuyOff->gameObject()->SetActive(!affordable);
  isReady = true;
}

void ItemBuyButton::OnClick_Buy() {
  VPanelItemSell::Show(isCushion ? Korvi::PopupType::itemGainCondition : Korvi::PopupType::itemPurchase, id, price);
}

void ItemBuyButton::Start() {
  // A second Start would otherwise add the click handler again and open the popup twice for one
  // click.
  if (wired_) return;
  wired_ = true;
  for (engine::ui::UIButton* button : {btnBuyOn.get(), btnBuyOff.get()})
    if (button)
      engine::ui::EventDelegate::Add(button->onClick, engine::ui::WeakCall(this, &ItemBuyButton::OnClick_Buy));
}
