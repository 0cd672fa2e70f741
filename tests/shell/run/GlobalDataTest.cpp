/*
 * Checks the values kept for one run of the game and the settings read from an asset. The
 * GlobalData tests change static values and read them back, over an engine restart where the start
 * values matter, while the fixture collects announced block themes in the order they arrive.
 * GameSettings is tested on JSON built in place and then on the shipped asset.
 */
#include "shell/run/GlobalData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "platform/engine/Subscription.h"
#include "shell/core/GameEventType.h"
#include "shell/run/GameSettings.h"
#include "tests/support/EngineFixture.h"

namespace {

class GlobalDataTest : public EngineTest {
 protected:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    EngineTest::SetUp();
    subscriptions.push_back(Korvi::EventBus::Subscribe(this, &GlobalDataTest::OnGameEvent));
  }
  void TearDown() override {
    // The handler is bound to this fixture, so it has to be detached while the fixture still
    // exists.
    Korvi::EventBus::Unsubscribe(this, &GlobalDataTest::OnGameEvent);
    EngineTest::TearDown();
  }
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
    if (type == Korvi::GameEventType::ChangeBlockTheme) themes.push_back(param.Get<std::string>());
  }
  std::vector<std::string> themes;
};

TEST_F(GlobalDataTest, EveryRunStartsFromTheStartValues) {
  // Run twice: on the untouched state, and after every value listed here has been moved away from
  // its start, so a value the restart missed would show.
  auto expectStartValues = [] {
    EXPECT_EQ(GlobalData::CurLevelID, 0);
    EXPECT_EQ(GlobalData::CurPuzzleID, 0);
    EXPECT_FALSE(GlobalData::CurBgmName.has_value());
    EXPECT_TRUE(GlobalData::CanPutCoin);
    EXPECT_EQ(GlobalData::BlockTheme(), "");
    EXPECT_EQ(GlobalData::GetRewardCoin(), 0);
    EXPECT_EQ(GlobalData::GetSearchedCoin(), 0);
  };
  expectStartValues();
  GlobalData::CurLevelID = 3;
  GlobalData::CurPuzzleID = 7;
  GlobalData::CurBgmName = "Lobby";
  GlobalData::CanPutCoin = false;
  GlobalData::SetBlockTheme("Wood");
  GlobalData::IncrRewardCoin(4);
  GlobalData::IncrSearchedCoin(2);
  RestartEngine();
  expectStartValues();
}

TEST_F(GlobalDataTest, ABlockThemeIsAnnouncedOnlyWhenItChanges) {
  GlobalData::SetBlockTheme("Wood");
  GlobalData::SetBlockTheme("Wood");
  GlobalData::SetBlockTheme("Stone");
  GlobalData::SetBlockTheme("");
  GlobalData::SetBlockTheme("");
  // Five calls give three events: the second "Wood" and the last call each repeat the theme
  // already set and stay silent.
  EXPECT_EQ(themes, (std::vector<std::string>{"Wood", "Stone", ""}));
  EXPECT_EQ(GlobalData::BlockTheme(), "");
}

TEST_F(GlobalDataTest, CoinCountersAddUpAndRestartTogether) {
  EXPECT_EQ(GlobalData::IncrSearchedCoin(1), 1);
  // The return value is the new total, 1 + 2 = 3, not the amount added.
  EXPECT_EQ(GlobalData::IncrSearchedCoin(2), 3);
  EXPECT_EQ(GlobalData::IncrRewardCoin(5), 5);
  EXPECT_EQ(GlobalData::GetSearchedCoin(), 3);
  EXPECT_EQ(GlobalData::GetRewardCoin(), 5);
  GlobalData::ResetGainedCoinInGame();
  EXPECT_EQ(GlobalData::GetSearchedCoin(), 0);
  EXPECT_EQ(GlobalData::GetRewardCoin(), 0);
}

TEST(GameSettingsTest, TheAssetOverridesTheDefaultsFieldByField) {
  const GameSettings none = GameSettings::FromJson(nlohmann::ordered_json());
  EXPECT_FALSE(none.Cheat());
  EXPECT_EQ(none.PuzzleCountHome(), 20);
  EXPECT_EQ(none.PuzzleCountTravel(), 2);
  EXPECT_EQ(none.CatMaxLevel(), 10);

  const GameSettings some = GameSettings::FromJson({{"cheat", true}, {"catMaxLevel", 12}});
  EXPECT_TRUE(some.Cheat());
  EXPECT_EQ(some.CatMaxLevel(), 12);
  EXPECT_EQ(some.PuzzleCountHome(), 20);

  // A value of the wrong type is refused rather than converted, be it a number written as text or
  // 1 in place of true.
  EXPECT_THROW(GameSettings::FromJson({{"puzzleCountHome", "20"}}), std::invalid_argument);
  EXPECT_THROW(GameSettings::FromJson({{"cheat", 1}}), std::invalid_argument);
}

class GameSettingsAssetTest : public EngineTest {};

TEST_F(GameSettingsAssetTest, TheShippedAssetCarriesTheDefaults) {
  auto s = GameSettings::Load();
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->Cheat());
  EXPECT_EQ(s->PuzzleCountHome(), 20);
  EXPECT_EQ(s->PuzzleCountTravel(), 2);
  EXPECT_EQ(s->CatMaxLevel(), 10);
  // The asset holds the same values as the defaults, so the checks above would pass without it;
  // only the quiet log shows that it was read.
  EXPECT_FALSE(LogContains("GameSettings")) << "the asset is found and read";
}

}  // namespace
