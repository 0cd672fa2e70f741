// The chain of popups after a cleared stage, driven as a player who closes
// each popup as it comes: which popups open, in which order, and what the
// chain leaves behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/manager/PlayerGetChecker.h"
#include "game/manager/ReviewControl.h"
#include "game/screens/items/PanelItemReward.h"
#include "game/screens/progress/PanelLevelUnlockConfirm.h"
#include "game/screens/progress/PanelLevelup.h"
#include "game/screens/progress/PanelPlayerReward.h"
#include "game/screens/title/PanelSeasonResult.h"
#include "online/records/GameServerRecords.h"
#include "online/service/GameService.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/widgets/Localization.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Korvi::PopupType;

const std::vector<PopupType> kChainPopups = {PopupType::vask_SeasonResult, PopupType::vask_Attend, PopupType::levelUp,
                                             PopupType::playerReward,      PopupType::itemReward,  PopupType::Review,
                                             PopupType::levelUnlockConfirm};

/// Friendship for a cat that has appeared (a cat that never did has no entry to add to).
void Befriend(int cat, int amount) {
  UserStorage::SetCatAppearance(cat);
  UserStorage::AddCatFriendShip(cat, amount);
}

/// No backend answers here: the season result stands open as it opened.
class SeasonResultStandIn : public gametest::NotedAs<PanelSeasonResult> {
 public:
  void FlowStart_FetchData() override {}
};

class ProgressionTest : public gametest::LobbyTest {
 public:
  /// The lobby with a closable stand-in of its own class for every popup of
  /// the chain but `missing`; the item reward is the real popup, so that what
  /// the chain hands it shows.
  void Build(std::vector<PopupType> missing = {}) {
    BuildLobby(false);
    engine::GameObject* root = popups->block->transform()->parent()->gameObject();
    itemReward = nullptr;
    for (PopupType type : kChainPopups) {
      if (std::find(missing.begin(), missing.end(), type) != missing.end()) continue;
      switch (type) {
        case PopupType::itemReward:
          itemReward = PanelItemReward::Create(root->transform());
          popups->Register(type, itemReward);
          break;
        case PopupType::vask_SeasonResult:
          AddPopup<SeasonResultStandIn>(root, type);
          break;
        case PopupType::levelUp:
          AddPopup<gametest::NotedAs<PanelLevelup>>(root, type);
          break;
        case PopupType::playerReward:
          AddPopup<gametest::NotedAs<PanelPlayerReward>>(root, type);
          break;
        case PopupType::levelUnlockConfirm:
          AddPopup<gametest::NotedAs<PanelLevelUnlockConfirm>>(root, type);
          break;
        default:
          AddPopup<gametest::NotedPopup>(root, type);
      }
    }
    manager->playerGetChecker = manager->gameObject()->AddComponent<PlayerGetChecker>();
    manager->reviewControl = manager->gameObject()->AddComponent<ReviewControl>();
    manager->gameController = nullptr;  // the clear popup stands already: the chain runs at once
    StepFrames(2);
    StepSeconds(1);
    LoadTables();
    UserStorage::SetCurPlayer(0);
    UserStorage::SetTotalStar(0);
    // The backend client's records live for the process.
    GameServerRecords::Shared().game.seasonEnded = GameServerRecords::Shared().result.seasonEnded = false;
    GameService::hasAttendReward = false;
  }

  /// Clears a stage over the clear popup and closes every popup of the chain
  /// as it opens; the popups met, in order.
  std::vector<PopupType> ClearAndCloseAll() {
    Clear();
    return CloseChain();
  }
  void Clear() {
    manager->OpenPopup(PopupType::clear);
    StepSeconds(1);
    manager->HandleClearStage(Korvi::GameClearResult{}, PopupType::clear);
    offeredItems.clear();
  }
  /// Closes the chain's popups as they come, up to one of type `leaveOpen`;
  /// the popups closed, in order.
  std::vector<PopupType> CloseChain(PopupType leaveOpen = PopupType::none) {
    std::vector<PopupType> met;
    for (int guard = 0; guard < 20; ++guard) {
      StepSeconds(0.5);
      const PopupType top = manager->GetTopPopupType();
      if (top == leaveOpen || std::find(kChainPopups.begin(), kChainPopups.end(), top) == kChainPopups.end()) break;
      met.push_back(top);
      if (top == PopupType::itemReward) offeredItems.push_back(itemReward->itemId);
      manager->ClosePopupWithoutTween(top);
    }
    StepSeconds(0.5);
    return met;
  }

  PanelItemReward* itemReward = nullptr;  // weak
  std::vector<int> offeredItems;          // the item each opened item reward showed
};

TEST_F(ProgressionTest, EachStepOpensItsPopupOnlyWhenItsConditionHolds) {
  struct Case {
    const char* name;
    void (*arrange)();
    std::vector<PopupType> expected;
    std::vector<int> items = {};
  } const cases[] = {
      {"nothing due", [] {}, {}},
      {"level 1 stage 2 with an attendance reward",
       [] {
         GameService::hasAttendReward = true;
         GlobalData::CurPuzzleID = 2;
       },
       {PopupType::vask_Attend}},
      {"level 1 stage 3 with an attendance reward",
       [] {
         GameService::hasAttendReward = true;
         GlobalData::CurPuzzleID = 3;
       },
       {}},
      {"the season ended with the last result",
       [] { GameServerRecords::Shared().result.seasonEnded = true; },
       {PopupType::vask_SeasonResult}},
      {"the season ended and a level-up is due: one after the other, each once",
       [] {
         GameServerRecords::Shared().game.seasonEnded = true;
         UserStorage::AddMyCat(2);
         UserStorage::SetCurPlayer(2);
         Befriend(2, 12);
       },
       {PopupType::vask_SeasonResult, PopupType::levelUp}},
      {"an owned cat whose friendship reached its level-up value",
       [] {
         UserStorage::AddMyCat(2);
         UserStorage::SetCurPlayer(2);
         Befriend(2, 12);
       },
       {PopupType::levelUp}},
      {"the same cat at the highest level",
       [] {
         UserStorage::AddMyCat(2);
         UserStorage::SetCurPlayer(2);
         for (int i = 0; i < 20 && !UserStorage::IsCatLevelMax(2); ++i) UserStorage::LevelUpCat(2);
         Befriend(2, 100);
       },
       {}},
      {"a paw cat not owned whose friendship equals its obtain value: the cat, then the first review",
       [] {
         UserStorage::SetPlayerRewardTotalCount(1);  // a stage cleared before
         UserStorage::SetCurPlayer(2);
         Befriend(2, 6);
       },
       {PopupType::playerReward, PopupType::Review}},
      {"a new cat that brings the owned count to three: one item, the lower reward order",
       [] {
         UserStorage::SetPlayerRewardTotalCount(1);  // a stage cleared before
         UserStorage::AddMyCat(1);
         UserStorage::AddMyCat(3);
         UserStorage::SetCurPlayer(2);
         Befriend(2, 6);
         UserStorage::AddMyCat(2);  // the reward popup gives the cat; the stand-in does not
         UserStorage::SetCurPlayer(4);
         Befriend(4, 18);
       },
       {PopupType::playerReward, PopupType::itemReward, PopupType::Review},
       {1}},
      {"no new cat: no item and no review, whatever the count",
       [] {
         UserStorage::SetPlayerRewardTotalCount(10);
         UserStorage::AddMyCat(1);
         UserStorage::AddMyCat(2);
         UserStorage::AddMyCat(3);
       },
       {}},
      {"the stars reach a locked paw level", [] { UserStorage::SetTotalStar(45); }, {PopupType::levelUnlockConfirm}},
      {"the stars fall short of every locked level", [] { UserStorage::SetTotalStar(44); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartEngine();
    engine::PlayerPrefs::DeleteAll();  // a fresh player: the restart keeps the data folder
    engine::ui::UIToolkit::Install(true);
    lines.clear();
    Build();
    GlobalData::CurLevelID = 1;
    c.arrange();
    EXPECT_EQ(ClearAndCloseAll(), c.expected);
    EXPECT_EQ(offeredItems, c.items);
    EXPECT_TRUE(UserStorage::IsFirstStageCleared());
    EXPECT_NE(manager->GetOpeningPopup(PopupType::clear), nullptr) << "the clear popup stays unless the player moves";
  }
}

// The item reward ends its step through its own answer and through its
// close alike; the steps after it must come once, in order, either way.
TEST_F(ProgressionTest, TheItemRewardShowsItsItemAndItsAnswerCarriesTheChainOnOnce) {
  struct Case {
    const char* name;
    void (*answer)(PanelItemReward*);
  } const cases[] = {
      {"the close button", [](PanelItemReward* panel) { panel->OnClick_Close(); }},
      {"a video that did not finish", [](PanelItemReward* panel) { panel->OnCompleteAD(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartEngine();
    engine::PlayerPrefs::DeleteAll();
    engine::ui::UIToolkit::Install(true);
    Build();
    GlobalData::CurLevelID = 1;
    UserStorage::AddMyCat(1);
    UserStorage::AddMyCat(2);
    UserStorage::AddMyCat(3);
    UserStorage::SetPlayerRewardTotalCount(1);
    UserStorage::SetCurPlayer(4);
    Befriend(4, 18);
    UserStorage::SetTotalStar(45);

    Clear();
    ASSERT_EQ(CloseChain(PopupType::itemReward), std::vector<PopupType>{PopupType::playerReward});
    ASSERT_EQ(manager->GetTopPopupType(), PopupType::itemReward);
    EXPECT_EQ(itemReward->itemId, 1) << "the lowest reward order among the items in reach";
    EXPECT_EQ(itemReward->lblCondition->text(), engine::ui::Localization::Get("@getitem.condition.catcount"));

    c.answer(itemReward);
    const std::vector<PopupType> after = CloseChain();
    EXPECT_EQ(after, (std::vector<PopupType>{PopupType::Review, PopupType::levelUnlockConfirm}));
  }
}

TEST_F(ProgressionTest, EveryClearCountsTowardsTheReviewAfterItsGateSoTheFirstClearsCatNeverAsks) {
  Build();
  GlobalData::CurLevelID = 1;
  EXPECT_EQ(UserStorage::PlayerRewardTotalCount(), 0);
  EXPECT_EQ(UserStorage::ReviewIndex(), 1);
  // The first clear brings the first cat: nothing cleared before it, no review.
  UserStorage::SetCurPlayer(1);
  EXPECT_EQ(ClearAndCloseAll(), std::vector<PopupType>{PopupType::playerReward});
  EXPECT_EQ(UserStorage::PlayerRewardTotalCount(), 1);
  EXPECT_TRUE(UserStorage::HasCat(1)) << "the reward popup gives the cat";

  // Clears without a new cat count too, and never ask.
  for (int clears = 2; clears <= 3; ++clears) {
    EXPECT_EQ(ClearAndCloseAll(), std::vector<PopupType>{});
    EXPECT_EQ(UserStorage::PlayerRewardTotalCount(), clears);
  }

  // The next new cat, past the index: the review, which then waits five more.
  UserStorage::SetCurPlayer(2);
  Befriend(2, 6);
  EXPECT_EQ(ClearAndCloseAll(), (std::vector<PopupType>{PopupType::playerReward, PopupType::Review}));
  EXPECT_EQ(UserStorage::ReviewIndex(), 8);
  EXPECT_EQ(UserStorage::PlayerRewardTotalCount(), 4);

  // The next new cat is below the new index: no review. Three cats reach an item of the cat count.
  UserStorage::SetCurPlayer(3);
  Befriend(3, 12);
  EXPECT_EQ(ClearAndCloseAll(), (std::vector<PopupType>{PopupType::playerReward, PopupType::itemReward}));
  EXPECT_EQ(UserStorage::PlayerRewardTotalCount(), 5);

  // A player who answered the review is never asked again.
  UserStorage::SetReview(true);
  UserStorage::SetPlayerRewardTotalCount(20);
  UserStorage::SetCurPlayer(4);
  Befriend(4, 18);
  EXPECT_EQ(ClearAndCloseAll(), (std::vector<PopupType>{PopupType::playerReward, PopupType::itemReward}));
}

TEST_F(ProgressionTest, AStepWhosePopupCannotOpenPassesOnAtOnce) {
  Build({PopupType::playerReward, PopupType::levelUp});
  GlobalData::CurLevelID = 1;
  UserStorage::AddMyCat(2);
  UserStorage::SetCurPlayer(2);
  Befriend(2, 12);                // level-up due, popup missing
  UserStorage::SetTotalStar(45);  // the unlock after it still comes
  EXPECT_EQ(ClearAndCloseAll(), std::vector<PopupType>{PopupType::levelUnlockConfirm});

  UserStorage::SetCurPlayer(3);
  Befriend(3, 12);  // a new cat due, its popup missing: counted as none
  // The level the first clear unlocked stays open, so nothing further is due.
  EXPECT_EQ(ClearAndCloseAll(), std::vector<PopupType>{});
  EXPECT_EQ(UserStorage::PlayerRewardTotalCount(), 2) << "each clear counts, whether a cat came or not";
}

}  // namespace
