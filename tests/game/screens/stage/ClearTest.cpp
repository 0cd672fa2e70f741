/*
 * Plays the popup shown after a cleared stage and checks it through its state, the events it sends
 * and the pixels it draws. The popup runs an opening act of stars, coins and friendship, which
 * ends by itself or by a skip, and then offers the ways on: next, stages, replay and a rewarded
 * video. The fixture opens it with callbacks that log into `clicks` and count `actEnds`, while an
 * event listener fills `adEvents` and `rewardOpens`. Time passes only when a test steps or pumps
 * it, so waits mark points in the act. The video tests finish a stage on the test backend first,
 * because a claim without one is refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "game/art/CatTemplates.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/engine/Subscription.h"
#include "platform/render/Display.h"
#include "platform/sdk/AdNetwork.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "services/ads/AdsManager.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/game/screens/LayoutChecks.h"
#include "tests/game/screens/stage/StageTestSupport.h"

namespace {

using Korvi::GameClearResult;
using Korvi::GameEventType;
using Korvi::PopupType;

// Lobby fixture with a recorder for what the clear popup reports. Callbacks and events write into
// its fields, which start fresh for each test but not for each row inside a test.
class ClearTest : public stagetest::StageLobbyTest {
 public:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    StageLobbyTest::SetUp();
    CatTemplates::Register();
    // The listener captures `this`, so its subscription is kept in the fixture and not left to run
    // beyond it.
    subscriptions.push_back(Korvi::EventBus::Subscribe<GameEventType>(
        Korvi::Callback<GameEventType, const Korvi::Value&>::Anonymous([this](GameEventType t, const Korvi::Value& v) {
          if (t == GameEventType::OpenPanel && v == Korvi::Value(PopupType::hintStageReward)) ++rewardOpens;
          // The payload is read as a string only for the two ad events, since other events carry
          // other types, such as a PopupType for OpenPanel. An entry looks like "CLICK_AD
          // clear_Hint".
          if (t == GameEventType::CLICK_AD || t == GameEventType::AD_END)
            adEvents.push_back(std::string(Korvi::ToString(t)) + " " + v.Get<std::string>());
        })));
  }
  void TearDown() override {
    // Ad workers have to finish before the lobby that they may still report to is torn down.
    engine::AdNetwork::Instance().JoinWorkers();
    StageLobbyTest::TearDown();
  }

  // Puzzle ids belong to a level's pack, so the tests build them from its first or last id:
  // First(3) + 4 is the fifth stage of level 3.
  static int First(int level) {
    return TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(level));
  }
  static int Last(int level) {
    return TablePuzzle::instance()->GetEndPuzzleID(TableLevelPack::instance()->GetLevelPack(level));
  }
  // Opens the clear popup as the game controller does, after a clear of (level, puzzle).
  PanelClear* Open(int level, int puzzle, int stars, GameClearResult result = GameClearResult::great) {
    // Set() is not told which stage was cleared. The popup learns it from these globals, so they
    // are written before it opens.
    GlobalData::CurLevelID = level;
    GlobalData::CurPuzzleID = puzzle;
    auto* popup = manager->Open<PanelClear>(PopupType::clear);
    if (!popup) return nullptr;
    // Makes a callback that logs its label, with " watched" added if a video was seen. A popup
    // type other than `clear` adds " ?", which makes the exact comparisons in the tests fail.
    auto note = [this](const char* what) {
      return [this, what](PopupType type, bool watched) {
        clicks.push_back(std::string(what) + (watched ? " watched" : "") + (type == PopupType::clear ? "" : " ?"));
      };
    };
    popup->Set(
        12, stars, stars, result, false, [this] { ++actEnds; }, note("stages"), note("next"), note("replay"));
    return popup;
  }
  // Skips the closing tween, then lets half a second pass so that the next popup opens on a
  // settled screen.
  void Close() {
    manager->ClosePopupWithoutTween(PopupType::clear);
    StepSeconds(0.5);
  }
  // A frame's colour at the centre of `target` on the screen.
  engine::Color32 PixelAt(const engine::GameObject* target) {
    // A new frame is drawn first, so that the capture holds changes made since the last step, such
    // as a probe that was just moved.
    StepFrames(1);
    auto frame = engine::RenderPipeline::CaptureScreen();
    const engine::Vector2 p = ScreenPoint(target->transform());
    return frame->GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  // How many pixels of a frame inside the box of `label`'s text are dark enough to be its ink.
  int DarkPixelsIn(engine::ui::UILabel* label) {
    StepFrames(1);
    auto frame = engine::RenderPipeline::CaptureScreen();
    // The box is centred on the label and sized by its printed text, not by the widget, so empty
    // space around the words is left out.
    const engine::Vector2 centre = ScreenPoint(label->transform()), half = label->printedSize() * 0.5f;
    int dark = 0;
    for (int y = static_cast<int>(centre.y - half.y); y < static_cast<int>(centre.y + half.y); ++y)
      for (int x = static_cast<int>(centre.x - half.x); x < static_cast<int>(centre.x + half.x); ++x) {
        const engine::Color32 c = frame->GetPixel32(x, y);
        // The brightest channel has to be under 150, so a strong colour such as a full red does
        // not pass for dark ink.
        if (std::max({c.r, c.g, c.b}) < 150) ++dark;
      }
    return dark;
  }
  // Accepts null as not shown, and looks at the parents too: an active button under a hidden
  // parent does not count.
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

  std::vector<std::string> clicks;
  std::vector<std::string> adEvents;
  int actEnds = 0;
  int rewardOpens = 0;
};

// Checks where next leads after a clear: to the following stage of the pack, or from a pack's last
// stage to the first stage of the next level. For levels 17 and 101 the last stage leads nowhere,
// and the button is hidden.
TEST_F(ClearTest, TheNextStageFollowsTheRealLevelTable) {
  BuildStageLobby();
  struct Case {
    const char* name;
    int level, puzzle;
    std::optional<std::pair<int, int>> target;  // none: next is locked
  } const cases[] = {
      {"mid-pack", 3, First(3) + 4, std::pair{3, First(3) + 5}},
      {"last stage of level 1", 1, Last(1), std::pair{2, First(2)}},
      {"last stage of level 16 goes on to the hard level 17", 16, Last(16), std::pair{17, First(17)}},
      {"last stage of the hard level 17", 17, Last(17), std::nullopt},
      {"last stage of the travel level 101", 101, Last(101), std::nullopt},
      {"mid-pack of a travel level", 101, First(101), std::pair{101, First(101) + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A locked target would leave the button without effect, as the next test shows, so it is
    // opened up before the popup appears.
    if (c.target) TableStage::instance()->Unlock(c.target->first, c.target->second);
    PanelClear* popup = Open(c.level, c.puzzle, 3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->IsNextLocked(), !c.target.has_value());
    StepSeconds(0.5);
    // Ends the opening act, as the ways on stay hidden while it runs.
    Tap(popup->btnActSkip.get());
    EXPECT_EQ(Shown(popup->btnNext.get()), c.target.has_value()) << "a locked next is hidden";
    // Calls the handler directly, so the rows with a hidden button also prove that the handler
    // itself opens nothing.
    popup->OnClick_Next();
    StepSeconds(0.5);
    if (c.target) {
      // Normal and travel levels use different ready popups, so the expected kind is worked out
      // from the target level.
      const PopupType kind = VPanelStageReady::PopupTypeOf(c.target->first);
      auto* ready = dynamic_cast<VPanelStageReady*>(manager->GetOpeningPopup(kind));
      ASSERT_NE(ready, nullptr);
      EXPECT_EQ(ready->level, c.target->first);
      EXPECT_EQ(ready->stage, c.target->second);
      EXPECT_EQ(ready->mode, VPanelStageReady::Mode::Next);
      manager->ClosePopupWithoutTween(kind);
    } else {
      // With no target there is no level to derive a kind from, so both are checked.
      EXPECT_FALSE(IsOpen(PopupType::vask_StageReadyNormal));
      EXPECT_FALSE(IsOpen(PopupType::vask_StageReadyTravel));
    }
    Close();
  }
}

// Here a following stage exists in the table but the player has not unlocked it. Tapping next must
// then open no ready popup.
TEST_F(ClearTest, ALockedTargetStageLeavesTheNextButtonInert) {
  BuildStageLobby();
  PanelClear* popup = Open(3, First(3) + 4, 1);
  StepSeconds(0.5);
  Tap(popup->btnActSkip.get());
  // Guards the setup: were the stage open already, the check at the end would be testing something
  // else.
  ASSERT_TRUE(TableStage::instance()->IsLocked(3, First(3) + 5));
  Tap(popup->btnNext.get());
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(PopupType::vask_StageReadyNormal));
}

// Counting live particles would still pass if the popup covered them, so the test also measures
// the pixels that the sparkles put on screen.
TEST_F(ClearTest, EachLandingStarsSparklesAreDrawnOverThePopup) {
  BuildStageLobby();
  PanelClear* popup = Open(1, First(1) + 1, 3, GameClearResult::perfect);
  auto* sparkles = popup->starParticles[0]->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(sparkles, nullptr);
  // Waits for the first particle instead of a fixed time, and gives up after 300 frames so that a
  // star which does not land fails the assertion below and does not hang the test.
  for (int i = 0; i < 300 && sparkles->particleCount() == 0; ++i) StepFrames(1);
  ASSERT_GT(sparkles->particleCount(), 0) << "the first star landed";
  StepFrames(3);
  auto* renderer = sparkles->GetComponent<engine::ParticleSystemRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_GT(layoutcheck::DrawnPixels(renderer), 300) << "sparkles show around the star";
}

// Follows the whole act without a skip and checks the popup at each stage: at opening, after the
// coins are counted, after the friendship gauge has run, and after leaving through stages.
TEST_F(ClearTest, TheOpeningActShowsTheStarsThenTheFriendshipThenOffersTheWaysOn) {
  BuildStageLobby();
  UserStorage::SetCurPlayer(1);
  UserStorage::AddMyCat(1);
  // Adds the difference, so the friendship ends at 6 whatever it was. That total already includes
  // the 2 stars of this clear, which is why the popup starts at 6 - 2 = 4 and counts up to 6.
  UserStorage::AddCatFriendShip(1, 6 - UserStorage::GetFriendShip(1));
  // The gained coins are global, so they are cleared before 30 + 4 = 34 is put together.
  GlobalData::ResetGainedCoinInGame();
  GlobalData::IncrRewardCoin(30);
  GlobalData::IncrSearchedCoin(4);
  const int total = PanelClear::FriendShipTotal(1);

  PanelClear* popup = Open(1, First(1) + 1, 2, GameClearResult::perfect);
  EXPECT_EQ(popup->lblResult->text(), "Perfect");
  EXPECT_EQ(popup->lblMove->text(), "Moves: 12");
  EXPECT_EQ(popup->lblFriendShipProgress->text(), "4/" + std::to_string(total)) << "before the stars just earned";
  EXPECT_TRUE(popup->stars[0]->activeSelf());
  EXPECT_TRUE(popup->stars[1]->activeSelf());
  EXPECT_FALSE(popup->stars[2]->activeSelf());
  EXPECT_TRUE(popup->starParticles[1]->activeSelf());
  EXPECT_FALSE(popup->starParticles[2]->activeSelf());
  // The cast gives the buttons one common type, so that a single list can hold them.
  for (const engine::Component* b : {static_cast<const engine::Component*>(popup->btnNext.get()),
                                     static_cast<const engine::Component*>(popup->btnStages.get()),
                                     static_cast<const engine::Component*>(popup->btnReplay.get()),
                                     static_cast<const engine::Component*>(popup->btnInven.get())})
    EXPECT_FALSE(Shown(b));
  // The skip button works just during the act; once the act has ended it is checked to be
  // disabled.
  EXPECT_TRUE(popup->btnActSkip->isEnabled());
  EXPECT_EQ(popup->lblGainedCoin->text(), "0");
  StepFrames(3);
  EXPECT_EQ(popup->lblGainedCoin->text(), "0") << "the coins wait for the end of the opening";

  StepSeconds(0.9);  // opened, and the coins counted
  EXPECT_EQ(popup->lblGainedCoin->text(), "34");
  EXPECT_EQ(actEnds, 0);
  // Coins come first and the gauge after them. The act counts as ended when the gauge is done,
  // which is why `actEnds` was still 0 a moment ago.
  StepSeconds(1.2);  // the friendship gauge
  EXPECT_EQ(actEnds, 1);
  EXPECT_EQ(popup->lblFriendShipProgress->text(), "6/" + std::to_string(total));
  EXPECT_FLOAT_EQ(popup->friendShipGaugeActor->gauge->value(), 6.0f / total);
  {
    // The fill grows from the frame's left end: drawn there, not yet at the right end.
    engine::GameObject* frame = popup->friendShipGaugeActor->gameObject();
    // The probes are children of the frame and sit 10 units inside either end, measured from its
    // centre, so they follow the gauge if the layout moves.
    const float half = frame->GetComponent<engine::ui::UIWidget>()->width() / 2.0f;
    engine::GameObject* left = engine::GameObject::Create("probe", frame->transform());
    engine::GameObject* right = engine::GameObject::Create("probe", frame->transform());
    left->transform()->SetLocalPosition({-half + 10, 0, 0});
    right->transform()->SetLocalPosition({half - 10, 0, 0});
    const engine::Color32 start = PixelAt(left), end = PixelAt(right);
    EXPECT_GT(start.r, 200);
    EXPECT_LT(start.g, 190) << "the pink fill at the left end";
    // Compared with the left end instead of a fixed colour: the unfilled frame has to be clearly
    // greener than the pink fill.
    EXPECT_GT(end.g, start.g + 30) << "the frame, unfilled, at the right end";
  }
  EXPECT_TRUE(Shown(popup->btnNext.get()));
  EXPECT_TRUE(Shown(popup->btnStages.get()));
  EXPECT_TRUE(Shown(popup->btnReplay.get()));
  EXPECT_FALSE(popup->btnActSkip->isEnabled());

  // The two stars earned are drawn filled, the third is the empty mark.
  const engine::Color32 earned = PixelAt(popup->stars[1].get());
  // This star object is inactive, but its transform still gives the place where the empty mark is
  // drawn. Blue tells the two apart: low in gold, high in grey.
  const engine::Color32 empty = PixelAt(popup->stars[2].get());
  EXPECT_GT(earned.r, 230);
  EXPECT_LT(earned.b, 130) << "gold";
  EXPECT_GT(empty.b, 170) << "grey";
  EXPECT_GT(DarkPixelsIn(popup->titleRescue->GetComponent<engine::ui::UILabel>()), 300)
      << "the rescue title is drawn in dark ink, readable on the light frame";

  Tap(popup->btnStages.get());
  EXPECT_EQ(clicks, std::vector<std::string>{"stages"});
  // A second more shows that leaving through a button does not report the end of the act again.
  StepSeconds(1);
  EXPECT_EQ(actEnds, 1);
}

// The back key has two meanings in turn. During the act it skips to the end, with coins at their
// final 25 and sparkles off; afterwards it acts as the next button.
TEST_F(ClearTest, SkippingOrTheBackKeyEndsTheActAtOnceThenTheBackKeyIsNext) {
  BuildStageLobby();
  UserStorage::SetCurPlayer(1);
  GlobalData::ResetGainedCoinInGame();
  GlobalData::IncrRewardCoin(25);
  // The stage after the cleared one, opened so that the second back key has somewhere to go.
  TableStage::instance()->Unlock(1, First(1) + 2);
  PanelClear* popup = Open(1, First(1) + 1, 3);
  StepSeconds(0.3);
  PressBack();
  EXPECT_EQ(actEnds, 1) << "the progression chain starts at once";
  EXPECT_EQ(popup->lblGainedCoin->text(), "25");
  EXPECT_FALSE(popup->starParticles[0]->activeSelf());
  EXPECT_TRUE(Shown(popup->btnNext.get()));
  // Longer than the roughly 2.1 seconds in which the test above sees a whole act finish, so any
  // star or gauge step that survived the skip would have run by now.
  StepSeconds(2.5);
  EXPECT_EQ(actEnds, 1) << "neither the stars nor the gauge end the act again";
  PressBack();
  StepSeconds(0.5);
  auto* ready = dynamic_cast<VPanelStageReady*>(manager->GetOpeningPopup(PopupType::vask_StageReadyNormal));
  ASSERT_NE(ready, nullptr) << "after the act the back key is the next button";
  EXPECT_EQ(ready->stage, First(1) + 2);
}

// With no stars to land and no friendship to gain there is nothing to animate, yet the act must
// still end exactly once, whether it runs out or is skipped.
TEST_F(ClearTest, ZeroStarsAndACatAtItsMaximumLevel) {
  BuildStageLobby();
  UserStorage::SetCurPlayer(1);
  // The cat is owned first and then levelled until it reports its maximum, so the test does not
  // depend on how many levels there are.
  UserStorage::AddMyCat(1);
  while (!UserStorage::IsCatLevelMax(1)) UserStorage::LevelUpCat(1);
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip);
    // Both rounds share the counter, and the second expects 1 again.
    actEnds = 0;
    PanelClear* popup = Open(1, First(1), 0);
    for (auto& s : popup->stars) EXPECT_FALSE(s->activeSelf());
    EXPECT_EQ(popup->lblFriendShipProgress->text(), "MAX");
    if (skip) {
      StepSeconds(0.1);
      popup->OnClick_ActSkip();
    } else {
      StepSeconds(0.3);  // no star, no gauge run: the act ends at once
    }
    EXPECT_EQ(actEnds, 1);
    EXPECT_EQ(popup->lblFriendShipProgress->text(), "MAX");
    EXPECT_FLOAT_EQ(popup->friendShipGaugeActor->gauge->value(), 1.0f);
    Close();
  }
}

// Replay is gated twice. The local life count decides whether to ask at all or to open the shop,
// and the backend then takes the life. The replay callback runs after the backend has agreed.
TEST_F(ClearTest, ReplayWithoutALifeOpensTheLifeShopAndWithOneRetriesOnTheBackend) {
  BuildStageLobby();
  StartBackend();
  GameData::instance().SetLife(0, 0);
  PanelClear* popup = Open(1, First(1) + 1, 3);
  StepSeconds(0.3);
  popup->OnClick_ActSkip();
  Tap(popup->btnReplay.get());
  EXPECT_TRUE(IsOpen(PopupType::vask_ShopLife));
  // The shop is told to close once something is bought, and it loads its list once.
  EXPECT_TRUE(shopLife->closeAfterPurchase);
  EXPECT_EQ(shopLife->fetches, 1);
  EXPECT_TRUE(clicks.empty());
  manager->ClosePopupWithoutTween(PopupType::vask_ShopLife);
  StepSeconds(0.5);
  EXPECT_EQ(server->RequestCount("/api/game/retry"), 0);

  GameData::instance().SetLife(5, 0);
  // Read from the backend, whose count is separate from the local 5 set above and is the one that
  // the retry lowers.
  const int lives = Stored("life");
  // Spoils the first retry. Closing the error sends it again, so two requests are counted, but
  // just one life is spent and one replay is reported.
  server->InjectFault(backend::Fault::Http500);
  Tap(popup->btnReplay.get());
  Settle();
  CloseError();  // a server error: the retry is repeated
  Settle();
  EXPECT_EQ(server->RequestCount("/api/game/retry"), 2);
  EXPECT_EQ(clicks, std::vector<std::string>{"replay"});
  EXPECT_EQ(Stored("life"), lives - 1);
  // The input block around the request has to be lifted, or the lobby would stay frozen.
  EXPECT_FALSE(manager->IsBlocked());
}

// The open popup listens for two events: the reward popup closing, which refreshes the coins, and
// a cat being bought, which hides the buy button. Both are dispatched by hand, without the popups
// that normally cause them.
TEST_F(ClearTest, WhileOpenItHearsTheRewardPopupCloseAndTheBuyEventAndAfterwardsNothing) {
  BuildStageLobby();
  GlobalData::ResetGainedCoinInGame();
  PanelClear* popup = Open(1, First(1) + 1, 1);
  StepSeconds(0.3);
  popup->OnClick_ActSkip();
  EXPECT_EQ(popup->lblGainedCoin->text(), "0");
  // Earned after the act has ended. The counter does not notice it alone and waits for the right
  // event.
  GlobalData::IncrRewardCoin(15);
  Korvi::EventBus::Dispatch(GameEventType::ClosePanel, Korvi::Value(PopupType::inventory));
  StepSeconds(1);
  EXPECT_EQ(popup->lblGainedCoin->text(), "0") << "only the reward popup's close counts";
  Korvi::EventBus::Dispatch(GameEventType::ClosePanel, Korvi::Value(PopupType::hintStageReward));
  StepSeconds(1);
  EXPECT_EQ(popup->lblGainedCoin->text(), "15") << "the counter catches up";

  // Switched on by hand, so that the event has something visible to turn off.
  popup->btnBuyPlayer->gameObject()->SetActive(true);
  Korvi::EventBus::Dispatch(GameEventType::GetPlayerByCoin, Korvi::Value(0));
  EXPECT_FALSE(popup->btnBuyPlayer->gameObject()->activeSelf());

  Close();
  popup->btnBuyPlayer->gameObject()->SetActive(true);
  Korvi::EventBus::Dispatch(GameEventType::GetPlayerByCoin, Korvi::Value(0));
  // Looks at the button's own flag, not at Shown(), since a closed popup may be inactive above it
  // and would hide the answer.
  EXPECT_TRUE(popup->btnBuyPlayer->gameObject()->activeSelf()) << "a closed popup hears nothing";
}

// Adds scripted ads and a running backend, so that a video reward can be followed from the click
// through the claim to the stored balance.
class ClearRewardTest : public ClearTest {
 public:
  void StartAds() {
    StartBackend();
    AdsManager::instance()->Init({{"BANNER", "b"}, {"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, true, false);
    // The reward is earned when the countdown runs out, before the video is closed.
    engine::AdNetwork::Instance().script(engine::AdFormat::Rewarded).reward = engine::AdReward::CountdownEnd;
  }
  // A stage finished on the backend, as the game controller does before the clear popup.
  void FinishStage(int stage) {
    // Either callback ends the wait, so a refusal does not stall the pump. The callbacks hold
    // `done` by reference, so the method stays until they have run.
    bool done = false;
    GameService::GameStart(
        1, stage, false, [&](const GameService::Json&) { done = true; }, [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    GameFinishFields result;
    result.level = 1, result.stage = stage, result.result = 3, result.move = 7, result.star = 3;
    // Left at true, it would let the second wait return before the finish was answered.
    done = false;
    GameService::GameFinish(
        result, [&](const GameService::Json&) { done = true; }, [&](ResponseState) { done = true; });
    Pump([&] { return done; });
  }
  // Watches the video the claim shows to its end.
  void WatchVideo() {
    Pump([] { return engine::AdNetwork::Instance().showing() != nullptr; });
    // A failed assertion in a helper leaves the helper, not the test that called it.
    ASSERT_NE(engine::AdNetwork::Instance().showing(), nullptr);
    // Long enough for the countdown to reach its end, which is what earns the reward.
    StepSeconds(6);
    engine::AdNetwork::Instance().showing()->PressClose();
    // Ends on success or on an error. Because it looks at `rewardOpens`, a caller that plays
    // several videos has to reset that counter before each one.
    Pump([this] { return rewardOpens > 0 || IsOpen(PopupType::vask_Error); }, 600);
    Settle();
  }
};

// Claims both kinds of reward in one session, each for a newly finished stage. The amount shown
// must match what the backend added: 1 hint, then 20 coins.
TEST_F(ClearRewardTest, AWatchedVideoIsClaimedOnTheBackendAndTheRewardPopupShowsTheAmountGranted) {
  BuildStageLobby();
  StartAds();
  struct Case {
    Korvi::PuzzleRewardType type;
    const char* field;
    int granted;
    const char* location;
  } const cases[] = {
      {Korvi::PuzzleRewardType::Hint, "hint", 1, "clear_Hint"},
      {Korvi::PuzzleRewardType::Coin, "coin", 20, "clear_Coin"},
  };
  int stage = First(1) + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    FinishStage(stage);
    adEvents.clear();
    clicks.clear();
    rewardOpens = 0;
    // Any value but 0 will do, so that the reset to 0 after the claim can be seen.
    UserStorage::SetClearRewardPassed(4);
    // Read after the stage was finished, so whatever finishing pays is not mistaken for the
    // video's reward.
    const int before = Stored(c.field);
    PanelClear* popup = Open(1, stage, 3);
    StepSeconds(0.3);
    popup->OnClick_ActSkip();
    popup->OnClick_AD(c.type);
    // Hidden at once, before the video has even started, so that the same reward cannot be asked
    // for twice.
    EXPECT_FALSE(popup->btnReward->gameObject()->activeSelf());
    WatchVideo();
    EXPECT_EQ(Stored(c.field), before + c.granted);
    EXPECT_EQ(adEvents,
              (std::vector<std::string>{std::string("CLICK_AD ") + c.location, std::string("AD_END ") + c.location}));
    EXPECT_EQ(UserStorage::ClearRewardPassed(), 0);
    EXPECT_EQ(rewardOpens, 1);
    EXPECT_EQ(reward->rewardType, c.type);
    EXPECT_EQ(reward->rewardNum, c.granted);
    StepSeconds(3);
    EXPECT_FALSE(IsOpen(PopupType::hintStageReward)) << "it closes by itself";
    popup->OnClick_Next();
    StepSeconds(0.5);
    if (auto* ready = dynamic_cast<VPanelStageReady*>(manager->GetOpeningPopup(PopupType::vask_StageReadyNormal))) {
      // The next callback runs from the ready popup's start button, not from OnClick_Next, and
      // carries the flag that a video was watched.
      Tap(ready->btnStart.get());
      Settle();
      EXPECT_EQ(clicks, std::vector<std::string>{"next watched"}) << "the controller learns of the video";
    }
    Close();
    stage += 1;
  }
}

// The video is watched to its end, but the backend has no finished game to reward. Nothing is
// stored, no reward popup opens and the error is shown over the clear popup, which stays open.
TEST_F(ClearRewardTest, AClaimTheBackendRefusesGrantsNothingAndIsReported) {
  BuildStageLobby();
  StartAds();
  const int before = Stored("hint");
  PanelClear* popup = Open(1, First(1) + 1, 3);  // no finished game: nothing to claim
  StepSeconds(0.3);
  popup->OnClick_ActSkip();
  popup->OnClick_AD(Korvi::PuzzleRewardType::Hint);
  WatchVideo();
  EXPECT_EQ(Stored("hint"), before);
  EXPECT_EQ(rewardOpens, 0);
  // Still false, so leaving the popup later will not claim that a video was rewarded.
  EXPECT_FALSE(popup->watchAds);
  EXPECT_TRUE(IsOpen(PopupType::vask_Error));
  EXPECT_EQ(errorPopup->state, ResponseState::REQUEST_ERROR);
  CloseError();
  EXPECT_TRUE(IsOpen(PopupType::clear)) << "the start routing leaves the popup as it was";
  // No AD_END here although the video did end: that event marks a granted reward.
  EXPECT_EQ(adEvents, std::vector<std::string>{"CLICK_AD clear_Hint"});
}

}  // namespace
