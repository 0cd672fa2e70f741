/*
 * Checks the popups through which a player gets items and travel levels, from the tap to the
 * coins, the storage and the popup that follows. ItemFlowTest signs a player in to a local backend
 * and lets real requests run over loopback, so a purchase can be compared on both sides: the coins
 * the client shows and those the server keeps. ItemPopupsTest covers the reward for a video, where
 * the outcome of the video is passed in directly. Requests need both engine frames and polling of
 * the HTTP client, so the flow tests wait with Pump instead of just stepping time.
 */
#include "game/screens/items/PanelItemGainCondition.h"
#include "game/screens/items/PanelItemPurchase.h"
#include "game/screens/items/PanelItemReward.h"
#include "game/screens/items/PanelItemRewardConfirm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "framework/core/EventBus.h"
#include "game/screens/lists/PanelLockLevelInfo.h"
#include "game/screens/progress/PanelLevelUnlockConfirm.h"
#include "online/records/GameServerRecords.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/Subscription.h"
#include "platform/net/HttpClient.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/Make.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/screens/shop/ShopTestSupport.h"
#include "tests/online/support/OnlineTestSupport.h"

namespace {

using Korvi::PopupType;
using Json = nlohmann::ordered_json;

// The lobby on the local backend, its answers applied to the game's own records.
class ItemFlowTest : public gametest::LobbyTest {
 public:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  // The order matters: the backend and the reachability override come before the lobby, the popups
  // need the lobby's root, and signing in comes last because it already sends a request. Items are
  // listened for after that, so the list starts with what the test itself causes.
  void SetUp() override {
    gametest::LobbyTest::SetUp();
    folder = online_test::FreshFolder("ItemFlowTest");
    // The records are a shared object that the game owns, so the pointer gets a deleter that does
    // nothing; the default one would delete them when the backend goes.
    std::shared_ptr<ServerRecords> records(&GameServerRecords::Shared(), [](ServerRecords*) {});
    backend = std::make_unique<online_test::LocalBackend>(folder, host, records);
    engine::net::Reachability::SetOverride(true);
    BuildLobby();
    LoadTables();
    engine::Transform* root = popups->block->transform()->parent();
    Register(PopupType::vask_Error, PanelError::Create(root));
    Register(PopupType::vask_ShopCoin, PanelShopCoin::Create(root));
    Register(PopupType::vask_NeedMoney, PanelNeedMoney::Create(root));
    Register(PopupType::itemPurchase, PanelItemPurchase::Create(root));
    Register(PopupType::itemGainCondition, PanelItemGainCondition::Create(root));
    Register(PopupType::itemRewardConfirm, PanelItemRewardConfirm::Create(root));
    Register(PopupType::itemReward, PanelItemReward::Create(root));
    Register(PopupType::lockLevelInfo, PanelLockLevelInfo::Create(root));
    bool done = false;
    GameService::GetToken(
        host->playerId, "Mia", "", [&](const std::string&) { done = true; }, [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    subscriptions.push_back(Korvi::EventBus::Subscribe<Korvi::GameEventType>(&items, &AddedItems::On));
  }
  // The handler points into this fixture, so it is taken off the bus before the fixture dies. The
  // backend is destroyed before the folder it was given is removed.
  void TearDown() override {
    Korvi::EventBus::Unsubscribe<Korvi::GameEventType>(&items, &AddedItems::On);
    backend.reset();
    engine::net::Reachability::SetOverride(std::nullopt);
    std::filesystem::remove_all(folder);
    gametest::LobbyTest::TearDown();
  }
  // The lobby is already built when popups are added here, so Init and the hidden starting state
  // are done by hand instead of by the lobby's start-up.
  void Register(PopupType type, PopupBase* popup) {
    popups->Register(type, popup);
    popup->Init(type);
    popup->gameObject()->SetActive(false);
  }
  // Gives the engine a frame, lets the HTTP client deliver its answers and sleeps for 1 ms so the
  // server gets real time to work. It gives up silently after the given number of frames, so
  // callers check the result themselves.
  void Pump(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) {
      StepFrames(1);
      engine::net::HttpClient::Main().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  /// Sets the backend's balance and brings it to the client with a status call.
  void Balance(int coins) {
    // The server's balance changes first, and the client learns of it from the status answer. A
    // failed call ends the wait too, so returning does not prove that the client has the new
    // amount.
    backend->server->SetBalances(host->playerId, {{"coin", coins}});
    bool done = false;
    GameService::GetStatus(
        "Mia", [&](const Json&) { done = true; }, [&](ResponseState) { done = true; });
    Pump([&] { return done; });
  }
  // Reads the server's own state, past anything the client holds; value() throws if the server
  // does not know the player.
  int ServerCoins() { return backend->server->PlayerState(host->playerId).value()["coin"].get<int>(); }
  bool Open(PopupType type) { return popups->GetOpeningPopup(type) != nullptr; }
  /// A finger down and up on the centre of `widget`, through the UI camera.
  void Tap(const engine::Component* widget) {
    engine::Transform* root = popups->block->transform()->parent();
    const engine::Vector3 at = root->InverseTransformPoint(widget->transform()->position());
    // The root's origin lies at the centre of the screen, so half the design size moves the
    // widget's local position to screen coordinates. A widget at (0, 0) is touched at the exact
    // middle.
    const engine::Vector2 screen{engine::kDesignWidth / 2.0f + at.x, engine::kDesignHeight / 2.0f + at.y};
    engine::Input::InjectPointerDown(screen);
    // Press and release fall in separate frames, so the input sees a finger held down before it is
    // lifted.
    StepFrames(1);
    engine::Input::InjectPointerUp(screen);
    StepFrames(1);
  }

  std::shared_ptr<online_test::FakeHost> host = std::make_shared<online_test::FakeHost>();
  std::filesystem::path folder;
  std::unique_ptr<online_test::LocalBackend> backend;
  struct AddedItems {
    std::vector<int> ids;
    void On(Korvi::GameEventType type, const Korvi::Value& param) {
      if (type == Korvi::GameEventType::OnAddItem) ids.push_back(param.Get<int>());
    }
  } items;
  // A shorter name for items.ids. It is bound when the fixture is constructed, so it has to stay
  // declared after items.
  std::vector<int>& added = items.ids;
};

TEST_F(ItemFlowTest, AnItemBoughtForCoinsIsOwnedOnceTheBackendAnswersAndShownAfter) {
  Balance(1000);
  ASSERT_EQ(GameData::instance().GetCoin(), 1000);
  auto* sell = manager->Open<PanelItemPurchase>(PopupType::itemPurchase);
  ASSERT_NE(sell, nullptr);
  sell->Set(3, 350);
  StepSeconds(0.5);
  sell->btnPurchase->Click();
  // The second click comes while the first purchase is waiting for its answer and must not buy
  // again: 1000 - 350 leaves 650, where two purchases would have asked for 700.
  sell->btnPurchase->Click();
  EXPECT_EQ(GameData::instance().GetCoin(), 1000) << "nothing moves before the answer";
  EXPECT_TRUE(added.empty());
  Pump([&] { return Open(PopupType::itemRewardConfirm); });
  EXPECT_TRUE(Open(PopupType::itemRewardConfirm));
  EXPECT_FALSE(Open(PopupType::itemPurchase));
  EXPECT_EQ(GameData::instance().GetCoin(), 650);
  EXPECT_EQ(ServerCoins(), 650) << "charged once, at the table's price";
  EXPECT_EQ(added, std::vector<int>{3});
  EXPECT_TRUE(UserStorage::HasItem(3));
}

TEST_F(ItemFlowTest, TooFewCoinsOpenTheCoinShopAndSendNoPurchase) {
  // One coin short of the price of 300, the closest balance that must still be refused.
  Balance(299);
  auto* sell = manager->Open<PanelItemGainCondition>(PopupType::itemGainCondition);
  ASSERT_NE(sell, nullptr);
  sell->Set(9, 300);
  StepSeconds(0.5);
  sell->btnPurchase->Click();
  // A condition that stays false runs the full 60 frames, long enough for a purchase request to
  // show up in the server's count if one had been sent.
  Pump([] { return false; }, 60);
  EXPECT_TRUE(Open(PopupType::vask_ShopCoin));
  EXPECT_EQ(backend->server->RequestCount("/api/shop/prod/buy"), 0);
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(ServerCoins(), 299);
}

TEST_F(ItemFlowTest, AFailedPurchaseLosesNothingAndTheButtonWorksAgain) {
  Balance(1000);
  auto* sell = manager->Open<PanelItemPurchase>(PopupType::itemPurchase);
  sell->Set(6, 500);
  StepSeconds(0.5);
  // Set after Balance has finished its own status call, so the purchase is the request that loses
  // its connection.
  backend->server->InjectFault(backend::Fault::DropConnection, 1);
  sell->btnPurchase->Click();
  Pump([&] { return Open(PopupType::vask_Error); });
  ASSERT_TRUE(Open(PopupType::vask_Error));
  static_cast<PanelError*>(popups->GetOpeningPopup(PopupType::vask_Error))->OnClick_Close();
  Pump([] { return false; }, 60);
  EXPECT_TRUE(added.empty());
  // The waiting flag blocks further clicks, so it has to be cleared after a failure. The second
  // click then goes through and takes 500 of the 1000 coins.
  EXPECT_FALSE(sell->btnPurchase->isWaitingBuy);
  EXPECT_EQ(ServerCoins(), 1000);
  sell->btnPurchase->Click();
  Pump([&] { return !added.empty(); });
  EXPECT_EQ(added, std::vector<int>{6});
  EXPECT_EQ(ServerCoins(), 500);
}

// The notice after the purchase is answered by a touch on either button or
// by the back key; the level is open in every case and only yes moves on.
TEST_F(ItemFlowTest, ATravelLevelBoughtForCoinsUnlocksAndTheNoticeDecidesWhetherToMoveOn) {
  Register(PopupType::levelUnlockConfirm, PanelLevelUnlockConfirm::Create(popups->block->transform()->parent()));
  struct Case {
    const char* answer;
    int level, price;
    bool moves;
  } const cases[] = {{"yes", 101, 3000, true}, {"back key", 102, 5000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // The balance is exactly the price, so a purchase made once at the right price leaves 0 on the
    // server and on the client.
    Balance(c.price);
    auto* lock = manager->Open<PanelLockLevelInfo>(PopupType::lockLevelInfo);
    ASSERT_NE(lock, nullptr);
    lock->Set(c.level);
    StepSeconds(0.5);
    // Makes sure the level starts out locked; otherwise the unlock check further down would prove
    // nothing.
    ASSERT_TRUE(GameManager::IsLevelLocked(c.level));
    Tap(lock->btnPurchase->btnBuy.get());
    Pump([&] { return Open(PopupType::levelUnlockConfirm); });
    ASSERT_TRUE(Open(PopupType::levelUnlockConfirm));
    StepSeconds(0.5);
    EXPECT_FALSE(GameManager::IsLevelLocked(c.level)) << "the notice unlocks the level";
    EXPECT_EQ(ServerCoins(), 0);
    EXPECT_EQ(GameData::instance().GetCoin(), 0);
    auto* notice = dynamic_cast<PanelLevelUnlockConfirm*>(popups->GetOpeningPopup(PopupType::levelUnlockConfirm));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->levelID, c.level);
    GameData::instance().ToggleNoAds(true);  // the interstitial after yes answers at once
    if (c.moves)
      Tap(notice->btnYes.get());
    else
      PressBack();
    // Waits for both popups, since the locked-level popup underneath has to go along with the
    // notice, whichever way it was answered.
    Pump([&] { return !Open(PopupType::levelUnlockConfirm) && !Open(PopupType::lockLevelInfo); }, 120);
    EXPECT_FALSE(Open(PopupType::lockLevelInfo)) << "the locked-level popup closes with the notice";
    StepSeconds(1);
    EXPECT_EQ(Shown(stage), c.moves);
    EXPECT_EQ(Shown(title), !c.moves);
    if (c.moves) {
      EXPECT_EQ(UserStorage::CurLevelID(), c.level);
      // Goes back to the title so the next case opens its popup from the same view.
      manager->ChangeTo(Korvi::SceneType::title);
      StepSeconds(1);
    }
  }
}

class ItemPopupsTest : public shoptest::ShopTest {};

// Closing, a watched video and an unwatched one must each call the continuation exactly once, so
// that whatever waits behind the popup is not stuck. The item itself depends on the video having
// been watched.
TEST_F(ItemPopupsTest, TheItemRewardGivesTheItemOnlyForAWatchedVideoAndAlwaysContinues) {
  LoadTables();
  engine::Transform* root = popups->block->transform()->parent();
  auto* reward = PanelItemReward::Create(root);
  Register(PopupType::itemReward, reward);
  Register(PopupType::itemRewardConfirm, PanelItemRewardConfirm::Create(root));
  struct Case {
    const char* name;
    int how;  // 0 close button, 1 video watched, 2 video not watched
    bool owned;
  } const cases[] = {{"closed", 0, false}, {"watched", 1, true}, {"not watched", 2, false}};
  int item = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A different item in each case, 2, 3 and 4, so an item owned from an earlier case cannot
    // decide a later check.
    ++item;
    int ends = 0;
    ASSERT_EQ(manager->OpenPopup(PopupType::itemReward), reward);
    reward->Set(item, [&] { ++ends; });
    StepSeconds(0.5);
    PressBack();
    EXPECT_TRUE(Open(PopupType::itemReward)) << "the back key does nothing";
    if (c.how == 0)
      reward->OnClick_Close();
    else
      reward->OnCompleteAD(c.how == 1);
    StepSeconds(0.5);
    EXPECT_EQ(UserStorage::HasItem(item), c.owned);
    EXPECT_EQ(Open(PopupType::itemRewardConfirm), c.owned);
    // With an item won, the continuation is held back until the confirmation is closed; in the
    // other cases it has already run by now.
    if (c.owned) {
      EXPECT_EQ(ends, 0) << "the chain waits for the confirmation";
      Close(PopupType::itemRewardConfirm);
    }
    EXPECT_EQ(ends, 1);
  }
  // Set also accepts no continuation; this call is here for the condition text of item 2.
  reward->Set(2, nullptr);
  EXPECT_EQ(reward->lblCondition->text(), engine::ui::Localization::Get("@getitem.condition.clearcount"));
}

}  // namespace
