#include "shell/data/GameData.h"

#include <gtest/gtest.h>

#include <climits>

#include "framework/core/EventBus.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/engine/Subscription.h"
#include "shell/core/GameEventType.h"
#include "shell/storage/StorageKeys.h"
#include "tests/support/EngineFixture.h"

using Korvi::Value;

namespace {

// GameData is one instance for the whole run; each test starts it from zero.
class GameDataTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    data().SetCoin(0, true);
    data().SetRuby(0, true);
    data().SetHint(0, true);
    data().SetItemTket(0, true);
    data().SetLife(0, 0);
    data().ApplyRewardQueue();
  }
  static GameData& data() { return GameData::instance(); }
  static Value Published(const char* key) { return data().GetData(key)->GetValue(); }
};

TEST_F(GameDataTest, DecrementBeyondTheBalanceIsRefusedEvenForTheQueue) {
  data().SetCoin(3, true);
  EXPECT_FALSE(data().IncrCoin(-5, false));
  EXPECT_EQ(data().GetCoin(), 3);
  EXPECT_TRUE(data().IncrCoin(-3, false));
  EXPECT_EQ(data().GetCoin(), 0);
  EXPECT_FALSE(data().IncrCoin(-1, true));
  EXPECT_FALSE(data().IncrCoin(INT_MIN, false));
}

TEST_F(GameDataTest, QueuesApplyOnlyPositiveAmountsAndPublishOnApply) {
  data().SetCoin(10, true);
  EXPECT_TRUE(data().IncrCoin(5, true));
  EXPECT_EQ(data().GetCoin(), 10);
  EXPECT_EQ(Published("COIN").Get<std::int32_t>(), 10);
  data().ApplyMoneyQueue();
  EXPECT_EQ(data().GetCoin(), 15);
  EXPECT_EQ(Published("COIN").Get<std::int32_t>(), 15);

  EXPECT_TRUE(data().IncrCoin(-4, true));  // a negative queue is kept, never applied
  data().ApplyMoneyQueue();
  EXPECT_EQ(data().GetCoin(), 15);
}

TEST_F(GameDataTest, CanBuyTable) {
  struct Case {
    int lives, coins;
    Money price;
    bool expected;
  };
  const Case cases[] = {
      {0, 0, Money::DEFAULT_PRICE_LIFE_1, false}, {1, 0, Money::DEFAULT_PRICE_LIFE_1, true},
      {0, 99, {MoneyType::coin, 100}, false},     {0, 100, {MoneyType::coin, 100}, true},
      {5, 500, Money::NOT_AVAILABLE, false},
  };
  for (const auto& c : cases) {
    data().SetLife(c.lives, -1);
    data().SetCoin(c.coins, true);
    EXPECT_EQ(data().CanBuy(c.price), c.expected) << c.price.ToString() << " lives " << c.lives;
  }
}

TEST_F(GameDataTest, SettersPublishAsTheirRulesSay) {
  data().SetLife(2, 100);
  data().SetLife(5, -1);
  EXPECT_EQ(Published("LIFE").Get<std::int32_t>(), 5);
  EXPECT_EQ(Published("LIFE_TIME").Get<std::int32_t>(), 100);

  EXPECT_EQ(data().SetItem(ProductItemType::hint, 4), 4);
  EXPECT_EQ(data().GetHint(), 4);
  EXPECT_EQ(Published("HINT").Get<std::int32_t>(), 0);  // SetItem publishes nothing

  Korvi::EncryptedPlayerPrefs::SetString(StorageKeys::Eppm, "x");
  data().SetCoin(data().GetCoin(), false);
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetString(StorageKeys::Eppm, "?"), "");
}

TEST_F(GameDataTest, RoutingIgnoresTypesItDoesNotHandle) {
  data().SetCoin(50, true);
  EXPECT_FALSE(data().HasItem(ProductItemType::coin));
  EXPECT_FALSE(data().IncrItem(ProductItemType::ruby, 10, false));
  EXPECT_EQ(data().GetRuby(), 0);
  EXPECT_FALSE(data().UseItem(ProductItemType::coin));
  EXPECT_FALSE(data().DecrMoney(Money::DEFAULT_PRICE_AD));
  EXPECT_TRUE(data().IncrMoney({MoneyType::life, 2}, true));  // lives have no queue
  EXPECT_EQ(data().GetLife(), 2);
}

struct NoAdsListener {
  int calls = 0;
  void OnEvent(Korvi::GameEventType type) {
    if (type == Korvi::GameEventType::ChangeNoAds) ++calls;
  }
};

TEST_F(GameDataTest, ToggleNoAdsDispatchesOnEveryCall) {
  NoAdsListener listener;
  engine::Subscription heard = Korvi::EventBus::Subscribe<Korvi::GameEventType>(&listener, &NoAdsListener::OnEvent);
  bool told = false;
  GameData::SetNoAdsHook([&](bool on) { told = on; });
  data().ToggleNoAds(true);
  data().ToggleNoAds(true);
  EXPECT_EQ(listener.calls, 2);
  EXPECT_TRUE(told);
  EXPECT_TRUE(data().IsPurchasedNoAds());
  GameData::SetNoAdsHook(nullptr);
  Korvi::EventBus::Unsubscribe<Korvi::GameEventType>(&listener, &NoAdsListener::OnEvent);
}

TEST(MoneyTest, TextNamesTheCurrency) {
  EXPECT_EQ((Money{MoneyType::coin, 100}).ToString(), "(Money)coin:100");
  EXPECT_EQ((ProductInfo{ProductItemType::tket, 0, 1, {}}).ToString(), "tket");
}

}  // namespace
