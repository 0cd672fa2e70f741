/*
 * Tests the popup shown before a stage starts: which kind a level opens, what it displays, and
 * what pressing start or close leads to. Each opening passes a callback whose answers are
 * collected, so a test can tell a true, a false and no answer at all apart. Tests that start a
 * stage run against the local backend and compare the lives stored there before and after.
 * Openings are followed by half a second of frames, because presses during the opening animation
 * are ignored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/tables/TableStage.h"
#include "tests/game/screens/stage/StageTestSupport.h"

namespace {

using Korvi::PopupType;
using Mode = VPanelStageReady::Mode;

class StageReadyTest : public stagetest::StageLobbyTest {
 public:
  // Opens the kind of `level` as an opener does and sets it up; the answers land in `answers`.
  VPanelStageReady* Open(int level, int stage, Mode mode = Mode::Start) {
    // The kind follows from the level, so callers pass only the id. When the manager opens
    // nothing, Set is skipped and null is returned for the test to check.
    auto* ready = manager->Open<VPanelStageReady>(VPanelStageReady::PopupTypeOf(level));
    if (ready) ready->Set(level, stage, mode, [this](bool started) { answers.push_back(started); });
    return ready;
  }
  int ShownStars(VPanelStageReady* ready) {
    int n = 0;
    for (auto& s : ready->stars) n += s->activeSelf() ? 1 : 0;
    return n;
  }
  std::vector<bool> answers;
};

TEST_F(StageReadyTest, TheLevelIdPicksTheKind) {
  // The border lies between 99 and 100: 99 is still the normal kind, 100 already the travel kind.
  EXPECT_EQ(VPanelStageReady::PopupTypeOf(1), PopupType::vask_StageReadyNormal);
  EXPECT_EQ(VPanelStageReady::PopupTypeOf(99), PopupType::vask_StageReadyNormal);
  EXPECT_EQ(VPanelStageReady::PopupTypeOf(100), PopupType::vask_StageReadyTravel);
  EXPECT_EQ(VPanelStageReady::PopupTypeOf(101), PopupType::vask_StageReadyTravel);
}

TEST_F(StageReadyTest, EveryLevelBackgroundHasItsThumbnail) {
  BuildStageLobby();
  // Walks the real level table, so a level added with a background that has no thumbnail fails
  // here, with its ID in the trace.
  for (const auto& level : TableLevelPack::instance()->GetAllDatas()) {
    SCOPED_TRACE(level.ID);
    auto texture = engine::Resources::Load<engine::Texture2D>(VPanelStageReady::ThumbnailPath(level.BgID));
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->width(), 0);
  }
  // The background number is padded to three digits: 7 becomes 007.
  EXPECT_EQ(VPanelStageReady::ThumbnailPath(7), "Thumbnail/Level/Level_007");
}

TEST_F(StageReadyTest, ShowsTheLevelTheStageAndTheStarsEarnedThere) {
  BuildStageLobby();
  // The first stage id of level 2 is taken from the tables rather than written down, so the cases
  // hold when the packs change.
  const int first = TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(2));
  // Only the second stage of the level gets a record, with two stars; its neighbour `first` must
  // still show none.
  TableStage::instance()->SetStageClear(2, first + 1, 2, 10, Korvi::GameClearResult::great);
  struct Case {
    int level, stage, stars;
  } const cases[] = {
      {2, first + 1, 2}, {2, first, 0}, {2, first + 100000, 0},  // outside the level's stage list: no record, no stars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    VPanelStageReady* ready = Open(c.level, c.stage);
    ASSERT_NE(ready, nullptr);
    EXPECT_EQ(ShownStars(ready), c.stars);
    EXPECT_EQ(ready->lblStage->text(), "Stage " + std::to_string(c.stage));
    EXPECT_EQ(ready->lblLevel->text(), "Level 2");
    ASSERT_NE(ready->texLevel->mainTexture, nullptr);
    StepSeconds(0.5);
    // Closed without a button so that the same popup can be opened for the next case, and so that
    // the callback is not run: `answers` must be empty at the end.
    manager->ClosePopupWithoutTween(ready->popupType);
    StepSeconds(0.5);
  }
  EXPECT_TRUE(answers.empty());
}

TEST_F(StageReadyTest, WithoutTheFeeTheShopOpensAndTheBackendIsNotCalled) {
  BuildStageLobby();
  StartBackend();
  // Comes after StartBackend, whose status call loads the player's balances and would replace
  // these zeros.
  GameData::instance().SetLife(0, 0);
  GameData::instance().SetItemTket(0, true);
  struct Case {
    const char* name;
    int level;
    Mode mode;
    // The shop that must open: level 1 is the normal kind and costs a life, level 101 the travel
    // kind and costs a ticket.
    stagetest::FakeShop* shop;
  } const cases[] = {
      {"no life", 1, Mode::Start, shopLife},
      {"no life, next", 1, Mode::Next, shopLife},
      {"no ticket", 101, Mode::Start, shopTket},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VPanelStageReady* ready = Open(c.level, 1, c.mode);
    ASSERT_NE(ready, nullptr);
    // Called directly in the frame of the opening, before any animation time has passed.
    ready->OnClick_Start();
    EXPECT_FALSE(IsOpen(c.shop->popupType)) << "a press during the opening does nothing";
    StepSeconds(0.5);
    Tap(ready->btnStart.get());
    EXPECT_TRUE(IsOpen(c.shop->popupType));
    EXPECT_TRUE(c.shop->closeAfterPurchase);
    EXPECT_EQ(c.shop->fetches, 1);
    EXPECT_TRUE(IsOpen(ready->popupType)) << "the popup stays beneath the shop";
    manager->ClosePopupWithoutTween(c.shop->popupType);
    manager->ClosePopupWithoutTween(ready->popupType);
    StepSeconds(0.5);
    // Two cases share the life shop, so its count goes back to 0; otherwise the second would read
    // 2 where 1 is expected.
    c.shop->fetches = 0;
  }
  // Gives a request sent by mistake time to reach the backend before the counts are read.
  Settle();
  EXPECT_EQ(server->RequestCount("/api/game/start"), 0);
  EXPECT_EQ(server->RequestCount("/api/game/next"), 0);
}

TEST_F(StageReadyTest, AStartSpendsOneLifeClosesThePopupAndTellsTheOpener) {
  BuildStageLobby();
  StartBackend();
  // Read from the backend, not from the client's game data, so the test sees what was really
  // charged.
  const int lives = Stored("life");
  for (Mode mode : {Mode::Start, Mode::Next}) {
    SCOPED_TRACE(static_cast<int>(mode));
    answers.clear();
    // One round starts stage 2 and the other goes on to stage 3. Each costs a life, hence the two
    // fewer at the end.
    VPanelStageReady* ready = Open(1, mode == Mode::Start ? 2 : 3, mode);
    StepSeconds(0.5);
    Tap(ready->btnStart.get());
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(IsOpen(ready->popupType));
    EXPECT_FALSE(manager->IsBlocked());
  }
  EXPECT_EQ(Stored("life"), lives - 2);
}

TEST_F(StageReadyTest, AFailedOrSlowStartLeavesThePopupOpenAndUnblockedAndCostsNoSecondLife) {
  BuildStageLobby();
  StartBackend();
  const int lives = Stored("life");
  struct Case {
    const char* name;
    backend::Fault fault;
    std::chrono::milliseconds delay;
  } const cases[] = {
      {"server error", backend::Fault::Http500, {}},
      {"dropped", backend::Fault::DropConnection, {}},
      // Last: the backend carries a slow start out after the client gave up on it.
      {"slow past the time-out", backend::Fault::Slow, std::chrono::milliseconds(1500)},
  };
  VPanelStageReady* ready = Open(1, 2);
  StepSeconds(0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fault == backend::Fault::Slow) {
      // Shortened for the slow case alone: the client gives up after 500 ms while the backend
      // holds the request for 1500 ms.
      settings.requestTimeout = std::chrono::milliseconds(500);
      GameService::Configure(settings);
    }
    // The fault applies to one request, so each case injects its own and the final start meets
    // none.
    server->InjectFault(c.fault, 1, c.delay);
    Tap(ready->btnStart.get());
    Settle();
    EXPECT_EQ(errorPopup->state, ResponseState::NETWORK_ERROR);
    CloseError();
    EXPECT_TRUE(IsOpen(ready->popupType));
    EXPECT_FALSE(manager->IsBlocked());
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(GameService::isBusy()) << "the start is not repeated by itself";
  }
  // Real time, not frames, since the delay runs in the backend. Without this wait the life might
  // be read before the late start is carried out.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  // The server error and the dropped connection cost nothing; the one life belongs to the slow
  // start.
  EXPECT_EQ(Stored("life"), lives - 1) << "the slow start was carried out";
  settings.requestTimeout = std::chrono::milliseconds(5000);
  GameService::Configure(settings);
  // The same stage is started again after the lost answer. The opener now hears true, once, and
  // the stored lives stay where the slow start left them.
  Tap(ready->btnStart.get());
  Settle();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(Stored("life"), lives - 1) << "the start repeated after a lost answer is free";
}

TEST_F(StageReadyTest, OnlyTheCloseButtonAnswersFalse) {
  BuildStageLobby();
  VPanelStageReady* ready = Open(1, 2);
  // Pressed with no frames in between, while the popup is still opening.
  PressBack();
  EXPECT_TRUE(IsOpen(ready->popupType)) << "not before it stands open";
  StepSeconds(0.5);
  PressBack();
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(ready->popupType));
  EXPECT_TRUE(answers.empty()) << "the back key tells the opener nothing";

  // The back key left `answers` empty, so the single false expected at the end can only come from
  // this second opening.
  ready = Open(1, 2);
  StepSeconds(0.5);
  Tap(ready->btnClose.get());
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(ready->popupType));
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
