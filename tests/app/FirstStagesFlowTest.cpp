// What a new player meets in the first stages of a fresh install, played
// through the program's own screens on the local backend: the friendship
// gauge of the free first cat, the review prompt, which waits for a few
// cleared stages, and the daily check-in's reward and balances.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/text/CompositeFormat.h"
#include "game/play/GameControllerBase.h"
#include "game/play/TouchChecker.h"
#include "game/play/TutorialBase.h"
#include "game/screens/cats/CatFriendShipView.h"
#include "game/screens/common/CurCoinView.h"
#include "game/screens/shop/PanelRewardAttend.h"
#include "game/screens/stage/PanelClear.h"
#include "game/screens/stage/VPanelStageReady.h"
#include "game/screens/title/PanelAttend.h"
#include "puzzle/tables/TableCat.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/game/screens/LayoutChecks.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

class FirstStagesFlowTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    SignedInBefore();
    EnterLobby();
  }

  static GameControllerBase* Game() { return Manager()->gameController.get(); }
  /// The game view waits for the player: no popup, no cover over the board, the board takes touches.
  static bool Playable() {
    return Manager()->GetCurSceneType() == SceneType::Game && Top() == PopupType::none && !Manager()->IsBlocked() &&
           !GameService::isBusy() && TouchChecker::turnOn;
  }

  /// Past the popups a stage opens with: its ready popup's start, its first-time guide.
  void StartTheStage() {
    ASSERT_TRUE(Pump(
        [&] {
          if (Manager()->IsBlocked()) return false;
          if (auto* ready = dynamic_cast<VPanelStageReady*>(Manager()->GetOpeningPopup(Top()))) {
            Tap(ready->btnStart.get());
            StepSeconds(0.5);
            return false;
          }
          for (TutorialBase* guide : engine::Object::FindObjectsOfType<TutorialBase>())
            if (guide->btnClose && guide->btnClose->gameObject()->activeInHierarchy()) {
              Tap(guide->btnClose.get());
              StepSeconds(1);
              return false;
            }
          return Playable();
        },
        1200))
        << "on top: " << Korvi::ToString(Top());
  }

  /// Plays the stage to its clear popup by drags: along the hint's ghosts in the hint mode, else along the solver.
  void PlayToTheClear() {
    const Board& now = *GameControllerBase::GameBoard();
    const std::vector<Board> boards = GameControllerBase::HintMode()
                                          ? GameControllerBase::sln()->ToArray()
                                          : Puzzle::FindSolutionBFS(Board(std::vector<Block>(now.Blocks())))->ToArray();
    playtest::PlayAlong(boards, [this](int index, int cells) {
      playtest::InjectDrag(GameControllerBase::GameBoard()->Blocks()[index], cells, 8,
                           [this](int n) { StepFrames(n); });
      StepSeconds(0.5);
    });
    SaveFrame(Korvi::Format("stage-{0}-{1}-played", GlobalData::CurLevelID, GlobalData::CurPuzzleID));
    ASSERT_TRUE(Pump([] { return IsOpen(PopupType::clear); })) << "not cleared; on top: " << Korvi::ToString(Top());
  }

  /// Answers the popups the clear's chain brings over the clear popup, as a
  /// player closes them, until the chain has passed its review step (the
  /// clear is counted) and the clear popup stands alone with its buttons for
  /// half a second; the popups met, in order.
  std::vector<PopupType> AnswerTheChain(PanelClear* clear, int clearsBefore) {
    std::vector<PopupType> met;
    int alone = 0;
    Pump(
        [&] {
          if (Manager()->IsBlocked()) return false;
          const PopupType top = Top();
          if (top == PopupType::clear)
            return UserStorage::PlayerRewardTotalCount() > clearsBefore &&
                   clear->btnNext->gameObject()->activeInHierarchy() && ++alone > 30;
          alone = 0;
          if (met.empty() || met.back() != top) met.push_back(top);
          SaveFrame("chain-" + std::string(Korvi::ToString(top)));
          PressBack();
          StepSeconds(0.5);
          return false;
        },
        3000);
    return met;
  }

  /// Makes the cat this stage drew bring a new cat at its clear, as the
  /// player's own progress would: the free first cat reaches the level that
  /// rewards another, a cat not owned yet the friendship that wins it.
  static void MakeTheDrawnCatBringANewCat() {
    const int cat = UserStorage::CurPlayer();
    if (UserStorage::HasCat(cat)) {
      ASSERT_EQ(cat, 1) << "the only cat owned before a new one";
      while (UserStorage::GetCatLevel(cat) < 4) UserStorage::LevelUpCat(cat);
      ASSERT_FALSE(UserStorage::HasCat(TableCat::instance()->GetRewardCatByCatLevel(cat, 4)));
      return;
    }
    ASSERT_EQ(TableCat::instance()->GetObtainType(cat), "paw");
    UserStorage::AddCatFriendShip(cat, TableCat::instance()->GetObtainValue(cat) - UserStorage::GetFriendShip(cat));
  }

  /// The title's play button into 1-1, played to its clear.
  PanelClear* ClearTheFirstStage() {
    Tap(Title()->btnStartPlay.get());
    StartTheStage();
    PlayToTheClear();
    return dynamic_cast<PanelClear*>(Manager()->GetOpeningPopup(PopupType::clear));
  }
};

TEST_F(FirstStagesFlowTest, TheFreeFirstCatsGaugeCountsTowardsItsNextLevelOnTheGameViewAndTheClearPopup) {
  constexpr int kFirstCat = 1;
  ASSERT_EQ(TableCat::instance()->GetObtainValue(kFirstCat), 0) << "the first cat needs nothing to be obtained";
  const std::string total = std::to_string(TableCat::instance()->GetLevelUpValue(kFirstCat));
  Tap(Title()->btnStartPlay.get());
  StartTheStage();
  ASSERT_EQ(UserStorage::CurPlayer(), kFirstCat);
  ASSERT_FALSE(UserStorage::HasCat(kFirstCat));
  CatFriendShipView* gauge = Game()->catFriendShipView.get();
  ASSERT_NE(gauge, nullptr);
  SaveFrame("first-stage-gauge");
  EXPECT_EQ(gauge->lblProgress->text(), "0/" + total);
  EXPECT_FLOAT_EQ(gauge->progress->value(), 0) << "an empty bar, not a full one";

  PlayToTheClear();
  auto* clear = dynamic_cast<PanelClear*>(Manager()->GetOpeningPopup(PopupType::clear));
  ASSERT_NE(clear, nullptr);
  // Through the clear popup's friendship act, frame by frame: never a total of 0, never past it.
  bool zeroTotal = false;
  Pump(
      [&] {
        const std::string shown = clear->lblFriendShipProgress->text();
        zeroTotal |= shown.size() >= 2 && shown.substr(shown.size() - 2) == "/0";
        return clear->btnNext->gameObject()->activeInHierarchy() || IsOpen(PopupType::playerReward);
      },
      600);
  SaveFrame("first-clear-gauge");
  EXPECT_FALSE(zeroTotal);
  EXPECT_EQ(clear->lblFriendShipProgress->text(), Korvi::Format("{0}/{1}", clear->starNum, total));
  EXPECT_EQ(gauge->lblProgress->text(), Korvi::Format("{0}/{1}", clear->starNum, total)) << "the game view follows";
  EXPECT_LT(gauge->progress->value(), 1) << "the bar is not full";
}

TEST_F(FirstStagesFlowTest, TheReviewPromptWaitsForAFewClearedStagesAndAsksAtTheNextNewCat) {
  // Each stage after the first draws its cat at random, and a cat drawn twice
  // early can come due on its own; so the test holds the rule, not a stage:
  // the first clear's free cat never asks, and the first new cat after it does.
  PanelClear* clear = ClearTheFirstStage();
  ASSERT_NE(clear, nullptr);
  std::vector<PopupType> met = AnswerTheChain(clear, 0);
  EXPECT_EQ(std::count(met.begin(), met.end(), PopupType::playerReward), 1) << "the free first cat";
  EXPECT_EQ(std::count(met.begin(), met.end(), PopupType::Review), 0) << "not asked at the first clear";

  int askedAt = 0;
  int firstNewCatAt = 0;
  for (int stage = 2; stage <= 4; ++stage) {
    SCOPED_TRACE(Korvi::Format("1-{0}", stage));
    Tap(clear->btnNext.get());
    StartTheStage();
    ASSERT_EQ(GlobalData::CurPuzzleID, stage);
    if (stage == 4 && firstNewCatAt == 0) MakeTheDrawnCatBringANewCat();
    PlayToTheClear();
    clear = dynamic_cast<PanelClear*>(Manager()->GetOpeningPopup(PopupType::clear));
    ASSERT_NE(clear, nullptr);
    met = AnswerTheChain(clear, stage - 1);
    const auto newCats = std::count(met.begin(), met.end(), PopupType::playerReward);
    const auto asked = std::count(met.begin(), met.end(), PopupType::Review);
    EXPECT_LE(asked, newCats) << "asked only with a new cat";
    if (newCats > 0 && firstNewCatAt == 0) firstNewCatAt = stage;
    if (asked > 0) {
      EXPECT_EQ(askedAt, 0) << "asked once, then five counts later";
      askedAt = stage;
    }
  }
  EXPECT_NE(firstNewCatAt, 0) << "a new cat came";
  EXPECT_EQ(askedAt, firstNewCatAt) << "the first new cat after the first clear asks";
}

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
