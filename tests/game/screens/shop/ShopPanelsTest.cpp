/*
 * Plays the shop and reward popups against a backend whose answers the tests give by hand. Opening
 * a shop leaves its list request held in the transport; AnswerBody delivers a list, and the
 * buttons are bound once the popup stands open. A held request also makes the backend busy, which
 * the tests use to check that buying, closing and swapping shops are refused. DrainPosts answers
 * what is left, and has to run before a step that counts requests or expects an idle backend. The
 * reward popups need no backend: they count up to a balance already stored in GameData.
 */
#include <gtest/gtest.h>

#include "game/screens/shop/PanelRewardAttend.h"
#include "game/screens/shop/PanelRewardCoin.h"
#include "game/screens/shop/PanelShopCoin.h"
#include "game/screens/shop/PanelShopHint.h"
#include "game/screens/shop/PanelShopLife.h"
#include "game/screens/shop/VPanelShopOneProduct.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/render/Display.h"
#include "tests/game/screens/LayoutChecks.h"
#include "tests/game/screens/shop/ShopTestSupport.h"

namespace {

using namespace shoptest;

class ShopPanelsTest : public ShopTest {
 public:
  // On return the shop's list request is waiting in the transport, so the caller has to answer or
  // drain it. If the popup did not open, the failure is recorded, Set is skipped and null is
  // returned.
  template <class T>
  T* OpenShop(PopupType type, bool closeAfterPurchase) {
    auto* shop = manager->Open<T>(type);
    EXPECT_NE(shop, nullptr);
    if (shop) shop->Set(closeAfterPurchase);
    return shop;
  }
  // The limited offer, with 3 in stock. The other product takes the default stock, which is
  // unlimited.
  const DProduct coins500 = Product(10101, MoneyType::ruby, 10, RewardType::COIN, 500, 3);
  const DProduct coins1700 = Product(10102, MoneyType::ruby, 30, RewardType::COIN, 1700);
};

TEST_F(ShopPanelsTest, TheCoinShopFillsOnceOpenRefreshesFromThePurchaseAndClosesOnlyWhenAsked) {
  for (bool closeAfter : {false, true}) {
    SCOPED_TRACE(closeAfter ? "opened for one purchase" : "opened by the shop button");
    GameData::instance().SetRuby(100, true);
    auto* shop = OpenShop<PanelShopCoin>(PopupType::vask_ShopCoin, closeAfter);
    ASSERT_EQ(Posts("/api/shop/coin/list"), 1);
    // The list's 90 seconds are what the timer shows as "01:30" below.
    AnswerBody(ListBody({coins500, coins1700}, 90));
    WidgetServerProductBuy* buy = shop->btnPurchase[0].get();
    // The answer has already arrived here, but the popup is still opening, so the button must not
    // be bound yet.
    if (!closeAfter) EXPECT_FALSE(buy->isInit) << "filled only once the shop stands open";
    StepSeconds(0.5);
    ASSERT_TRUE(buy->isInit);
    EXPECT_EQ(buy->product.pid, 10101);
    EXPECT_TRUE(shop->widRemainTimer->gameObject()->activeSelf());
    EXPECT_EQ(shop->widRemainTimer->lblRemainTime->text(), "01:30");

    buy->Click();
    ASSERT_EQ(Posts("/api/shop/coin/buy"), 1);
    EXPECT_FALSE(shop->CanClose()) << "no back key while the purchase is in flight";
    // A click on close is ignored like the back key while the purchase is unanswered; otherwise
    // the answer would find its shop gone.
    shop->OnClick_Close();
    EXPECT_TRUE(Open(PopupType::vask_ShopCoin));
    // The answer to the purchase carries a whole new list, with the stock down from 3 to 2, and
    // the new balance of 100 - 10 = 90 rubies. The button is refreshed from it without another
    // list request.
    Json answer = ListBody({Product(10101, MoneyType::ruby, 10, RewardType::COIN, 500, 2), coins1700});
    answer["money"] = Json{{"coin", 800}, {"ruby", 90}};
    AnswerBody(answer);
    EXPECT_EQ(buy->product.amount, 2) << "the refreshed list reached the button";
    EXPECT_TRUE(Open(PopupType::vask_RewardCoin));
    // The shop waits behind the reward popup. Only after that closes does a shop opened for one
    // purchase close by itself.
    Close(PopupType::vask_RewardCoin);
    StepSeconds(1);
    EXPECT_EQ(Open(PopupType::vask_ShopCoin), !closeAfter);
    if (!closeAfter) Close(PopupType::vask_ShopCoin);
    // The next pass expects exactly one held list request, so none may be left over from this one.
    DrainPosts();
  }
}

TEST_F(ShopPanelsTest, TheShopsPredicateRefusesSoldOutGoodsAndAnyPurchaseWhileBusy) {
  auto* coinShop = OpenShop<PanelShopCoin>(PopupType::vask_ShopCoin, false);
  auto* lifeShop = manager->Open<PanelShopLife>(PopupType::vask_ShopLife);
  ASSERT_NE(lifeShop, nullptr);
  // Opening a shop leaves requests behind, and a busy backend would refuse the cases that should
  // be allowed.
  DrainPosts();
  // Among the coins, stock matters only for the limited product: 10101 is refused at 0 and allowed
  // at 1, while 10102 is allowed even at 0. Lives are refused at 0.
  struct Case {
    const char* name;
    VPanelShop* shop;
    DProduct product;
    bool busy, allowed;
  } const cases[] = {
      {"the limited coins sold out", coinShop, Product(10101, MoneyType::ruby, 10, RewardType::COIN, 500, 0), false,
       false},
      {"the limited coins in stock", coinShop, Product(10101, MoneyType::ruby, 10, RewardType::COIN, 500, 1), false,
       true},
      {"other coins at 0 stock", coinShop, Product(10102, MoneyType::ruby, 30, RewardType::COIN, 1700, 0), false, true},
      {"coins while busy", coinShop, coins1700, true, false},
      {"lives sold out", lifeShop, Product(20101, MoneyType::ruby, 5, RewardType::LIFE, 1, 0), false, false},
      {"lives in stock", lifeShop, Product(20101, MoneyType::ruby, 5, RewardType::LIFE, 1, 4), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The request is sent only to be left unanswered, which keeps the backend busy while the
    // predicate is asked.
    if (c.busy) GameService::GetCoins([](const Json&) {}, [](ResponseState) {});
    EXPECT_EQ(c.shop->PB_CanBuy(c.product), c.allowed);
    DrainPosts();
  }
}

TEST_F(ShopPanelsTest, AListShorterThanTheButtonsOrMissingHidesTheUnboundButtons) {
  // The timer depends on the list's remaining time, not on its products: the last case shows no
  // button, yet its 30 seconds keep the timer visible. The first case has two good products but a
  // remaining time of 0, so its timer is hidden.
  struct Case {
    const char* name;
    Json answer;
    int shown;
    bool timer;
  } const cases[] = {
      {"two of four",
       ListBody({Product(20101, MoneyType::ruby, 5, RewardType::LIFE, 1),
                 Product(20102, MoneyType::ruby, 20, RewardType::LIFE, 5)}),
       2, false},
      {"no list", Json{{"money", Json{{"coin", 1}, {"ruby", 0}}}}, 0, false},
      {"a list that is no object", Json{{"list", 3}}, 0, false},
      {"an item that is no product", Json{{"list", Json{{"remainTime", 30}, {"items", Json::array({1, 2})}}}}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* shop = OpenShop<PanelShopLife>(PopupType::vask_ShopLife, false);
    ASSERT_EQ(Posts("/api/shop/item/list"), 1);
    // The life shop shares its address with other items, so the category in the request is what
    // selects the lives.
    EXPECT_NE(transport->DecodedField("_p").find("cid=20100"), std::string::npos);
    AnswerBody(c.answer);
    StepSeconds(0.5);
    int shown = 0;
    // Each active button adds 1. Buttons with no product bound must be inactive, not merely empty.
    for (auto& buy : shop->btnPurchase) shown += buy->gameObject()->activeSelf();
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(shop->widRemainTimer->gameObject()->activeSelf(), c.timer);
    Close(PopupType::vask_ShopLife);
  }
}

TEST_F(ShopPanelsTest, TheCoinAndHintShopsSwapUnlessTheBackendIsBusy) {
  auto* coinShop = OpenShop<PanelShopCoin>(PopupType::vask_ShopCoin, false);
  DrainPosts();
  StepSeconds(0.5);
  // Any unanswered request makes the backend busy; this one has nothing to do with the shops.
  GameService::GetStatus(
      "Mia", [](const Json&) {}, [](ResponseState) {});
  coinShop->OnClick_ShopHint();
  StepSeconds(0.5);
  EXPECT_TRUE(Open(PopupType::vask_ShopCoin)) << "nothing while busy";
  EXPECT_FALSE(Open(PopupType::vask_ShopHint));
  DrainPosts();
  coinShop->OnClick_ShopHint();
  StepSeconds(0.5);
  EXPECT_FALSE(Open(PopupType::vask_ShopCoin));
  EXPECT_TRUE(Open(PopupType::vask_ShopHint));
  EXPECT_EQ(Posts("/api/shop/hint/list"), 1);
  auto* hintShop = dynamic_cast<PanelShopHint*>(popups->GetOpeningPopup(PopupType::vask_ShopHint));
  ASSERT_NE(hintShop, nullptr);
  // The shop reached by swapping stays open after a purchase, as the one it replaced would have.
  EXPECT_FALSE(hintShop->closeAfterPurchase);
  DrainPosts();
}

TEST_F(ShopPanelsTest, TheSwapButtonLiesApartFromTheProductRowAndTheCloseButton) {
  struct Case {
    const char* name;
    PopupType type;
  } const cases[] = {{"coins", PopupType::vask_ShopCoin}, {"hints", PopupType::vask_ShopHint}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both popups are opened through their common base, so the same checks run on the coin and the
    // hint shop. The list of one coin product serves for both, as only the layout matters here.
    auto* shop = OpenShop<VPanelShopOneProduct>(c.type, false);
    ASSERT_NE(shop, nullptr);
    AnswerBody(ListBody({coins500}, 90));
    StepSeconds(0.5);
    ASSERT_TRUE(shop->btnPurchase.front()->gameObject()->activeInHierarchy());
    const layoutcheck::Box swap = layoutcheck::ScreenBox(shop->btnSwap.get()),
                           close = layoutcheck::ScreenBox(shop->btnClose.get()),
                           row = layoutcheck::ScreenBox(shop->btnPurchase.front()->btnBuy.get());
    EXPECT_FALSE(layoutcheck::Overlap(swap, close));
    EXPECT_FALSE(layoutcheck::Overlap(swap, row));
    for (const engine::ui::UILabel* text :
         {shop->btnPurchase.front()->widProduct->lblReward.get(), shop->widRemainTimer->lblRemainTime.get()})
      EXPECT_GT(layoutcheck::DarkPixels(layoutcheck::ScreenBox(text)), 20) << text->text() << ": dark ink";
    layoutcheck::SaveFrame(std::string("shop_") + c.name);
    Close(c.type);
  }
}

TEST_F(ShopPanelsTest, TheRewardPopupCountsFromTheOldBalanceAndShowsItsButtonsAfterTheBurst) {
  // The stored balance already includes the reward. With 1100 stored and 100 rewarded, the counter
  // starts at 1100 - 100 = 1000 and climbs back to 1100.
  GameData::instance().SetCoin(1100, true);
  auto* reward = manager->Open<PanelRewardCoin>(PopupType::vask_RewardCoin);
  ASSERT_NE(reward, nullptr);
  reward->Set(ProductInfo{ProductItemType::coin, 10101, 100, Money{MoneyType::ruby, 10}});
  EXPECT_EQ(reward->widCoinBurst->lblCoin->text(), "1000");
  EXPECT_FALSE(reward->widButtons->activeSelf());
  EXPECT_FALSE(reward->CanClose()) << "not while the burst is due";
  // Called directly, past the hidden buttons, to show that the popup itself refuses to close
  // before the burst is over.
  reward->OnClick_Close();
  EXPECT_TRUE(Open(PopupType::vask_RewardCoin));
  StepSeconds(3);
  EXPECT_EQ(reward->widCoinBurst->lblCoin->text(), "1100");
  EXPECT_TRUE(reward->widButtons->activeSelf());
  const engine::Transform* caption = reward->btnClose->transform()->Find("Label");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->gameObject()->GetComponent<engine::ui::UILabel>()->text(), "OK");
  const layoutcheck::Box button = layoutcheck::ScreenBox(reward->btnClose.get());
  const layoutcheck::Box amount = layoutcheck::ScreenBox(reward->widReward->lblReward.get());
  EXPECT_GT(button.right - button.left, 100) << "the button keeps the row's width";
  // Vertical positions grow upwards in these boxes, so lying below means a smaller value.
  EXPECT_LT(button.top, amount.bottom) << "the button sits below the reward";
  layoutcheck::SaveFrame("reward_coin");
  for (const engine::ui::UILabel* text : {reward->widCoinBurst->lblCoin.get(), reward->widReward->lblReward.get()})
    EXPECT_GT(layoutcheck::DarkPixels(layoutcheck::ScreenBox(text)), 20)
        << text->text() << ": dark ink on the light frame";
  EXPECT_TRUE(reward->CanClose());
  EXPECT_FALSE(manager->IsBlocked()) << "input comes back after the burst";
}

TEST_F(ShopPanelsTest, TheBurstsCoinsAreDrawnOverThePopupAsTheyFlyIntoTheCounter) {
  GameData::instance().SetCoin(1100, true);
  auto* reward = manager->Open<PanelRewardCoin>(PopupType::vask_RewardCoin);
  ASSERT_NE(reward, nullptr);
  reward->Set(ProductInfo{ProductItemType::coin, 10101, 100, Money{MoneyType::ruby, 10}});
  engine::ParticleSystem* coins = reward->widCoinBurst->coinBurst->ps.get();
  ASSERT_NE(coins, nullptr);
  // Waits for the first particle instead of a fixed time, and gives up after 300 frames so that a
  // burst that never starts fails the next line rather than hanging the test.
  for (int i = 0; i < 300 && coins->particleCount() == 0; ++i) StepFrames(1);
  ASSERT_GT(coins->particleCount(), 0) << "the burst started";
  StepFrames(6);
  ASSERT_GT(coins->particleCount(), 0) << "the coins are still on their way";
  layoutcheck::SaveFrame("reward_coin_burst");
  auto* renderer = coins->GetComponent<engine::ParticleSystemRenderer>();
  ASSERT_NE(renderer, nullptr);
  // A round coin 40 pixels across covers about 1250 pixels, so passing 2000 takes more than one
  // coin.
  EXPECT_GT(layoutcheck::DrawnPixels(renderer), 2000) << "several coins of 40 pixels across show over the popup";
}

TEST_F(ShopPanelsTest, TheAttendanceRewardSumsItsCoinsAndShowsNoMoreRewardsThanItHasSlots) {
  // The fixture does not register this popup, so it is created here under the same parent as the
  // others. The one instance is opened again for each case, which also shows that Set leaves
  // nothing behind from the case before.
  auto* attend = PanelRewardAttend::Create(popups->block->transform()->parent());
  Register(PopupType::vask_RewardAttend, attend);
  // The counter starts at the balance of 1000 less all the coins: 50 + 25 gives 925, and four
  // times 10 gives 960. With no coins there is no burst to wait for, so the counter stands at 1000
  // and the buttons show at once.
  struct Case {
    const char* name;
    std::vector<ChestProduct> rewards;
    int counterStart;
    bool buttonsAtOnce;
  } const cases[] = {
      {"coins and a hint",
       {{ProductItemType::coin, 50}, {ProductItemType::hint, 1}, {ProductItemType::coin, 25}},
       925,
       false},
      {"a hint only", {{ProductItemType::hint, 2}}, 1000, true},
      {"more rewards than slots",
       {{ProductItemType::coin, 10},
        {ProductItemType::coin, 10},
        {ProductItemType::coin, 10},
        {ProductItemType::coin, 10},
        {ProductItemType::hint, 1}},
       960,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameData::instance().SetCoin(1000, true);
    ASSERT_EQ(manager->OpenPopup(PopupType::vask_RewardAttend), attend);
    attend->Set(c.rewards, 1);
    EXPECT_EQ(attend->widCoinBurst->lblCoin->text(), std::to_string(c.counterStart));
    EXPECT_EQ(attend->widButtons->activeSelf(), c.buttonsAtOnce);
    StepSeconds(3);
    EXPECT_TRUE(attend->widButtons->activeSelf());
    EXPECT_EQ(attend->widCoinBurst->lblCoin->text(), "1000") << "ends on the balance";
    Close(PopupType::vask_RewardAttend);
  }
}

}  // namespace
