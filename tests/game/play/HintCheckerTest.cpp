/*
 * Tests the hint that appears by itself when the player stays idle. The checker waits from the
 * last release, searches the shared game board for a solution a little each frame, and sends
 * ShowHint with the result. Once the puzzle's allowance of hints is spent, it sends
 * ShowHintButtonGuide instead. It works between Enter and Exit and is steered by bus events such
 * as CreatePuzzle, OpenPanel and ClearLevel. The fixture keeps what it hears with the time since
 * the last release, so the tests can check both order and delay.
 */
#include "game/play/HintChecker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "game/play/GameControllerBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"
#include "puzzle/board/Puzzle.h"
#include "shell/run/GlobalData.h"
#include "tests/support/EngineFixture.h"

using Korvi::EventBus;
using Korvi::GameEventType;
using Korvi::PopupType;

namespace {

constexpr auto H = BlockOrientation::Horizontal;
constexpr auto V = BlockOrientation::Vertical;

// Solved in four slides: the V3 down, the top H2 right, the V2 up, the cat out.
std::vector<Block> SolvableBlocks() {
  // Numbers are row, column and length. The cat in row 2 is blocked by the V2 in column 2 and the
  // V3 in column 4. The V3 has to go down first, which frees row 0 for the H2 to slide right, and
  // that makes room for the V2 to go up. Index 3, the H3 in row 3, is not needed for the solution,
  // so a test can shift it.
  return {Block(H, Korvi::BlockType::player, 2, 0, 2), Block(V, Korvi::BlockType::obstacle, 1, 2, 2),
          Block(H, Korvi::BlockType::obstacle, 0, 2, 2), Block(H, Korvi::BlockType::obstacle, 3, 0, 3),
          Block(V, Korvi::BlockType::obstacle, 0, 4, 3)};
}

class HintCheckerTest : public EngineTest {
 protected:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    EngineTest::SetUp();
    engine::TouchGestures::Install();
    GameControllerBase::GameBoard().emplace(SolvableBlocks());
    // A puzzle with the plain settings: a hint after 5 seconds, three times. Tests that do not set
    // their own level rely on these numbers.
    GlobalData::CurLevelID = 2;
    GlobalData::CurPuzzleID = 7;
    checker = engine::GameObject::Create("GameController")->AddComponent<HintChecker>();
    // Two handlers listen to the same events: the first records names and times, the second takes
    // the solution out of ShowHint.
    subscriptions.push_back(EventBus::Subscribe<GameEventType>(this, &HintCheckerTest::Heard));
    subscriptions.push_back(EventBus::Subscribe<GameEventType>(this, &HintCheckerTest::HeardHint));
  }
  void TearDown() override {
    // The board is static and would otherwise carry over into the next test.
    GameControllerBase::GameBoard().reset();
    EngineTest::TearDown();
  }

  void Heard(GameEventType type) {
    switch (type) {
      case GameEventType::ShowHint:
      case GameEventType::HideHint:
      case GameEventType::ShowHintButtonGuide:
      case GameEventType::HideHintButtonGuide:
        events.push_back({std::string(Korvi::ToString(type)), engine::Time::timeAsDouble() - since});
        break;
      default:
        break;
    }
  }
  void HeardHint(GameEventType type, const Korvi::Value& param) {
    if (type != GameEventType::ShowHint) return;
    const BoardSolution* solution = BoxedBoardSolution::From(param);
    ASSERT_NE(solution, nullptr) << "ShowHint carries the solution";
    // Copied, so that a test can look at the solution after the event is over.
    shownSolution = *solution;
  }

  /// A finger put down and lifted somewhere; times count from the lift.
  void Release() {
    engine::Input::InjectPointerDown({100, 100});
    // The frame between down and up lets the press be seen before it is lifted.
    StepFrames(1);
    engine::Input::InjectPointerUp({100, 100});
    StepFrames(1);
    // Taken after the frame that handles the release. Events sent by the release itself are
    // therefore still timed from the release before.
    since = engine::Time::timeAsDouble();
  }
  /// A new puzzle, entered and then released once.
  void NewPuzzle() {
    // The checker takes its idle time and allowance for the current level and puzzle at this
    // event, so GlobalData must be set before the call.
    EventBus::Dispatch(GameEventType::CreatePuzzle);
    Release();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
  }
  // Time of the first event of that name, or -1 when there was none.
  double TimeOf(const std::string& name) const {
    for (const auto& e : events)
      if (e.name == name) return e.at;
    return -1;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events) n += e.name == name;
    return n;
  }

  struct Heard_ {
    std::string name;
    double at;  // seconds after the last release
  };
  HintChecker* checker = nullptr;
  std::vector<Heard_> events;
  std::optional<BoardSolution> shownSolution;  // the last one shown
  double since = 0;
};

TEST_F(HintCheckerTest, IdleTimeAndAllowanceFollowTheLevelAndPuzzleThenTheGuideTakesOver) {
  // In level 1, puzzles 26 to 50 wait 4 seconds and allow 4 hints, and 13 to 25 wait 5 seconds and
  // allow 5. The rows on both sides of these ranges, and those of other levels, get 5 seconds and
  // 3 hints.
  struct Case {
    int level, puzzle;
    double idle;  // seconds from a release to the hint
    int hints;
  } const cases[] = {
      {1, 30, 4, 4}, {1, 26, 4, 4}, {1, 50, 4, 4}, {1, 13, 5, 5}, {1, 25, 5, 5},
      {1, 12, 5, 3}, {1, 51, 5, 3}, {2, 30, 5, 3}, {3, 1, 5, 3},
  };
  // Entered once for all rows; each new puzzle must bring its own idle time and a full allowance.
  checker->Enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "-" + std::to_string(c.puzzle));
    GlobalData::CurLevelID = c.level;
    GlobalData::CurPuzzleID = c.puzzle;
    NewPuzzle();
    for (int shown = 0; shown < c.hints; shown++) {
      events.clear();
      // Stops 0.1 seconds short of the idle time, and the next step ends 0.1 seconds past it. With
      // 4 seconds that is 3.9 and then 4.1.
      StepSeconds(c.idle - 0.1);
      EXPECT_EQ(Count("ShowHint"), 0) << "not before the idle time, hint " << shown;
      StepSeconds(0.2);
      ASSERT_EQ(Count("ShowHint"), 1) << "hint " << shown;
      EXPECT_NEAR(TimeOf("ShowHint"), c.idle, 0.05);
      // Ten seconds cover at least two more idle periods, so a checker that started again by
      // itself would be noticed.
      StepSeconds(10);
      EXPECT_EQ(Count("ShowHint"), 1) << "shown once until the next release";
      Release();
    }
    // The allowance is spent: each idle period now shows the guide at the hint button.
    for (int i = 0; i < 2; i++) {
      events.clear();
      StepSeconds(c.idle + 0.1);
      EXPECT_EQ(Names(), std::vector<std::string>{"ShowHintButtonGuide"});
      EXPECT_NEAR(TimeOf("ShowHintButtonGuide"), c.idle, 0.05);
      events.clear();
      Release();
      // A release sends both hide events, in this order, even though just the guide was showing.
      EXPECT_EQ(Names(), (std::vector<std::string>{"HideHint", "HideHintButtonGuide"})) << "a release hides it";
    }
  }
}

TEST_F(HintCheckerTest, TheHintIsTheSolutionOfTheBoardAtTheMomentTheSearchStarted) {
  checker->Enter();
  NewPuzzle();
  // Just past the 5 seconds, while the board has not been touched, so the search below starts from
  // the same position.
  StepSeconds(5.1);
  ASSERT_TRUE(shownSolution);
  // Solves the same board in one go, as the measure for the solution that was found frame by
  // frame.
  const auto expected = Puzzle::FindSolutionBFS(*GameControllerBase::GameBoard());
  ASSERT_TRUE(expected);
  EXPECT_EQ(shownSolution->MoveCount, 4);
  ASSERT_EQ(shownSolution->ToArray().size(), expected->ToArray().size());
  for (size_t i = 0; i < expected->ToArray().size(); i++)
    EXPECT_EQ(shownSolution->ToArray()[i].ID(), expected->ToArray()[i].ID()) << "board " << i;
}

TEST_F(HintCheckerTest, ASlowSearchShowsTheHintWhenItEndsAndAReleaseMeanwhileStopsIt) {
  checker->Enter();
  // Long frames slow the frame-stepped search down past the idle time.
  constexpr double kLongFrame = 0.25;
  NewPuzzle();
  const std::string startId = GameControllerBase::GameBoard()->ID();
  StepSeconds(3, kLongFrame);
  // The current board changes in place under the running search (as a drag's
  // release would): the search keeps the blocks it started from.
  const int column = GameControllerBase::GameBoard()->Blocks()[3].Column();
  // Moves the H3 from column 0 to column 1. If the search read the live board, its first board
  // would no longer match the ID taken above.
  GameControllerBase::GameBoard()->AddNewValue(3, 1);
  StepSeconds(2.1, kLongFrame);
  EXPECT_EQ(Count("ShowHint"), 0) << "the idle time is over but the solution is not known yet";
  // The checker remembers that the wait is over, so the hint can go out as soon as the solution
  // arrives.
  EXPECT_TRUE(checker->hintTimeOver);
  StepSeconds(30, kLongFrame);
  ASSERT_EQ(Count("ShowHint"), 1);
  const double slowSearch = TimeOf("ShowHint");
  EXPECT_GT(slowSearch, 5.3);
  ASSERT_TRUE(shownSolution);
  // The solution must start from the board as it was when the search began, not from the shifted
  // one.
  EXPECT_EQ(shownSolution->ToArray().front().ID(), startId);
  EXPECT_EQ(shownSolution->ToArray().front().Blocks(), SolvableBlocks()) << "the start board's own blocks, unmoved";
  EXPECT_EQ(shownSolution->MoveCount, 4);
  // Puts the block back, so that the second search has the same work and slowSearch is a fair
  // measure for it.
  GameControllerBase::GameBoard()->AddNewValue(3, column);

  // A release while the search runs stops it: nothing from that idle period.
  Release();
  StepSeconds(3, kLongFrame);
  ASSERT_TRUE(checker->hintFinder) << "searching";
  events.clear();
  Release();
  EXPECT_FALSE(checker->hintFinder);
  EXPECT_FALSE(checker->solution);
  // The stopped search was about 3 seconds ahead. Had it lived on, its hint would fall inside this
  // span, while the new one is due around slowSearch, half a second later.
  StepSeconds(slowSearch - 0.5, kLongFrame);
  EXPECT_EQ(Count("ShowHint"), 0);
  StepSeconds(1.5, kLongFrame);
  EXPECT_EQ(Count("ShowHint"), 1) << "the new idle period's hint";
  // The search that was stopped used up nothing: 3 less the two hints shown leaves 1.
  EXPECT_EQ(checker->hintRemainCount, 1) << "two hints shown of three";
}

TEST_F(HintCheckerTest, ThePauseAndHintPopupsStopItAndClosingThemStartsAFreshWaitWithWhatIsLeft) {
  checker->Enter();
  NewPuzzle();
  StepSeconds(5.1);
  // One of the three hints is spent here, which leaves one for each of the two popups below.
  ASSERT_EQ(Count("ShowHint"), 1);
  for (PopupType popup : {PopupType::pause, PopupType::hint}) {
    SCOPED_TRACE(Korvi::ToString(popup));
    events.clear();
    EventBus::Dispatch(GameEventType::OpenPanel, Korvi::Value(popup));
    // Opening the popup hides the hint at once, without waiting for a release.
    EXPECT_EQ(Names(), (std::vector<std::string>{"HideHint", "HideHintButtonGuide"}));
    EXPECT_FALSE(checker->on);
    StepSeconds(12);
    // A release must not start the wait again while the checker is off; the 12 seconds after it
    // would be long enough for a hint.
    Release();
    StepSeconds(12);
    EXPECT_EQ(Count("ShowHint"), 0) << "off while the popup is open, releases included";

    EventBus::Dispatch(GameEventType::ClosePanel, Korvi::Value(popup));
    // Closing the popup starts the wait by itself, with no release, so the time is counted from
    // here.
    since = engine::Time::timeAsDouble();
    StepSeconds(5.1);
    EXPECT_EQ(Count("ShowHint"), 1);
    EXPECT_NEAR(TimeOf("ShowHint"), 5, 0.05);
  }
  EXPECT_EQ(checker->hintRemainCount, 0) << "the allowance is not restored";

  // Other popups leave it running.
  Release();
  events.clear();
  EventBus::Dispatch(GameEventType::OpenPanel, Korvi::Value(PopupType::vask_ShopHint));
  StepSeconds(5.1);
  // The guide is the sole event: this popup hid nothing and did not stop the wait. It is the guide
  // and not a hint because the allowance is spent.
  EXPECT_EQ(Names(), std::vector<std::string>{"ShowHintButtonGuide"});
}

TEST_F(HintCheckerTest, StaysSilentOffAndOnTutorialStagesAndWithoutASolution) {
  // Each row is one reason to stay silent. CreatePuzzle in the stop column means that no further
  // event is sent.
  struct Case {
    const char* name;
    bool enter;
    int level, puzzle;
    bool solvable;
    GameEventType stop;  // dispatched after the puzzle is built; CreatePuzzle for none
  } const cases[] = {
      {"never entered", false, 2, 7, true, GameEventType::CreatePuzzle},
      {"a tutorial stage", true, 1, 2, true, GameEventType::CreatePuzzle},
      {"a board without solution", true, 2, 7, false, GameEventType::CreatePuzzle},
      {"after the clear", true, 2, 7, true, GameEventType::ClearLevel},
      {"in hint mode", true, 2, 7, true, GameEventType::StartHintMode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalData::CurLevelID = c.level;
    GlobalData::CurPuzzleID = c.puzzle;
    if (c.solvable) {
      GameControllerBase::GameBoard().emplace(SolvableBlocks());
    } else {
      // The fixed block of length 1 stands in the cat's own row and cannot be moved, so no slide
      // ever frees the way out.
      GameControllerBase::GameBoard().emplace(std::vector<Block>{Block(H, Korvi::BlockType::player, 2, 0, 2),
                                                                 Block(V, Korvi::BlockType::obstacleFixed, 2, 4, 1)});
    }
    // The row that never enters comes first, before any Enter in this test, and each later row
    // begins after the Exit of the one before.
    if (c.enter) checker->Enter();
    EventBus::Dispatch(GameEventType::CreatePuzzle);
    if (c.stop != GameEventType::CreatePuzzle) EventBus::Dispatch(c.stop);
    // Three releases with 8 seconds after each, longer than the idle time of 5, give every row
    // several chances to break the silence.
    for (int i = 0; i < 3; i++) {
      Release();
      StepSeconds(8);
    }
    EXPECT_EQ(Count("ShowHint"), 0);
    EXPECT_EQ(Count("ShowHintButtonGuide"), 0);
    // The tutorial stage is silent although its allowance is loaded as usual, so the silence does
    // not come from a count of 0.
    if (c.level == 1 && c.enter) EXPECT_EQ(checker->hintRemainCount, 3) << "the allowance is still set";
    checker->Exit();
    // The list is shared by all rows, so it is emptied before the next one.
    events.clear();
  }
}

}  // namespace
