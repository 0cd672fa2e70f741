// Buying as a player does, on the local backend: a cat item for coins from
// the cat collection, a hint from the hint shop spent in a stage, and the
// rewarded video of the stage-clear popup. Balances move only when the
// backend has answered, and a reward is paid once.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/text/CompositeFormat.h"
#include "game/ads/RewardAdButton.h"
#include "game/play/GameControllerBase.h"
#include "game/play/HintButton.h"
#include "game/play/PanelHint.h"
#include "game/play/TutorialBase.h"
#include "game/screens/cats/CatProfileButton.h"
#include "game/screens/cats/ItemBuyButton.h"
#include "game/screens/common/CurCoinView.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/TabView.h"
#include "game/screens/items/PanelItemPurchase.h"
#include "game/screens/items/PanelItemRewardConfirm.h"
#include "game/screens/items/VPanelItemSell.h"
#include "game/screens/lists/LevelScrollView.h"
#include "game/screens/lists/PanelLockLevelInfo.h"
#include "game/screens/shop/VPanelCompleteBuy.h"
#include "game/screens/shop/VPanelShop.h"
#include "game/screens/stage/PanelClear.h"
#include "game/screens/stage/PanelHintStageReward.h"
#include "game/screens/stage/VPanelStageReady.h"
#include "puzzle/tables/TableCatItem.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/game/play/PlayFixture.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

class PurchaseFlowTest : public flowtest::FlowTest {
 public:
  /// A returning player past the first stage, with `balances` on the backend.
  void StartAtTheTitleWith(const nlohmann::json& balances) {
    SignedInBefore();
    Boot();
    ASSERT_TRUE(Pump(&InLobby));
    StepSeconds(1);
    TableStage::instance()->SetStageClear(1, 1, 3, 10, Korvi::GameClearResult::perfect);
    UserStorage::AddMyCat(1);  // the first cat, as the first clear's chain gives it
    SetBackendBalances(balances);
    ASSERT_TRUE(EnterTitleAgain());
  }
  /// The first live `T` for which `pick` names a shown widget to touch, and that widget.
  template <class T, class Pick>
  static std::pair<T*, engine::Component*> FirstShown(Pick pick) {
    for (T* candidate : engine::Object::FindObjectsOfType<T>())
      if (engine::Component* widget = pick(candidate); widget && widget->gameObject()->activeInHierarchy())
        return {candidate, widget};
    return {nullptr, nullptr};
  }
  /// The title's cat button, then an owned cat of the collection: its profile editor.
  void OpenTheProfileEditor() {
    Tap(Title()->btnPlayerSelect.get());
    ASSERT_TRUE(Pump([] { return IsOpen(PopupType::inventory); }, 120));
    StepSeconds(1);
    const auto [owned, cat] = FirstShown<CatProfileButton>([](CatProfileButton* b) -> engine::Component* {
      return b->stateHas && b->stateHas->activeInHierarchy() && !b->btnProfileOpen.empty() ? b->btnProfileOpen[0].get()
                                                                                           : nullptr;
    });
    ASSERT_NE(cat, nullptr) << "an owned cat in the collection";
    Tap(cat);
    ASSERT_TRUE(Pump([] { return IsOpen(PopupType::profile); }, 120));
    StepSeconds(1);
  }
  /// The coin counter on screen, as the player reads it.
  static std::string HudCoins() {
    auto* view = engine::Object::FindObjectOfType<CurCoinView>();
    return view && view->lblCoin ? view->lblCoin->text() : "(no coin counter)";
  }
  static std::string Grouped(int amount) { return Korvi::Format("{0:N0}", amount); }
  static GameControllerBase* Game() { return Manager()->gameController.get(); }

  /// From the lobby through the collection and a cat's profile to the selling
  /// popup of the first item on sale; its id and price.
  VPanelItemSell* OpenAnItemOnSale(int& item, int& cost) {
    OpenTheProfileEditor();
    if (HasFatalFailure()) return nullptr;
    const auto [offer, price] =
        FirstShown<ItemBuyButton>([](ItemBuyButton* b) -> engine::Component* { return b->btnBuyOn.get(); });
    if (!price) return nullptr;
    item = offer->id, cost = offer->price;
    Tap(price);
    StepSeconds(1);
    return dynamic_cast<VPanelItemSell*>(Manager()->GetOpeningPopup(Top()));
  }

  /// The title's play button and the stage-ready popup's start, into the game view.
  void PlayTheNextStage() {
    Tap(Title()->btnStartPlay.get());
    StepSeconds(1);
    auto* ready = dynamic_cast<VPanelStageReady*>(Manager()->GetOpeningPopup(PopupType::vask_StageReadyNormal));
    ASSERT_NE(ready, nullptr);
    Tap(ready->btnStart.get());
    ASSERT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::Game; }));
    StepSeconds(1);
    ASSERT_EQ(Top(), PopupType::none) << "the stage waits for the player";
    // A stage's first-time guide is read and closed by its button.
    for (TutorialBase* guide : engine::Object::FindObjectsOfType<TutorialBase>())
      if (guide->btnClose && guide->btnClose->gameObject()->activeInHierarchy()) {
        SaveFrame("stage-guide");
        Tap(guide->btnClose.get());
        StepSeconds(1);
      }
    SaveFrame("stage");
    // The board is drawn under the game view's widgets: every block shows on its cell.
    const engine::Color32 paper = engine::Display::frame().GetPixel32(4, 4);
    for (const Block& block : GameControllerBase::GameBoard()->Blocks()) {
      const engine::Vector2 at = playtest::PlayTest::CellCentre(block);
      EXPECT_NE(engine::Display::frame().GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y)), paper)
          << "a block at " << at.x << "," << at.y;
    }
  }
  /// Taps the block the hint marks, step by step, until the stage is cleared.
  void FollowTheGhosts() {
    const std::vector<Board> boards = GameControllerBase::sln()->ToArray();
    for (size_t k = 1; k < boards.size(); ++k) {
      const Block& marked = GameControllerBase::GameBoard()->Blocks()[boards[k].HighlightIndex()];
      TapAt(playtest::PlayTest::CellCentre(marked));
      StepSeconds(0.3);
      ASSERT_TRUE(GameControllerBase::GameBoard()->Equals(boards[k])) << "step " << k << " lands on its ghost";
    }
  }
};

TEST_F(PurchaseFlowTest, ACatItemBoughtForCoinsFromTheCollectionIsPaidWhenTheBackendAnswers) {
  StartAtTheTitleWith({{"coin", 1000}});
  ASSERT_EQ(GameData::instance().GetCoin(), 1000);

  ASSERT_NO_FATAL_FAILURE(OpenTheProfileEditor());
  const auto [offer, price] =
      FirstShown<ItemBuyButton>([](ItemBuyButton* b) -> engine::Component* { return b->btnBuyOn.get(); });
  ASSERT_NE(price, nullptr) << "an item on sale that the player can pay";
  const int item = offer->id, cost = offer->price;
  ASSERT_GT(cost, 0);
  ASSERT_FALSE(UserStorage::HasItem(item));
  Tap(price);
  StepSeconds(1);
  auto* sell = dynamic_cast<VPanelItemSell*>(Manager()->GetOpeningPopup(Top()));
  ASSERT_NE(sell, nullptr) << "the item's selling popup";
  SaveFrame("item-purchase");
  if (auto* purchase = dynamic_cast<PanelItemPurchase*>(sell)) {
    // The cat wearing the item is drawn over the popup's paper, around the frame's middle.
    const engine::Vector2 middle = ScreenOf(purchase->catProfilePivot->parent());
    int drawn = 0;
    for (int dy = -60; dy <= 60; dy += 4)
      for (int dx = -120; dx <= 120; dx += 4) {
        const engine::Color32 c =
            engine::Display::frame().GetPixel32(static_cast<int>(middle.x) + dx, static_cast<int>(middle.y) + dy);
        drawn += std::abs(c.r - 255) + std::abs(c.g - 248) + std::abs(c.b - 235) > 60;
      }
    EXPECT_GT(drawn, 200) << "the dressed cat shows in the purchase popup";
  }

  server->InjectFault(backend::Fault::Slow, 1, std::chrono::milliseconds(1500));
  Tap(sell->btnPurchase->btnBuy.get());
  ASSERT_TRUE(GameService::isBusy());
  Tap(sell->btnPurchase->btnBuy.get());  // a second touch while waiting buys nothing more
  // Until the backend has answered, nothing is paid and nothing is owned.
  int framesWaiting = 0;
  bool paidEarly = false;
  ASSERT_TRUE(Pump([&] {
    if (engine::net::HttpClient::Main().InFlight() == 0) return true;
    ++framesWaiting;
    paidEarly |= GameData::instance().GetCoin() != 1000 || HudCoins() != Grouped(1000) || UserStorage::HasItem(item);
    return false;
  }));
  EXPECT_GT(framesWaiting, 0);
  EXPECT_FALSE(paidEarly) << "nothing is paid before the answer";

  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::itemRewardConfirm); }, 6000));
  StepFrames(2);
  EXPECT_FALSE(IsOpen(PopupType::itemPurchase));
  EXPECT_FALSE(IsOpen(PopupType::itemGainCondition));
  EXPECT_EQ(BackendBalance("coin"), 1000 - cost) << "charged once, at the table's price";
  EXPECT_EQ(GameData::instance().GetCoin(), 1000 - cost);
  EXPECT_EQ(HudCoins(), Grouped(1000 - cost));
  EXPECT_TRUE(UserStorage::HasItem(item));
  SaveFrame("item-bought");
}

// The backend takes the coins and stores the product, then the answer is lost
// and the program ends: at the next start the device owns what was paid for,
// and its coins are the backend's.
TEST_F(PurchaseFlowTest, ACatItemAndALevelWhoseAnswersWereLostAreGivenAtTheNextStart) {
  StartAtTheTitleWith({{"coin", 9000}});
  int item = 0, itemCost = 0;
  VPanelItemSell* sell = OpenAnItemOnSale(item, itemCost);
  ASSERT_NE(sell, nullptr) << "an item on sale";
  server->InjectFaultAt(GameService::API_EP_BUY_PROD, backend::Fault::AnswerLost);
  Tap(sell->btnPurchase->btnBuy.get());
  ASSERT_TRUE(Pump([] { return !GameService::isBusy(); }, 6000));
  StepSeconds(1);
  ASSERT_EQ(BackendBalance("coin"), 9000 - itemCost) << "the backend took the coins";
  EXPECT_FALSE(UserStorage::HasItem(item)) << "the answer never came";
  SaveFrame("item-answer-lost");
  // The error is closed by its button, the popups under it by the back key.
  auto* error = dynamic_cast<PanelError*>(Manager()->GetOpeningPopup(PopupType::vask_Error));
  ASSERT_NE(error, nullptr) << "the lost answer is reported";
  Tap(error->btnClose.get());
  StepSeconds(0.5);
  for (int presses = 0; presses < 8 && Top() != PopupType::none; ++presses) {
    PressBack();
    StepSeconds(0.5);
  }
  ASSERT_EQ(Top(), PopupType::none) << "on top: " << Korvi::ToString(Top());

  // A coin level from the level list's travel tab.
  Tap(Title()->btnLevelSelect.get());
  ASSERT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::SelectLevel; }, 300));
  StepSeconds(1);
  engine::GameObject* travelTab = engine::GameObject::Find("tabTravel");
  ASSERT_NE(travelTab, nullptr);
  auto* travelButton = travelTab->GetComponent<TabBTN>()->info.tabButton.get();
  ASSERT_NE(travelButton, nullptr);
  Tap(travelButton);
  StepSeconds(1);
  const auto [row, lockedRow] =
      FirstShown<TravelLevelScrollViewItem>([](TravelLevelScrollViewItem* r) -> engine::Component* {
        return r->realData && r->stateLock && r->stateLock->activeInHierarchy() ? r->btn.get() : nullptr;
      });
  ASSERT_NE(lockedRow, nullptr) << "a locked travel level on screen";
  const int level = row->realData->levelTableData.ID;
  Tap(lockedRow);
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::lockLevelInfo); }, 120));
  StepSeconds(1);
  auto* lockInfo = dynamic_cast<PanelLockLevelInfo*>(Manager()->GetOpeningPopup(PopupType::lockLevelInfo));
  ASSERT_NE(lockInfo, nullptr);
  const int levelCost = lockInfo->btnPurchase->productInfo.price.amount;
  server->InjectFaultAt(GameService::API_EP_BUY_PROD, backend::Fault::AnswerLost);
  Tap(lockInfo->btnPurchase->btnBuy.get());
  ASSERT_TRUE(Pump([] { return !GameService::isBusy(); }, 6000));
  StepSeconds(1);
  ASSERT_EQ(BackendBalance("coin"), 9000 - itemCost - levelCost);
  EXPECT_FALSE(GameManager::IsLevelUnlocked(level));
  const int buys = server->RequestCount(GameService::API_EP_BUY_PROD);

  Relaunch();
  EnterLobby();
  EXPECT_TRUE(UserStorage::HasItem(item)) << "the item paid for is given";
  EXPECT_TRUE(GameManager::IsLevelUnlocked(level)) << "the level paid for is open";
  EXPECT_EQ(BackendBalance("coin"), 9000 - itemCost - levelCost) << "nothing is paid twice";
  EXPECT_EQ(GameData::instance().GetCoin(), BackendBalance("coin"));
  EXPECT_EQ(server->RequestCount(GameService::API_EP_BUY_PROD), buys + 2) << "each purchase asked again once";
  EXPECT_TRUE(GameService::PendingPurchases().empty());

  // The start after that asks for nothing more.
  Relaunch();
  EnterLobby();
  EXPECT_EQ(server->RequestCount(GameService::API_EP_BUY_PROD), buys + 2);
  EXPECT_TRUE(UserStorage::HasItem(item));
}

TEST_F(PurchaseFlowTest, AnItemOfEveryObtainTypeIsSoldInTheProfileEditorForThePriceItShows) {
  StartAtTheTitleWith({{"coin", 5000}});
  ASSERT_NO_FATAL_FAILURE(OpenTheProfileEditor());
  SaveFrame("profile-items-for-sale");
  for (const char* type : {"CatCount", "ClearCount", "Coin"}) {
    SCOPED_TRACE(type);
    const auto [offer, button] = FirstShown<ItemBuyButton>([type](ItemBuyButton* b) -> engine::Component* {
      return TableCatItem::instance()->GetData(b->id).ObtainType == type ? b->btnBuyOn.get() : nullptr;
    });
    ASSERT_NE(button, nullptr) << "an item won by this condition is on sale too";
    const int item = offer->id, balance = BackendBalance("coin");
    const std::string shown = offer->lblPriceOn->text();
    EXPECT_EQ(shown, Grouped(TableCatItem::instance()->GetObtainValue(item)));
    Tap(button);
    StepSeconds(1);
    auto* sell = dynamic_cast<VPanelItemSell*>(Manager()->GetOpeningPopup(Top()));
    ASSERT_NE(sell, nullptr) << "the item's selling popup";
    auto* buy = dynamic_cast<WidgetServerProductBuyMoney*>(sell->btnPurchase.get());
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->lblPrice->text(), shown) << "the popup asks the price the cell showed";
    Tap(sell->btnPurchase->btnBuy.get());
    ASSERT_TRUE(Pump([] { return IsOpen(PopupType::itemRewardConfirm); }, 6000));
    StepFrames(2);
    EXPECT_EQ(Grouped(balance - BackendBalance("coin")), shown) << "charged the price shown";
    EXPECT_EQ(GameData::instance().GetCoin(), BackendBalance("coin"));
    EXPECT_TRUE(UserStorage::HasItem(item));
    auto* confirm = dynamic_cast<PanelItemRewardConfirm*>(Manager()->GetOpeningPopup(PopupType::itemRewardConfirm));
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(Pump([] { return !Manager()->IsBlocked(); }, 300));
    Tap(confirm->btnClose.get());
    ASSERT_TRUE(Pump([] { return Top() == PopupType::profile; }, 300)) << "on top: " << Korvi::ToString(Top());
    StepSeconds(0.5);
  }
}

TEST_F(PurchaseFlowTest, AHintFromTheShopIsSpentInTheStageAndTheClearsVideoPaysItsRewardOnce) {
  StartAtTheTitleWith({{"hint", 0}, {"coin", 500}});
  ASSERT_EQ(GameData::instance().GetHint(), 0);
  PlayTheNextStage();

  // Without hints the hint button's popup sends the player to the hint shop at once.
  HintButton* hintButton = Game()->btnHint.get();
  ASSERT_NE(hintButton, nullptr);
  Tap(hintButton->states[static_cast<int>(HintButton::State::Normal)].get());
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::vask_ShopHint) && !GameService::isBusy(); }, 300));
  StepSeconds(1);
  auto* shop = dynamic_cast<VPanelShop*>(Manager()->GetOpeningPopup(PopupType::vask_ShopHint));
  ASSERT_NE(shop, nullptr);
  ASSERT_FALSE(shop->btnPurchase.empty());
  WidgetServerProductBuy* buy = shop->btnPurchase[0].get();
  ASSERT_TRUE(buy->gameObject()->activeInHierarchy()) << "the shop's product is bound";
  const bool video = buy->productInfo.price.type == MoneyType::ad;
  SaveFrame("hint-shop");

  // Every call of the purchase answers late, so the balances can be read before the answer.
  server->InjectFault(backend::Fault::Slow, 3, std::chrono::milliseconds(2500));
  Tap(buy->btnBuy.get());
  if (video) ASSERT_TRUE(WatchVideo()) << "the shop's hint is paid by a rewarded video";
  // The client never holds or shows a hint that the backend has not granted.
  bool earlyHint = false;
  ASSERT_TRUE(Pump(
      [&] {
        const bool shown = GameData::instance().GetHint() != 0 || hintButton->lblHintNum->text() != "0";
        earlyHint |= shown && BackendBalance("hint") == 0;
        return GameData::instance().GetHint() == 1;
      },
      8000));
  EXPECT_FALSE(earlyHint) << "no hint before the backend's answer";
  EXPECT_EQ(BackendBalance("hint"), 1);
  StepFrames(2);
  EXPECT_EQ(hintButton->lblHintNum->text(), "1");
  auto* hintPopup = dynamic_cast<PanelHint*>(Manager()->GetOpeningPopup(PopupType::hint));
  ASSERT_NE(hintPopup, nullptr) << "the hint popup waits under the shop";
  EXPECT_TRUE(hintPopup->modeNormal->activeSelf()) << "and offers the bought hint";

  // The purchase's thanks and the shop are closed by their buttons, back to the hint popup.
  ASSERT_TRUE(Pump([] { return !Manager()->IsBlocked(); }, 300));
  SaveFrame("hint-bought");
  if (auto* thanks = dynamic_cast<VPanelCompleteBuy*>(Manager()->GetOpeningPopup(Top()))) {
    ASSERT_NE(thanks->btnClose, nullptr);
    Tap(thanks->btnClose.get());
    StepSeconds(1);
  }
  if (IsOpen(PopupType::vask_ShopHint)) {
    Tap(shop->btnClose.get());
    StepSeconds(1);
  }
  ASSERT_EQ(Top(), PopupType::hint);
  SaveFrame("hint-popup");
  Tap(hintPopup->btnUse.get());
  ASSERT_TRUE(Pump([] { return GameControllerBase::HintMode(); }, 300)) << "on top: " << Korvi::ToString(Top());
  StepSeconds(0.5);
  EXPECT_EQ(BackendBalance("hint"), 0) << "the hint is spent at the backend";
  EXPECT_EQ(GameData::instance().GetHint(), 0);
  const auto& ghosts = *GameControllerBase::hintBlock();
  EXPECT_TRUE(ghosts.hintObj_2->activeInHierarchy() || ghosts.hintObj_3->activeInHierarchy()) << "a ghost shows";
  SaveFrame("hint-ghost");

  FollowTheGhosts();
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::clear); }));
  auto* clear = dynamic_cast<PanelClear*>(Manager()->GetOpeningPopup(PopupType::clear));
  ASSERT_NE(clear, nullptr);
  // The popups that the clear's chain opens over it are put away by the back key.
  ASSERT_TRUE(Pump(
      [&] {
        if (!clear->btnNext->gameObject()->activeInHierarchy() || Manager()->IsBlocked()) return false;
        if (Top() == PopupType::clear) return true;
        SaveFrame("clear-chain-" + std::string(Korvi::ToString(Top())));
        PressBack();
        StepSeconds(0.5);
        return false;
      },
      1500))
      << "on top: " << Korvi::ToString(Top());
  RewardAdButton* reward = clear->btnReward.get();
  ASSERT_NE(reward, nullptr);
  engine::ui::UIButton* offer = nullptr;
  ASSERT_TRUE(Pump(
      [&] {
        for (engine::ui::UIButton* b : {reward->onButtonHint.get(), reward->onButtonCoin.get()})
          if (b && b->gameObject()->activeInHierarchy() && clear->btnNext->gameObject()->activeInHierarchy()) offer = b;
        return offer != nullptr;
      },
      1200))
      << "the video's offer and the buttons after the opening act";
  SaveFrame("clear-offer");
  const bool hint = offer == reward->onButtonHint.get();
  const char* field = hint ? "hint" : "coin";
  const int before = BackendBalance(field);

  Tap(offer);
  ASSERT_TRUE(WatchVideo());
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::hintStageReward); }, 6000));
  auto* rewardPopup = dynamic_cast<PanelHintStageReward*>(Manager()->GetOpeningPopup(PopupType::hintStageReward));
  ASSERT_NE(rewardPopup, nullptr);
  StepFrames(20);
  SaveFrame("clear-reward");
  const int granted = BackendBalance(field) - before;
  EXPECT_EQ(granted, hint ? 1 : 20);
  EXPECT_EQ(hint ? GameData::instance().GetHint() : GameData::instance().GetCoin(), before + granted);
  EXPECT_EQ(rewardPopup->lblRewardCount->text(), Korvi::Format("+{0}", granted)) << "the popup shows the amount";

  Tap(offer);  // the spent offer takes no second touch
  StepSeconds(6);
  EXPECT_EQ(engine::AdNetwork::Instance().showing(), nullptr);
  EXPECT_EQ(BackendBalance(field), before + granted) << "the reward is paid once";
}

}  // namespace
