// The local backend's shop rules that the shop screens rely on.
#include "online/service/GameService.h"
#include "tests/online/support/OnlineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace online_test;

class ShopRules : public BackendFixture {
 protected:
  void SetUp() override {
    BackendFixture::SetUp();
    host->playerId = "p-shop";
    bool done = false;
    GameService::GetToken(
        "p-shop", "Mia", "", [&](const std::string&) { done = true; }, [&](ResponseState) { done = true; });
    RunFrames([&] { return done; });
  }

  ResponseState Buy(int pid, Json* body = nullptr) {
    bool done = false;
    ResponseState state = ResponseState::OK;
    GameService::Purchase(
        pid,
        [&](const Json& b) {
          if (body) *body = b;
          done = true;
        },
        [&](ResponseState s) {
          state = s;
          done = true;
        });
    RunFrames([&] { return done; });
    return state;
  }
  int Coins() { return server->PlayerState("p-shop").value()["coin"].get<int>(); }
};

TEST_F(ShopRules, ItemsAndLevelsCostTheirTablePriceAndARebuyIsFree) {
  struct Case {
    const char* name;
    int pid, price;
  } const cases[] = {
      {"a coin item at its obtain value", 41003, 350},
      {"a cat-count item at its obtain value too", 41004, 6},
      {"a clear-count item at its obtain value too", 41005, 60},
      {"a travel level at its unlock value", 42101, 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(server->SetBalances("p-shop", {{"coin", 10000}}));
    ASSERT_EQ(Buy(c.pid), ResponseState::OK);
    EXPECT_EQ(Coins(), 10000 - c.price);
    Json body;
    ASSERT_EQ(Buy(c.pid, &body), ResponseState::OK) << "bought again after a lost answer";
    EXPECT_EQ(Coins(), 10000 - c.price) << "nothing taken twice";
    EXPECT_EQ(body["money"]["coin"], 10000 - c.price);
  }
  ASSERT_TRUE(server->SetBalances("p-shop", {{"coin", 349}}));
  EXPECT_EQ(Buy(41006), ResponseState::REQUEST_ERROR) << "not enough coins for a 500-coin item";
  EXPECT_EQ(Coins(), 349);
}

TEST_F(ShopRules, AShopPurchaseAnswersItsShopsFreshList) {
  ASSERT_TRUE(server->SetBalances("p-shop", {{"coin", 5000}, {"ruby", 100}}));
  struct Case {
    int pid, firstListed;
  } const cases[] = {{10101, 10100}, {20401, 20400}, {20201, 20200}, {20101, 20100}};
  for (const Case& c : cases) {
    Json body;
    ASSERT_EQ(Buy(c.pid, &body), ResponseState::OK) << c.pid;
    ASSERT_TRUE(body.contains("list")) << c.pid;
    EXPECT_EQ(body["list"]["items"][0]["pid"], c.firstListed) << c.pid;
  }
  Json body;
  ASSERT_EQ(Buy(41003, &body), ResponseState::OK);
  EXPECT_FALSE(body.contains("list")) << "products are no shop of their own";
}

}  // namespace
