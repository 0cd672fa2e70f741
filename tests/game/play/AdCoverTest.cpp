// A full-screen ad over a stage being played: a drag on the ad moves no block
// under it; once the ad's own close has ended it, the same drag does.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/net/Reachability.h"
#include "platform/sdk/AdNetwork.h"
#include "puzzle/board/Puzzle.h"
#include "services/ads/AdsManager.h"
#include "tests/game/play/PlayFixture.h"

namespace {

class AdCoverTest : public playtest::PlayTest {
 public:
  void SetUp() override {
    engine::net::Reachability::SetOverride(true);  // interstitials are refused offline
    PlayTest::SetUp();
  }
  void TearDown() override {
    // The base teardown still runs under the forced online state; the override is global and is
    // given up last, so that it does not reach the next test.
    PlayTest::TearDown();
    engine::net::Reachability::SetOverride(std::nullopt);
  }
};

TEST_F(AdCoverTest, ADragOnAFullScreenAdMovesNoBlockUnderIt) {
  engine::AdNetwork& network = engine::AdNetwork::Instance();
  for (engine::AdFormat format : {engine::AdFormat::Rewarded, engine::AdFormat::Interstitial}) {
    SCOPED_TRACE(format == engine::AdFormat::Rewarded ? "rewarded video" : "interstitial");
    ASSERT_NO_FATAL_FAILURE(EnterStage(1, 4));
    // The solver gets a board built from a copy of the blocks, so the live board stays as it is.
    // The first board of the solution is the start and the second the position after one move.
    const auto solution = Puzzle::FindSolutionBFS(Board(std::vector<Block>(board().Blocks())));
    ASSERT_TRUE(solution);
    const std::vector<Board> boards = solution->ToArray();
    const int index = boards[1].HighlightIndex();
    const int cells = Delta(boards[0].Blocks()[index], boards[1].Blocks()[index]);
    const Block before = board().Blocks()[index];

    AdsManager::OnEnd ignored = [](bool) {};
    if (format == engine::AdFormat::Rewarded)
      AdsManager::instance()->ShowRewardVideo(ignored);
    else
      AdsManager::instance()->ShowInterstitial(ignored);
    // Waits for both the ad and the end of any popup opening, so that the drag meets the ad and
    // not a popup's animation.
    for (int i = 0; i < 300 && (!network.showing() || manager->IsPopupOpening()); ++i) StepFrames(1);
    ASSERT_NE(network.showing(), nullptr);

    Drag(index, cells);
    EXPECT_EQ(board().Blocks()[index].Column(), before.Column()) << "the block stayed under the ad";
    EXPECT_EQ(board().Blocks()[index].Row(), before.Row());

    network.showing()->PressClose();
    for (int i = 0; i < 60 && network.showing(); ++i) StepFrames(1);
    ASSERT_EQ(network.showing(), nullptr);
    CloseAllPopups();
    Drag(index, cells);
    // Folds the cell into one number, so a change of either coordinate shows: column 2, row 5
    // gives 25, and column 3, row 5 gives 35.
    EXPECT_NE(board().Blocks()[index].Column() * 10 + board().Blocks()[index].Row(),
              before.Column() * 10 + before.Row())
        << "with the ad gone the drag moves the block";
  }
}

}  // namespace
