// The profile editor's cushion and sticker lists, their cells and buy buttons, and the tab bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "game/screens/cats/DecoScrollViews.h"
#include "game/screens/cats/ItemBuyButton.h"
#include "game/screens/cats/PanelProfile.h"
#include "game/screens/cats/ProfileStickerBase.h"
#include "game/screens/common/TabView.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Make.h"
#include "shell/data/GameData.h"
#include "tests/game/screens/cats/CatScreenFixture.h"

using namespace engine;
using Korvi::GameEventType;

namespace {

// Tests the list rows apart from a running editor: each row comes straight from its template and
// is filled by hand. SetUp hangs a bare PanelProfile under the root, and the tests write the worn
// cushion, stickers and items into its fields. The cells take their state from those fields and
// from UserStorage, and redraw when an item is added or an editor event is dispatched. Clicks
// travel the other way, as events with an id, which the fixture records for comparison.
class DecoListTest : public CatScreenTest {
 public:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  PanelProfile* profile = nullptr;
  std::vector<std::pair<GameEventType, int>> events;
  void SetUp() override {
    CatScreenTest::SetUp();
    profile = Child("Profile", root)->AddComponent<PanelProfile>();
    subscriptions.push_back(Korvi::EventBus::Subscribe<GameEventType>(this, &DecoListTest::OnEvent));
  }
  void TearDown() override {
    Korvi::EventBus::Unsubscribe<GameEventType>(this, &DecoListTest::OnEvent);
    CatScreenTest::TearDown();
  }
  void OnEvent(GameEventType type, const Korvi::Value& param) {
    if (const int* id = param.TryGet<int>()) events.emplace_back(type, *id);
  }
  // Gives null both when the path yields no object and when that object has no row component.
  DecoScrollViewItem* Row(const char* path) {
    GameObject* go = Templates::Instantiate(path, root->transform());
    return go ? go->GetComponent<DecoScrollViewItem>() : nullptr;
  }
};

TEST_F(DecoListTest, PagesHoldFourIdsFromTheIndexOfTheirFirst) {
  struct Case {
    std::shared_ptr<ScrollViewBase::DataList> pages;
    std::vector<int> ids;
  } cases[] = {{CushionScrollView::GetDatas(profile), TableCatItem::instance()->GetItemIds_Prop()},
               {StickerScrollView::GetDatas(profile), TableCatItem::instance()->GetItemIds_Sticker()}};
  for (const auto& c : cases) {
    // Adding 3 before dividing rounds up: 15 ids give 18 / 4 = 4 pages, and 16 ids still give 4.
    ASSERT_EQ(c.pages->size(), (c.ids.size() + 3) / 4);
    std::vector<int> all;
    for (size_t i = 0; i < c.pages->size(); ++i) {
      auto* page = dynamic_cast<DecoPageData*>((*c.pages)[i].get());
      ASSERT_NE(page, nullptr);
      // The index counts ids, not pages, so the third page starts at 8.
      EXPECT_EQ(page->dataID, static_cast<int>(4 * i));
      EXPECT_EQ(page->profile.get(), profile);
      all.insert(all.end(), page->itemIds.begin(), page->itemIds.end());
    }
    // Joined in page order, the pages must repeat the table's list exactly, so a lost, doubled or
    // misplaced id fails even when the page count is right.
    EXPECT_EQ(all, c.ids);
  }
  // A short last page hides its spare cells.
  DecoScrollViewItem* row = Row(CushionScrollView::kRowTemplate);
  ASSERT_NE(row, nullptr);
  // This is the shape of the last page of a 15-id list: three full pages end before index 12, and
  // three ids leave the fourth cell without one.
  row->SetData(std::make_shared<DecoPageData>(12, profile, std::vector<int>{38, 39, 40}));
  std::vector<bool> shown;
  for (const auto& cell : row->subItems) shown.push_back(cell->gameObject()->activeSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
}

TEST_F(DecoListTest, CushionCellsShowNotOwnedOwnedAndWornAndFollowTheEditor) {
  UserStorage::userData.itemIds = {26};
  // The worn cushion is set before SetData, so the cells already find it when they are first
  // filled.
  profile->curCushionID = 26;
  DecoScrollViewItem* row = Row(CushionScrollView::kRowTemplate);
  row->SetData(std::make_shared<DecoPageData>(0, profile, std::vector<int>{26, 27}));
  auto* worn = static_cast<CushionScrollViewSubItem*>(row->subItems[0].get());
  auto* other = static_cast<CushionScrollViewSubItem*>(row->subItems[1].get());
  EXPECT_TRUE(worn->stateEquip->activeSelf());
  // A cushion's sprite name holds its id padded to three digits, so 26 becomes 026.
  EXPECT_EQ(worn->imgEquip->spriteName(), "box_026_base");
  EXPECT_TRUE(other->stateNoHas->activeSelf());
  EXPECT_EQ(other->imgNoHas->spriteName(), "box_027_base");
  UserStorage::AddItem(27);  // bought: owned
  EXPECT_TRUE(other->stateHas->activeSelf());
  // The field changes first and the event follows, because the cells look at the editor again when
  // they hear it. One event has to move both cells: 26 falls back to owned and 27 becomes worn.
  profile->curCushionID = 27;
  Korvi::EventBus::Dispatch(GameEventType::OnSetCushion);
  EXPECT_TRUE(worn->stateHas->activeSelf());
  EXPECT_TRUE(other->stateEquip->activeSelf());
  other->OnClick_Select();
  EXPECT_EQ(events.back(), (std::pair{GameEventType::OnClick_Cushion, 27}));
}

TEST_F(DecoListTest, StickerCellsShowWornForAttachedOnesAndDetachByTheirKind) {
  UserStorage::userData.itemIds = {41, 10};
  DecoScrollViewItem* row = Row(StickerScrollView::kRowTemplate);
  // This list mixes two kinds: 10 is a face item, while 41 and 42 are stickers. All three use the
  // same cell class.
  row->SetData(std::make_shared<DecoPageData>(0, profile, std::vector<int>{41, 10, 42}));
  auto* sticker = static_cast<StickerScrollViewSubItem*>(row->subItems[0].get());
  auto* item = static_cast<StickerScrollViewSubItem*>(row->subItems[1].get());
  auto* unowned = static_cast<StickerScrollViewSubItem*>(row->subItems[2].get());
  EXPECT_TRUE(sticker->stateHas->activeSelf());
  EXPECT_EQ(sticker->imgHas->spriteName(), "Sticker_001");
  EXPECT_TRUE(unowned->stateNoHas->activeSelf());
  // Attached: the editor announces it, the cells redraw as worn.
  profile->curStickers.Set(41, nullptr);
  // Null objects are enough here, since being worn depends on the id being present and not on what
  // is stored under it.
  profile->curItems.Set(10, nullptr);
  Korvi::EventBus::Dispatch(GameEventType::OnAttachStickerOnProfile);
  EXPECT_TRUE(sticker->stateEquip->activeSelf());
  EXPECT_TRUE(item->stateEquip->activeSelf());
  struct Case {
    StickerScrollViewSubItem* cell;
    GameEventType select, detach;
  } cases[] = {{sticker, GameEventType::OnClick_Sticker, GameEventType::OnTouch_DeleteSticker},
               {item, GameEventType::OnClick_Item, GameEventType::OnTouch_DeleteItem}};
  for (const auto& c : cases) {
    // Emptied for each cell, so the exact comparison below covers just its two calls, in their
    // order.
    events.clear();
    c.cell->OnClick_Select();
    c.cell->OnClick_Detach();
    EXPECT_EQ(events, (std::vector<std::pair<GameEventType, int>>{{c.select, c.cell->id}, {c.detach, c.cell->id}}));
  }
  UserStorage::AddItem(42);
  EXPECT_TRUE(unowned->stateHas->activeSelf());
}

TEST_F(DecoListTest, TheBuyButtonShowsThePriceAndWhetherTheCoinsReach) {
  DecoScrollViewItem* row = Row(CushionScrollView::kRowTemplate);
  auto* cell = static_cast<CushionScrollViewSubItem*>(row->subItems[0].get());
  ItemBuyButton* buy = cell->btnBuy.get();
  ASSERT_NE(buy, nullptr);
  const int price = TableCatItem::instance()->GetObtainValue(27);
  // With a price of 500 the cases are 499, 500 and 1500 coins: having exactly the price is enough
  // to buy.
  struct Case {
    int coins;
    bool on;
  } cases[] = {{price - 1, false}, {price, true}, {price + 1000, true}};
  for (const auto& c : cases) {
    // The coins are set before the button, which picks its on or off look when Set is called.
    GameData::instance().SetCoin(c.coins, true);
    buy->Set(27, true);
    EXPECT_EQ(buy->btnBuyOn->gameObject()->activeSelf(), c.on) << c.coins;
    EXPECT_EQ(buy->btnBuyOff->gameObject()->activeSelf(), !c.on) << c.coins;
  }
  EXPECT_EQ(buy->price, price);
  // The label is compared with a literal, so a changed price in the table stops the test here and
  // not at the text.
  ASSERT_EQ(price, 500);
  EXPECT_EQ(buy->lblPriceOn->text(), "500");
  EXPECT_EQ(buy->lblPriceOff->text(), buy->lblPriceOn->text());
  EXPECT_TRUE(buy->isCushion);

  // An item won by a condition is for sale too, at its obtain value.
  for (int item : {1, 2}) {
    // Makes sure the two ids really are won by a condition; otherwise the loop would only repeat
    // the coin case above.
    ASSERT_NE(TableCatItem::instance()->GetData(item).ObtainType, "Coin");
    const int value = TableCatItem::instance()->GetObtainValue(item);
    for (const auto& c : {Case{value - 1, false}, Case{value, true}}) {
      GameData::instance().SetCoin(c.coins, true);
      buy->Set(item, false);
      EXPECT_EQ(buy->price, value) << item;
      EXPECT_EQ(buy->lblPriceOn->text(), std::to_string(value)) << item;
      EXPECT_EQ(buy->btnBuyOn->gameObject()->activeSelf(), c.on) << item << " with " << c.coins;
      EXPECT_EQ(buy->btnBuyOff->gameObject()->activeSelf(), !c.on) << item << " with " << c.coins;
    }
  }
}

TEST_F(DecoListTest, TheTabBarPressesOneTabAndShowsItsContents) {
  auto* tabs = Child("Tabs", root)->AddComponent<TabView>();
  std::vector<GameObject*> contents;
  for (int i = 0; i < 2; ++i) {
    auto* tab = Child("Tab", tabs->gameObject())->AddComponent<TabBTN>();
    tab->info.tabButton = ui::Make::Button(tab, "Button", "Button_Grey", {100, 50}, {});
    tab->info.pressedTabObject = ui::Make::Child(tab, "Pressed");
    contents.push_back(ui::Make::Child(root, "Contents"));
    tab->info.contents.emplace_back(contents.back());
    // A tab's place in this list is the index that Click_Tab takes and onClickTab reports.
    tabs->tabBtns.emplace_back(tab);
  }
  std::vector<int> clicked;
  tabs->onClickTab = [&](int i) { clicked.push_back(i); };
  tabs->Init();
  for (const auto& tab : tabs->tabBtns) EXPECT_TRUE(tab->info.pressedTabObject->activeSelf());  // until a click
  tabs->Click_Tab(1);
  // The chosen tab swaps its button for the pressed look and shows its contents, while the other
  // tab gets its button back and hides its contents.
  EXPECT_TRUE(tabs->tabBtns[0]->info.tabButton->gameObject()->activeSelf());
  EXPECT_FALSE(contents[0]->activeSelf());
  EXPECT_FALSE(tabs->tabBtns[1]->info.tabButton->gameObject()->activeSelf());
  EXPECT_TRUE(contents[1]->activeSelf());
  tabs->Init();  // again: the button still clicks its tab once
  // Switched on by hand, so the click does not depend on the look that the second Init left.
  tabs->tabBtns[0]->info.tabButton->gameObject()->SetActive(true);
  ui::EventDelegate::Execute(tabs->tabBtns[0]->info.tabButton->onClick);
  // The 1 comes from the direct Click_Tab call and the 0 from the button. A handler added twice by
  // the two Init calls would give 1, 0, 0.
  EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
}

}  // namespace
