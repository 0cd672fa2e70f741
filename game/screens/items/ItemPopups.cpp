/*
 * Sells, grants and shows cat decoration items. The static `Show` functions open a popup through
 * the game manager and hand it an item with `Set`; `Init` binds the buttons, which the `Create`
 * builders leave without handlers. A paid purchase or a watched video closes its popup and ends in
 * `GrantAndConfirm`, the one place here that adds an item. The builders lay out the frames and
 * link the widgets to the panels' fields.
 */
#include "game/screens/items/ItemProducts.h"
#include "game/screens/items/PanelInventory.h"
#include "game/screens/items/PanelItemGainCondition.h"
#include "game/screens/items/PanelItemPurchase.h"
#include "game/screens/items/PanelItemReward.h"
#include "game/screens/items/PanelItemRewardConfirm.h"
#include "game/screens/items/VPanelItemSell.h"

#include "framework/core/EventBus.h"
#include "framework/core/EventBusSubscriber.h"
#include "framework/storage/Constants.h"
#include "game/manager/GameManager.h"
#include "game/screens/cats/CatEventParam.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/cats/CatInvenScrollView.h"
#include "game/screens/cats/CatProfileView.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/title/PanelOption.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/Make.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/popup/PopupLayout.h"
#include "shell/storage/UserStorage.h"
#include "ui/localization/LocalizedText.h"

using Korvi::PopupType;
namespace Make = engine::ui::Make;

namespace {

// Closes by popup type through the manager, not by a direct call on the panel. It serves both as
// the click handler of plain close buttons and as the closing step of the handlers below.
void ClosePopup(PopupBase* popup) { GameManager::instance()->ClosePopupWithoutTween(popup->popupType); }

}  // namespace

namespace ItemProducts {

// Item 12 for 300 coins becomes product 41012 with a price of 300; the reward carries the plain id
// 12, without the base.
DProduct ItemProduct(int itemId, int price) {
  return DProduct(PID_ITEM_BASE + itemId, 1, 0, Money{MoneyType::coin, price},
                  {DReward(RewardType::PROD_CATITEM, 1, itemId)});
}

// `onClose` is handed on as the confirmation's close action, so it does not run here.
void GrantAndConfirm(int itemId, std::function<void()> onClose) {
  UserStorage::AddItem(itemId);
  PanelItemRewardConfirm::Show(itemId, std::move(onClose));
}

}  // namespace ItemProducts

// ---- selling popups

void VPanelItemSell::Init(PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &ClosePopup);
  // The button gets a placeholder product for item 0 at no cost, together with the completion
  // callback. `Set` later swaps in the real product through `UpdateState` and leaves the callback
  // in place.
  if (btnPurchase)
    btnPurchase->Init(DProduct(0, 1, 0, Money{MoneyType::coin, 0}, {DReward(RewardType::PROD_CATITEM, 1, 0)}), "",
                      nullptr, nullptr, engine::ui::WeakCall(this, &VPanelItemSell::PB_OnComplete), nullptr);
}

void VPanelItemSell::Set(int itemId, int itemPrice) {
  id = itemId;
  price = itemPrice;
  UpdateState();
}

void VPanelItemSell::UpdateState() {
  if (btnPurchase) btnPurchase->SetProduct(ItemProducts::ItemProduct(id, price));
}

void VPanelItemSell::PB_OnComplete(const DProduct&, bool success) {
  if (!success) return;
  // The id is copied before the close, so that nothing below has to read the panel once it is
  // closed. The selling popup goes first and the confirmation opens after it.
  const int item = id;
  ClosePopup(this);
  ItemProducts::GrantAndConfirm(item, nullptr);
}

void PanelItemGainCondition::Set(int itemId, int itemPrice) {
  VPanelItemSell::Set(itemId, itemPrice);
  if (itemImageView) itemImageView->Set(itemId);
}

void PanelItemPurchase::Set(int itemId, int itemPrice) {
  VPanelItemSell::Set(itemId, itemPrice);
  // Without a profile view the popup still sells the item, as the base has set the product
  // already; only the preview is left out.
  if (!catProfileView) return;
  catProfileView->Init(catProfilePivot.get());
  catProfileView->CreateCat(CURRENT_CAT_ID);
  catProfileView->CreateCushion(UserStorage::GetCatCushion(CURRENT_CAT_ID));
  // The animation's end can come after the view is gone, so the callback holds a weak reference
  // and checks it.
  engine::Ref<CatProfileView> view = catProfileView;
  // The click animation plays first; its end starts the idle one, which is set to loop so that the
  // cat keeps moving while the popup stays open.
  catProfileView->PlayAni("LAniCatClick_down2", [view] {
    if (!view) return;
    view->PlayAni("LAniCatIdle_downIdle");
    view->SetWrapMode("LAniCatIdle_downIdle", engine::WrapMode::Loop);
  });
  // The table's type decides the call: a sticker goes to `CreateSticker`, anything else to
  // `CreateItem`. The id must therefore be one the item table knows.
  if (TableCatItem::instance()->GetData(itemId).Type == Korvi::Constants::ITEM_TYPE_STICKER)
    catProfileView->CreateSticker(itemId);
  else
    catProfileView->CreateItem(itemId);
  CatProfileView::DrawAboveTheUI(catProfilePivot.get());
}

void PanelItemPurchase::OnEnable() {
  VPanelItemSell::OnEnable();
  // Bound at each enable rather than once in `Init`, since the binding lasts only until the next
  // disable.
  Korvi::EventBusExtension::BindUntilDisable(this, &PanelItemPurchase::OnGameEvent);
}

// The cat draws above every panel, so a popup opened over this one hides it until it closes.
void PanelItemPurchase::OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
  // This local `id` is the popup type carried by the event, not the item in the member of the same
  // name. Events without one are ignored.
  const auto id = EventId(param);
  if (!id || !catProfilePivot) return;
  // The popup's own opening event is left out, or it would hide its own cat. A closing event shows
  // the cat again only when this popup is back on top: with two popups stacked above it, closing
  // the upper one changes nothing, and closing the second brings the cat back.
  if (type == Korvi::GameEventType::OpenPanel && *id != static_cast<int>(popupType))
    catProfilePivot->gameObject()->SetActive(false);
  else if (type == Korvi::GameEventType::ClosePanel)
    if (GameManager* manager = GameManager::instance(); manager && manager->GetTopPopupType() == popupType)
      catProfilePivot->gameObject()->SetActive(true);
}

// ---- confirmation and reward

void PanelItemRewardConfirm::Init(PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &ClosePopup);
}

void PanelItemRewardConfirm::Set(int itemId) {
  if (itemImageView) itemImageView->Set(itemId);
}

void PanelItemReward::Init(PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &PanelItemReward::OnClick_Close);
  if (btnAd) btnAd->onCompleteAD = engine::ui::WeakCall(this, &PanelItemReward::OnCompleteAD);
}

void PanelItemReward::Set(int id, std::function<void()> end) {
  itemId = id;
  // An empty `end` becomes an action that does nothing, so `onEnd` can be called after `Set` in
  // either case.
  onEnd = end ? std::move(end) : [] {};
  if (itemImageView) itemImageView->Set(id);
  const std::string obtain = TableCatItem::instance()->GetData(id).ObtainType;
  // The condition text follows the way the item is obtained; with any other type the key stays
  // null and the label is left as it is.
  const char* key = obtain == Korvi::Constants::ITEM_OBTAIN_TYPE_CAT_COUNT     ? "@getitem.condition.catcount"
                    : obtain == Korvi::Constants::ITEM_OBTAIN_TYPE_CLEAR_COUNT ? "@getitem.condition.clearcount"
                    : obtain == Korvi::Constants::ITEM_OBTAIN_TYPE_COIN        ? "@getitem.condition.coin"
                                                                               : nullptr;
  if (key) Korvi::Localized(lblCondition.get(), key);
}

void PanelItemReward::OnClick_Close() {
  // Copied before the close, so the follow-up does not depend on the panel's field afterwards.
  // Closing by this button gives no item but still lets the caller go on.
  std::function<void()> end = onEnd;
  ClosePopup(this);
  if (end) end();
}

void PanelItemReward::OnCompleteAD(bool success) {
  std::function<void()> end = onEnd;
  ClosePopup(this);
  // A failed video ends like the close button: no item, and `end` runs at once. On success `end`
  // travels with the confirmation instead, so the caller goes on only after that popup, and `end`
  // is not run twice.
  if (!success) {
    if (end) end();
    return;
  }
  ItemProducts::GrantAndConfirm(itemId, end);
}

// ---- inventory

void PanelInventory::Init(PopupType type) {
  PopupBase::Init(type);
  if (catScrollView) catScrollView->Init();
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &ClosePopup);
  if (btnOption) engine::ui::EventDelegate::Set(btnOption->onClick, [] { PanelOption::Show(false); });
}

void PanelInventory::Open(Action finishOpening, Action closed) {
  PopupBase::Open(std::move(finishOpening), std::move(closed));
  // The list is filled on each open and cleared on each close, so it is built again every time.
  // Opening also resets the new-cat mark and the decoration guide, as the player has now reached
  // the collection.
  if (catScrollView) catScrollView->SetDatas();
  UserStorage::SetHasNewCat(false);
  UserStorage::SetDecoGuideVisible(false);
}

void PanelInventory::Close(bool tween) {
  PopupBase::Close(tween);
  if (catScrollView) catScrollView->Clear();
}

// ---- builders

namespace {

// Builds the 600 wide frame and its title for the panels below. The close buttons depend on the
// height: they sit at 320 in a frame of 720 and at 470 in the inventory's 1000, so a new height
// needs a new offset.
template <class T>
T* ItemFrame(engine::Transform* parent, const std::string& name, const char* titleKey, int height = 720) {
  auto* panel = PopupLayout::Create<T>(parent, name, 600, height);
  Korvi::Localized(PopupLayout::Title(PopupLayout::Frame(panel->gameObject()), ""), titleKey);
  return panel;
}

CatItemImageView* ItemImage(engine::Transform* frame, float y) {
  engine::GameObject* go = Make::Child(frame, "itemImageView", {0, y, 0});
  auto* view = go->AddComponent<CatItemImageView>();
  view->spCushion = Make::Sprite(go, "spCushion", "Panel_Inner", {200, 200});
  view->itemPivot = Make::Child(go, "itemPivot")->transform();
  return view;
}

// `T` must have the `btnPurchase` and `btnClose` fields of `VPanelItemSell`, whose `Init` attaches
// their actions.
template <class T>
void SellButtons(T* panel, engine::Transform* frame) {
  engine::GameObject* buy = Make::Child(frame, "btnPurchase", {0, -230, 0});
  // Inactive while it is put together: a component added to an active object is enabled at once,
  // before its fields are set. Switching the object on at the end lets the widget start with its
  // button, price label and popup types in place.
  buy->SetActive(false);
  auto* widget = buy->AddComponent<WidgetServerProductBuyMoney>();
  widget->btnBuy = Make::Button(buy, "btnBuy", "Button_Green", {260, 90}, nullptr);
  Make::At(Make::Sprite(widget->btnBuy.get(), "Coin", "SkillCoin", {40, 40}), -80, 0);
  widget->lblPrice = Make::At(Make::Label(widget->btnBuy.get(), "lblPrice", "", 34), 20, 0);
  widget->chargePanelType = PopupType::vask_ShopCoin;
  widget->notEnoughPanelType = PopupType::vask_NeedMoney;
  buy->SetActive(true);
  panel->btnPurchase = widget;
  panel->btnClose = Make::At(Make::Button(frame, "btnClose", "Button_Close", {70, 70}, nullptr), 260, 320);
}

}  // namespace

PanelItemGainCondition* PanelItemGainCondition::Create(engine::Transform* parent) {
  auto* panel = ItemFrame<PanelItemGainCondition>(parent, "ItemGainCondition", "Item_BuyTitle");
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  panel->itemImageView = ItemImage(frame, 40);
  SellButtons(panel, frame);
  return panel;
}

PanelItemPurchase* PanelItemPurchase::Create(engine::Transform* parent) {
  auto* panel = ItemFrame<PanelItemPurchase>(parent, "ItemPurchase", "Item_BuyTitle");
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  // The cat model is drawn in world units: stood in front of the frame and scaled as the editor's.
  constexpr float kCatScale = 160;
  engine::GameObject* root = Make::Child(frame, "catProfileRoot", {0, 40, 5});
  // The offset is given in the cat's own units and scaled with it: -0.77 and 0.39 times 160 give
  // -123.2 and 62.4. Change the scale through the constant, so that position and size stay in
  // step.
  engine::GameObject* pivot = Make::Child(root, "catProfilePivot", {-0.77f * kCatScale, 0.39f * kCatScale, 0});
  pivot->transform()->SetLocalScale({kCatScale, kCatScale, 1});
  panel->catProfilePivot = pivot->transform();
  // The view sits on the panel itself, not on the pivot; it learns the pivot when `Set` passes it
  // to `Init`.
  panel->catProfileView = panel->gameObject()->AddComponent<CatProfileView>();
  SellButtons(panel, frame);
  return panel;
}

PanelItemRewardConfirm* PanelItemRewardConfirm::Create(engine::Transform* parent) {
  auto* panel = ItemFrame<PanelItemRewardConfirm>(parent, "ItemRewardConfirm", "Item_GotTitle");
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  panel->itemImageView = ItemImage(frame, 40);
  // The row is made with a single entry, so its first element is the button; `Init` gives it the
  // closing action.
  panel->btnClose = ScreenText::KeyedButtonRow(frame, {{"btnClose", "Shop_Ok", nullptr}})[0];
  return panel;
}

PanelItemReward* PanelItemReward::Create(engine::Transform* parent) {
  auto* panel = ItemFrame<PanelItemReward>(parent, "ItemReward", "Item_RewardTitle");
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  panel->itemImageView = ItemImage(frame, 60);
  panel->lblCondition = Make::At(Make::Label(frame, "lblCondition", "", 30), 0, -110);
  engine::GameObject* ad = Make::Child(frame, "btnAd", {0, -230, 0});
  // Kept inactive until `btnAd` and `on` are set, for the same reason as the purchase button in
  // `SellButtons`.
  ad->SetActive(false);
  auto* button = ad->AddComponent<AdButton>();
  button->btnAd = Make::Button(ad, "Button", "Button_Orange", {280, 90}, nullptr);
  Korvi::Localized(Make::Label(button->btnAd.get(), "Label", "", 30), "Item_WatchAd");
  button->on = button->btnAd->gameObject();
  ad->SetActive(true);
  panel->btnAd = button;
  panel->btnClose = Make::At(Make::Button(frame, "btnClose", "Button_Close", {70, 70}, nullptr), 260, 320);
  return panel;
}

PanelInventory* PanelInventory::Create(engine::Transform* parent) {
  auto* panel = ItemFrame<PanelInventory>(parent, "Inventory", "Item_InventoryTitle", 1000);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  panel->catScrollView = CatInvenScrollView::Create(frame, {560, 700});
  panel->btnOption = Make::At(Make::Button(frame, "btnOption", "Button_Blue", {80, 80}, nullptr), -240, 470);
  Make::Sprite(panel->btnOption.get(), "Icon", "Icon_Settings", {50, 50});
  panel->btnClose = Make::At(Make::Button(frame, "btnClose", "Button_Close", {70, 70}, nullptr), 260, 470);
  return panel;
}

// Two actions with different owners: `onClose` goes to the manager with the opening, while `end`
// is kept by the panel and run by its buttons. A null result means that no popup opened and `end`
// was not taken over, so the caller has to go on by itself.
PanelItemReward* PanelItemReward::Show(int id, std::function<void()> end, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<PanelItemReward>(PopupType::itemReward, std::move(onClose)) : nullptr;
  if (panel) panel->Set(id, std::move(end));
  return panel;
}

PanelItemRewardConfirm* PanelItemRewardConfirm::Show(int itemId, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel =
      manager ? manager->Open<PanelItemRewardConfirm>(PopupType::itemRewardConfirm, std::move(onClose)) : nullptr;
  if (panel) panel->Set(itemId);
  return panel;
}

// Serves both selling popups: it opens them as their common base, and the virtual `Set` fills in
// the picture or the cat preview. `type` must therefore name a popup derived from
// `VPanelItemSell`.
VPanelItemSell* VPanelItemSell::Show(PopupType type, int itemId, int itemPrice) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<VPanelItemSell>(type) : nullptr;
  if (panel) panel->Set(itemId, itemPrice);
  return panel;
}
