// What a new player meets in the first stages of a fresh install, played
// through the program's own screens on the local backend: the daily
// check-in's reward and balances.

#include <gtest/gtest.h>

#include <string>

#include "foundation/text/CompositeFormat.h"
#include "game/screens/common/CurCoinView.h"
#include "game/screens/shop/VPanelCompleteBuy.h"
#include "game/screens/title/PanelAttend.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/game/screens/LayoutChecks.h"

namespace {

using Korvi::PopupType;

class FirstStagesFlowTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    SignedInBefore();
    EnterLobby();
  }
};

TEST_F(FirstStagesFlowTest, TheCheckInsCoinsReachTheCountersWhenClaimedAndADayOfOneRewardShowsOneIcon) {
  // A player past the first stage, back at the title on the first day.
  TableStage::instance()->SetStageClear(1, 1, 3, 10, Korvi::GameClearResult::perfect);
  UserStorage::AddMyCat(1);
  ASSERT_TRUE(EnterTitleAgain());
  ASSERT_TRUE(Pump([] { return !GameService::isBusy() && !Manager()->IsBlocked(); }, 300));
  SaveFrame("title-after-first-clear");
  if (!IsOpen(PopupType::vask_Attend)) Tap(Title()->btnAttendance.get());
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::vask_Attend); }, 300)) << "on top: " << Korvi::ToString(Top());
  auto* attend = dynamic_cast<PanelAttend*>(Manager()->GetOpeningPopup(PopupType::vask_Attend));
  ASSERT_NE(attend, nullptr);
  auto* hud = engine::Object::FindObjectOfType<CurCoinView>();
  ASSERT_NE(hud, nullptr);
  const int before = GameData::instance().GetCoin();
  const std::string shownBefore = hud->lblCoin->text();
  // Frame by frame until the calendar offers the claim: nothing of the reward is counted yet.
  bool early = false;
  ASSERT_TRUE(Pump([&] {
    early |= GameData::instance().GetCoin() != before || hud->lblCoin->text() != shownBefore ||
             attend->lblCoinStat->text() != std::to_string(before);
    return attend->widClaim->activeInHierarchy() && !Manager()->IsBlocked();
  }));
  StepFrames(2);
  SaveFrame("attend-first-day");
  EXPECT_FALSE(early) << "no counter shows the reward before it is claimed";
  const int granted = BackendBalance("coin") - before;
  ASSERT_GT(granted, 0) << "the first day gives coins, granted by the backend with its answer";

  // Day 1 gives one kind of reward: one icon, in the middle of its cell.
  AttendItemCol* day = attend->items[0].get();
  EXPECT_GT(layoutcheck::DrawnPixels(day->sprReward[0].get()), 100);
  EXPECT_EQ(layoutcheck::DrawnPixels(day->sprReward2[0].get()), 0) << "no second icon";
  EXPECT_EQ(layoutcheck::DrawnPixels(day->lblAmount2[0].get()), 0) << "no second amount";
  const layoutcheck::Box cell = layoutcheck::ScreenBox(day), icon = layoutcheck::ScreenBox(day->sprReward[0].get());
  EXPECT_NEAR((icon.left + icon.right) / 2, (cell.left + cell.right) / 2, 2);

  Tap(attend->btnClaim.get());
  StepFrames(2);
  EXPECT_EQ(GameData::instance().GetCoin(), before + granted) << "claimed: the backend's balance";
  EXPECT_EQ(hud->lblCoin->text(), Korvi::Format("{0:N0}", before + granted));
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::vask_RewardAttend) && !Manager()->IsBlocked(); }, 300));
  SaveFrame("attend-reward");
  auto* reward = dynamic_cast<PanelRewardAttend*>(Manager()->GetOpeningPopup(PopupType::vask_RewardAttend));
  ASSERT_NE(reward, nullptr);
  // The coins fly into the counter; then the player closes the reward.
  ASSERT_TRUE(Pump([&] { return reward->CanClose() && !Manager()->IsBlocked(); }, 600));
  Tap(reward->btnClose.get());
  ASSERT_TRUE(Pump([] { return !IsOpen(PopupType::vask_RewardAttend); }, 300));
  const std::string balance = std::to_string(before + granted);
  EXPECT_TRUE(Pump([&] { return attend->lblCoinStat->text() == balance; }, 120))
      << "the calendar's own counter follows: " << attend->lblCoinStat->text();
  EXPECT_EQ(hud->lblCoin->text(), Korvi::Format("{0:N0}", before + granted));
}

}  // namespace
