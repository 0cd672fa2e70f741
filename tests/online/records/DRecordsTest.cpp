/*
 * Feeds answers of the backend, as JSON text, to the record types and checks what arrives in
 * GameData, UserStorage and on the event bus. The fixture zeroes shared values first and counts
 * the events, so a test sees the changes its own answer causes. Records such as the money publish
 * as soon as they are updated; GameServerRecords splits this into Prepare, which parses and may
 * throw, and Commit, which makes the prepared records visible.
 */
#include "online/records/DRecords.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>

#include "framework/core/EventBus.h"
#include "online/records/GameServerRecords.h"
#include "platform/engine/Subscription.h"
#include "shell/core/GameEventType.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

using Korvi::GameEventType;

namespace {

// Parsed answers live until the end of the test program, so that a record may point at one.
const RecordJson* J(const char* text) {
  // A deque does not move its elements when it grows at the end, so pointers given out earlier
  // stay valid; a growing vector would break them.
  static std::deque<RecordJson> kept;
  return &kept.emplace_back(RecordJson::parse(text));
}

struct EventCounter {
  std::map<GameEventType, int> counts;
  void On(GameEventType t) { ++counts[t]; }
};

class DRecordsTest : public EngineTest {
 protected:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    EngineTest::SetUp();
    subscriptions.push_back(Korvi::EventBus::Subscribe<GameEventType>(&events, &EventCounter::On));
    GameData::instance().SetCoin(0, true);
    GameData::instance().SetHint(0, true);
    if (GameData::instance().IsPurchasedNoAds()) GameData::instance().ToggleNoAds(false);
    // Setting the start values may itself raise events; they are dropped here, so that the counts
    // begin at zero for the test.
    events.counts.clear();
  }
  void TearDown() override {
    // The bus outlives the fixture, so the counter must leave it before events is destroyed.
    Korvi::EventBus::Unsubscribe<GameEventType>(&events, &EventCounter::On);
    EngineTest::TearDown();
  }
  EventCounter events;
};

TEST_F(DRecordsTest, GameRecordClearsOnlyItsSeedWhenTheSeedIsMissing) {
  DGame game;
  game.Update(J(R"({"seed":"", "tx":"t1", "level":4, "blocks":"3,5,1", "continue":2})"));
  EXPECT_TRUE(game.isEmpty());
  EXPECT_EQ(game.tx, "t1");
  EXPECT_EQ(game.retry, 2);
  EXPECT_EQ(game.blocks, (std::vector<int>{3, 5, 1}));

  game.Update(J(R"({"seed":"abc"})"));
  EXPECT_FALSE(game.isEmpty());
  EXPECT_TRUE(game.blocks.empty());
  // The empty "seed" at the start still had its other fields read. Here the key is missing, so
  // "other" is not read either and tx keeps the empty text of the update before.
  game.Update(J(R"({"tx":"other"})"));  // no "seed": only the seed goes
  EXPECT_TRUE(game.isEmpty());
  EXPECT_EQ(game.tx, "");

  DGame broken;
  broken.tx = "kept";
  EXPECT_ANY_THROW(broken.Update(J(R"({"seed":"s", "tx":"new", "blocks":"3,,1"})")));
  EXPECT_EQ(broken.tx, "kept");  // a refused record keeps every old value
}

TEST_F(DRecordsTest, ResultWithoutScoreOnlyBecomesEmpty) {
  DGameResult result;
  result.Update(J(R"({"resultScore":7, "recordLevel":3})"));
  // Without "resultScore" the rest is not read: recordLevel stays 3 and does not become 9.
  result.Update(J(R"({"recordLevel":9})"));
  EXPECT_TRUE(result.isEmpty());
  EXPECT_EQ(result.recordLevel, 3);
}

TEST_F(DRecordsTest, ItemTimesAcceptAnEmptyTextButNoAdsTimesDoNot) {
  DItem life(RewardType::LIFE);
  life.Update(J(R"({"amount":4, "remainTime":""})"));
  EXPECT_EQ(life.remainTime, 0);
  DNoAds noads;
  EXPECT_ANY_THROW(noads.Update(J(R"({"purchased":1, "remainTime":""})")));
}

TEST_F(DRecordsTest, ItemsAnswerTouchesOnlyItsKindsAndRaisesHintChangeOnlyOnAChange) {
  GameData::instance().SetLife(3, 10);
  DUserItems items;
  items.Update(J(R"({"20400":{"amount":2}})"));
  EXPECT_EQ(GameData::instance().GetHint(), 2);
  EXPECT_EQ(GameData::instance().GetLife(), 3);
  EXPECT_EQ(events.counts[GameEventType::ChangeHintCount], 1);
  items.Update(J(R"({"20400":{"amount":2}})"));
  EXPECT_EQ(events.counts[GameEventType::ChangeHintCount], 1);
  EXPECT_ANY_THROW(items.Update(J(R"({"20100":5})")));
}

TEST_F(DRecordsTest, UnchangedCoinsRepublishWithoutAnEventAndLeaveTheGuide) {
  GameData::instance().SetCoin(120, true);
  UserStorage::SetDecoGuideVisible(true);
  DUserMoney money;
  // An equal coin amount raises no event, but the ruby value of the same answer is still applied.
  money.Update(J(R"({"coin":120, "ruby":4})"));
  EXPECT_EQ(GameData::instance().GetRuby(), 4);
  EXPECT_EQ(events.counts[GameEventType::ChangeCoinCount], 0);
  EXPECT_TRUE(UserStorage::DecoGuideVisible());
}

TEST_F(DRecordsTest, FallingCoinsHideTheDecoGuide) {
  GameData::instance().SetCoin(320, true);
  UserStorage::SetInvenGuideLevelCur(2);
  UserStorage::SetDecoGuideVisible(true);
  DUserMoney money;
  // Coins go from 320 down to 250: the fall raises one event, takes the guide level from 2 to 1
  // and hides the deco guide.
  money.Update(J(R"({"coin":250, "ruby":0})"));
  EXPECT_EQ(events.counts[GameEventType::ChangeCoinCount], 1);
  EXPECT_EQ(UserStorage::InvenGuideLevelCur(), 1);
  EXPECT_FALSE(UserStorage::DecoGuideVisible());
}

TEST_F(DRecordsTest, ProductRewardsComeFromTheListOrFromTheProductItself) {
  // With no "rs" list, "rt" and "ra" make the single reward: 50 coins. "mt" and "ma" give the
  // cost, printed as ruby:2. The printed amount of 0 is the product's own, not the reward's.
  DProduct own(*J(R"({"pid":10101, "rt":10100, "ra":50, "mt":3, "ma":2})"));
  ASSERT_TRUE(own.rewards);
  ASSERT_EQ(own.rewards->size(), 1u);
  EXPECT_EQ(own.ToProductInfo().type, ProductItemType::coin);
  EXPECT_EQ(own.ToProductInfo().amount, 50);
  EXPECT_EQ(own.ToString(), "DProduct( pid=10101, amount=0, remainTime=0, cost=(Money)ruby:2 )");

  DProduct none(*J(R"({"pid":1, "rs":[]})"));
  EXPECT_FALSE(none.rewards);
  EXPECT_FALSE(DProduct::ParseProducts(J("[]")));
  EXPECT_ANY_THROW(DProduct::ParseProducts(J("[1]")));
}

TEST_F(DRecordsTest, RankRewardNeedsANonEmptyValueAndSeasonsExistByTheirNumbers) {
  EXPECT_FALSE(DRank(*J(R"({"r":1, "w":""})")).reward);
  auto withReward = DRank(*J(R"({"r":1, "m":1, "w":{"rt":10200, "ra":5}})"));
  ASSERT_TRUE(withReward.reward);
  EXPECT_EQ(withReward.reward->amount, 5);
  EXPECT_TRUE(withReward.me);
  DSeason season;
  // An id alone does not make a season exist: with level, score and rank at 0 it counts as absent.
  season.Read(J(R"({"id":3, "level":0, "score":0, "rank":0})"));
  EXPECT_FALSE(season.isExist());
}

TEST_F(DRecordsTest, AnAnswerWithOneBadRecordChangesNothing) {
  GameServerRecords records;
  GameData::instance().SetCoin(10, true);
  records.Prepare("money", J(R"({"coin":99, "ruby":1})"));
  EXPECT_ANY_THROW(records.Prepare("noads", J(R"({"purchased":1, "remainTime":""})")));
  // Drops the money record that was prepared before the failure. The Commit after it then has
  // nothing to apply, so the coins stay at 10.
  records.Discard();
  records.Commit();
  EXPECT_EQ(GameData::instance().GetCoin(), 10);
  EXPECT_EQ(records.money.coin, 0);

  records.Prepare("money", J(R"({"coin":99, "ruby":1})"));
  records.Prepare("noads", J(R"({"purchased":1, "remainTime":60})"));
  EXPECT_EQ(GameData::instance().GetCoin(), 10);  // nothing visible before Commit
  records.Commit();
  EXPECT_EQ(GameData::instance().GetCoin(), 99);
  EXPECT_TRUE(GameData::instance().IsPurchasedNoAds());
  EXPECT_EQ(events.counts[GameEventType::ChangeNoAds], 1);
}

}  // namespace
